#pragma once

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

// Makes `folder` and takes its save's lock. What goes wrong is told on `err`, each message begun
// with `program`, except a refusal, which the save store tells itself once it is given it. A file
// system without locks leaves the folder ready and unguarded: saving matters more there than
// keeping out a second copy.
SaveFolder open_save_folder(const std::string& folder, std::string_view program, std::ostream& err,
                            const SaveLock::FlockCall& flock_call = {});

}  // namespace platform
