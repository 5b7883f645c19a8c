#pragma once

#include "platform/services.h"

namespace platform {

// Files on disk; a write goes to a temporary file in the same folder, is flushed to the device
// and renamed over the old one, so a crash never leaves a torn file.
class PosixFileSystem final : public FileSystem {
public:
    std::optional<std::string> read(const std::string& path) override;
    bool write_atomic(const std::string& path, std::string_view contents) override;
};

}  // namespace platform
