#include "quorl/FileUtilities.h"

#include "quorl/Debug.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>

namespace quorl::io {
namespace {

namespace fs = std::filesystem;

// A path that cannot be queried (not merely missing) counts as absent, with a warning.
bool HasType(const std::string& path, fs::file_type wanted) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::none) {
        QUORL_LOG_WARNING("Failed to query path: " + path + " for reason: " + error.message());
        return false;
    }
    return status.type() == wanted;
}

// Only a file of ours: a directory of that name is left alone.
void RemoveLeftover(const std::string& path) {
    if (FileExists(path) && !DeleteFile(path)) {
        QUORL_LOG_WARNING("Left a temporary file behind: " + path);
    }
}

// Beside the target, so the rename never crosses file systems and is atomic. Where the target's own
// name leaves no room for the suffix within the longest name a file system takes, the name is cut.
std::string TemporaryFor(const std::string& path) {
    constexpr std::size_t LONGEST_NAME = 255;
    const std::string suffix = ".tmp";
    const fs::path target(path);
    std::string name = target.filename().string();
    name.resize(std::min(name.size(), LONGEST_NAME - suffix.size()));
    return (target.parent_path() / (name + suffix)).string();
}

// What a writer that threw leaves to say.
std::string ReasonOf(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace

std::string Dirname(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string Basename(const std::string& path) { return fs::path(path).filename().string(); }

bool DirectoryExists(const std::string& path) { return HasType(path, fs::file_type::directory); }

bool FileExists(const std::string& path) { return HasType(path, fs::file_type::regular); }

std::string RefusalToLoad(const std::string& path) {
    std::error_code error;
    const fs::file_type type = fs::status(path, error).type();
    const bool loadable = type == fs::file_type::regular || type == fs::file_type::not_found;
    return loadable ? "" : "not a regular file";
}

bool DeleteFile(const std::string& path) {
    std::error_code error;
    const bool removed = fs::remove(path, error);
    if (error) {
        // The reason reads as the library's filesystem_error would put it.
        QUORL_LOG_WARNING("Failed to delete file: " + path +
                          " for reason: " + fs::filesystem_error("cannot remove", path, error).what());
        return false;
    }
    return removed;
}

bool CreateDirectory(const std::string& path) {
    std::error_code error;
    if (!fs::create_directory(path, error)) {
        // Also when the directory was there already; the code is then the no-error value.
        std::ostringstream line;
        line << error << " (cannot create directory " << path << ": "
             << (error ? error.message() : std::string("it is there already")) << ")";
        QUORL_LOG_WARNING(line.str());
        return false;
    }
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    std::ostringstream message;
    message << "Created directory: " << std::quoted(absolute.empty() ? path : absolute.string());
    QUORL_LOG(message.str());
    return true;
}

std::vector<std::string> ListDirectories(const std::string& path,
                                         const std::function<bool(const std::string&)>& filter) {
    std::vector<std::string> found;
    if (!DirectoryExists(path)) {
        return found;
    }
    std::error_code error;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        const std::string entryPath = entry->path().string();
        if (DirectoryExists(entryPath) && (!filter || filter(entryPath))) {
            found.push_back(entryPath);
        }
    }
    if (error) {
        QUORL_LOG_WARNING("Failed to list directory: " + path + " for reason: " + error.message());
    }
    return found;
}

void OpenFileForReading(const std::string& path, const std::function<void(std::istream&)>& reader) {
    if (!reader) {
        QUORL_LOG_ERROR("Cannot read file without a reader: " + path);
        return;
    }
    std::error_code ignored;
    if (fs::is_directory(path, ignored)) {
        QUORL_LOG_WARNING("Cannot read a directory as a file: " + path);
        std::ifstream unopened;
        unopened.setstate(std::ios::failbit);
        reader(unopened);
        return;
    }
    std::ifstream stream(path);
    reader(stream);
}

bool OpenFileForWriting(const std::string& path, const std::function<void(std::ostream&)>& writer) {
    if (!writer) {
        QUORL_LOG_ERROR("Cannot write file without a writer: " + path);
        return false;
    }
    std::ofstream stream(path);
    if (!stream.is_open()) {
        QUORL_LOG_WARNING("Failed to open file for writing: " + path);
        return false;
    }
    try {
        writer(stream);
    } catch (...) {
        QUORL_LOG_WARNING("Failed to write file: " + path + " for reason: " + ReasonOf(std::current_exception()));
        return false;
    }
    stream.close(); // flushes; a failed flush or a failed write by the writer leaves the stream failed
    if (stream.fail()) {
        QUORL_LOG_WARNING("Failed to write file: " + path);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& writer) {
    // Renaming would replace a file that the user may not write, so it is refused as a plain write is.
    if (FileExists(path) && !std::ofstream(path, std::ios::app).is_open()) {
        QUORL_LOG_WARNING("Failed to open file for writing: " + path);
        return false;
    }
    const std::string temporary = TemporaryFor(path);
    if (!OpenFileForWriting(temporary, writer)) {
        RemoveLeftover(temporary);
        return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        QUORL_LOG_WARNING("Failed to replace file: " + path + " for reason: " + error.message());
        RemoveLeftover(temporary);
        return false;
    }
    return true;
}

} // namespace quorl::io
