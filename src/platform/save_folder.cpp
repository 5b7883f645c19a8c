/*
 * Prepares the save folder in a fixed order: directory, check of the save, lock. Each stage can
 * end the work early, and the result's status, refusal and lock show how far it got. The status
 * turns from unusable to ready before the check, so a refused save still comes back as ready, with
 * its path but no lock.
 */
#include "platform/save_folder.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace platform {

SaveFolder open_save_folder(const std::string& folder, std::string_view program, std::ostream& err,
                            const SaveCheck& check, const SaveLock::FlockCall& flock_call) {
    SaveFolder result;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // is_directory can fail and set ec itself; the last test keeps that error instead of replacing
    // it with not_a_directory.
    if (!ec && !std::filesystem::is_directory(folder, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        err << program << ": cannot create the save folder " << folder << ": " << ec.message() << '\n';
        return result;
    }
    result.save_path = (std::filesystem::path(folder) / "savedata.ini").string();
    result.status = SaveFolder::Status::ready;
    if (check) {
        // The game reads it again under the lock; this look only keeps the lock from a stranger.
        PosixFileSystem files;
        result.refusal = check(files, result.save_path);
        if (!result.refusal.empty()) return result;
    }
    SaveLock lock = SaveLock::take(result.save_path, flock_call);
    switch (lock.outcome()) {
        case SaveLock::Outcome::taken: break;
        case SaveLock::Outcome::held_by_another:
            err << program << ": another copy of the game is already using the save folder " << folder
                << '\n';
            result.status = SaveFolder::Status::in_use;
            return result;
        case SaveLock::Outcome::no_locks:
            err << program << ": saving without a lock, as the file system of " << lock.lock_path()
                << " has none (" << lock.reason() << "); do not run two copies on this save folder\n";
            break;
        case SaveLock::Outcome::cannot_take:
            result.refusal = "cannot lock savedata.ini (" + lock.reason() + ")";
            break;
    }
    // Reached with three outcomes: taken, no_locks and cannot_take. A filled lock therefore does
    // not prove that the lock is held; its outcome tells.
    result.lock.emplace(std::move(lock));
    return result;
}

}  // namespace platform
