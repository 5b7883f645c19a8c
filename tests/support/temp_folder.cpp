/*
 * Ties a folder's life to an object and reads files back byte for byte.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace testing_support {

TempFolder::TempFolder(const std::string& stem)
    : path_(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))) {
    // Process ids get reused, so an old folder may already be here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error_code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace testing_support
