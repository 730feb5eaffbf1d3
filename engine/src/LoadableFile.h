#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace quorl {

// Why a picture or font file is not handed to its loader, or empty. A FIFO or a device would block
// the loader or feed it without end; a missing file is left to the loader, which says so itself.
inline std::string RefusalOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    const bool loadable = type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found;
    return loadable ? "" : "not a regular file";
}

} // namespace quorl
