#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix_file_system.h"

namespace platform {

// The folder a program keeps savedata.ini in, made when missing, with the save's lock taken:
// what the game and the capture tool both do before they start.
struct SaveFolder {
    enum class Status {
        ready,     // play on it; `refusal` says whether the save may be written
        in_use,    // another copy of the game holds its lock
        unusable,  // the folder cannot be made
    };
    Status status = Status::unusable;
    std::string save_path;  // the folder's savedata.ini
    std::optional<SaveLock> lock;
    // Not empty when the save must not be written in this run: why, as the game shows it after
    // "Progress is not being saved: ".
    std::string refusal;
};

// Why the file at a save path is not one the game would take as its save (as the save store
// words it), or empty when it would be, or when there is none yet.
using SaveCheck = std::function<std::string(FileSystem& files, const std::string& save_path)>;

// Makes `folder` and, when its savedata.ini is the game's or not there yet, takes its lock: a
// file that is not a save gets no lock file beside it, nor are temporaries swept there, and it
// is refused writes. What goes wrong is told on `err`, each message begun with `program`, except
// a refusal, which the save store tells itself once it is given it. A file system without locks
// leaves the folder ready and unguarded: saving matters more there than keeping out a second copy.
SaveFolder open_save_folder(const std::string& folder, std::string_view program, std::ostream& err,
                            const SaveCheck& check, const SaveLock::FlockCall& flock_call = {});

}  // namespace platform
