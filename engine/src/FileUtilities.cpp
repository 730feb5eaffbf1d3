#include "quorl/FileUtilities.h"

#include "quorl/Debug.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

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

// The temporary was made by us alone, so whatever is at its name is ours to remove.
void RemoveLeftover(const std::string& path) {
    if (!DeleteFile(path)) {
        QUORL_LOG_WARNING("Left a temporary file behind: " + path);
    }
}

// The system's words for an errno value.
std::string SystemReason(int error) { return std::generic_category().message(error); }

// Six letters or digits from the process, the time and a count of the calls: two writers seldom
// draw the same, and the exclusive creation tries again when they do.
std::string NextTag() {
    static std::atomic<std::uint32_t> calls{0};
    const auto now = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(::getpid()), calls.fetch_add(1), now};
    std::uint32_t value = 0;
    seed.generate(&value, &value + 1);
    static constexpr char SYMBOLS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::uint32_t SYMBOL_COUNT = sizeof(SYMBOLS) - 1;
    std::string tag(6, '0');
    for (char& symbol : tag) {
        symbol = SYMBOLS[value % SYMBOL_COUNT];
        value /= SYMBOL_COUNT;
    }
    return tag;
}

// Beside the target, so the rename never crosses file systems and is atomic. Where the target's own
// name leaves no room for the suffix within the longest name a file system takes, the name is cut.
std::string TemporaryFor(const std::string& path, const std::string& tag) {
    constexpr std::size_t LONGEST_NAME = 255;
    const std::string suffix = "." + tag + ".tmp";
    const fs::path target(path);
    std::string name = target.filename().string();
    name.resize(std::min(name.size(), LONGEST_NAME - suffix.size()));
    return (target.parent_path() / (name + suffix)).string();
}

// A new, empty temporary for `path`, made exclusively: no other writer, in this process or another,
// ever shares it. Its descriptor, or -1 with errno set.
int CreateTemporaryFor(const std::string& path, std::string& temporary) {
    constexpr int ATTEMPTS = 100;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        temporary = TemporaryFor(path, NextTag());
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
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

// What the writer puts out, or none (with the reason) when it threw or left its stream failed.
std::optional<std::string> Render(const std::function<void(std::ostream&)>& writer, std::string& reason) {
    std::ostringstream stream;
    try {
        writer(stream);
    } catch (...) {
        reason = ReasonOf(std::current_exception());
        return std::nullopt;
    }
    if (stream.fail()) {
        reason = "the writer's stream failed";
        return std::nullopt;
    }
    return stream.str();
}

// 0, or the errno of the write that failed; short writes and interruptions go on.
int WriteAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// Fills the open file with what the writer puts out and closes it, first syncing it to the disk
// when asked. Empty, or the reason it failed.
std::string FillAndClose(int descriptor, const std::function<void(std::ostream&)>& writer, bool sync) {
    std::string reason;
    const std::optional<std::string> bytes = Render(writer, reason);
    int error = bytes ? WriteAll(descriptor, *bytes) : 0;
    if (bytes && error == 0 && sync && ::fsync(descriptor) != 0) {
        error = errno;
    }
    // A full disk may show only now, on file systems that write on closing.
    if (::close(descriptor) != 0 && bytes && error == 0) {
        error = errno;
    }
    return error != 0 ? SystemReason(error) : reason;
}

// The folder's entries on the disk, so that a rename in it survives a power cut. 0 or the errno.
int SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

// Why a directory could not be made, in the system's words but for a link to nowhere, which the
// system reports as "File exists".
std::string WhyNotCreated(const std::string& path, const std::error_code& error) {
    if (!error) {
        return "it is there already";
    }
    std::error_code ignored;
    if (error == std::errc::file_exists && fs::is_symlink(fs::symlink_status(path, ignored)) &&
        !fs::exists(path, ignored)) {
        return "it is a symbolic link to " + fs::read_symlink(path, ignored).string() + ", which does not exist";
    }
    return error.message();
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
        line << error << " (cannot create directory " << path << ": " << WhyNotCreated(path, error) << ")";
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

FileStart ReadFileStart(const std::string& path, std::size_t limit) {
    FileStart start;
    if (!FileExists(path)) {
        std::error_code error;
        const fs::file_type type = fs::status(path, error).type();
        if (type == fs::file_type::directory) {
            start.status = FileStart::Status::directory;
        } else if (type != fs::file_type::not_found && type != fs::file_type::none) {
            start.status = FileStart::Status::notRegularFile;
        }
        return start;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        start.status = FileStart::Status::notOpened;
        start.openFailure = SystemReason(errno);
        return start;
    }
    start.status = FileStart::Status::read;
    // One byte past the limit tells whether more follow.
    std::string bytes(limit + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A failed read ends the bytes where it failed, as it would end a stream.
        if (count <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    start.longer = filled > limit;
    bytes.resize(std::min(filled, limit));
    start.bytes = std::move(bytes);
    return start;
}

bool OpenFileForWriting(const std::string& path, const std::function<void(std::ostream&)>& writer) {
    if (!writer) {
        QUORL_LOG_ERROR("Cannot write file without a writer: " + path);
        return false;
    }
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int error = errno;
        QUORL_LOG_WARNING("Failed to open file for writing: " + path + " for reason: " + SystemReason(error));
        return false;
    }
    const std::string failure = FillAndClose(descriptor, writer, false);
    if (!failure.empty()) {
        QUORL_LOG_WARNING("Failed to write file: " + path + " for reason: " + failure);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& writer) {
    if (!writer) {
        QUORL_LOG_ERROR("Cannot write file without a writer: " + path);
        return false;
    }
    // Renaming would replace a file that the user may not write, so it is refused as a plain write is.
    if (FileExists(path)) {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0) {
            const int error = errno;
            QUORL_LOG_WARNING("Failed to open file for writing: " + path + " for reason: " + SystemReason(error));
            return false;
        }
        ::close(descriptor);
    }
    std::string temporary;
    const int descriptor = CreateTemporaryFor(path, temporary);
    if (descriptor < 0) {
        const int error = errno;
        QUORL_LOG_WARNING("Failed to open file for writing: " + path +
                          " for reason: no temporary file beside it: " + SystemReason(error));
        return false;
    }
    // Synced before the rename: after a crash the name holds the old record or the whole new one.
    const std::string failure = FillAndClose(descriptor, writer, true);
    if (!failure.empty()) {
        QUORL_LOG_WARNING("Failed to write file: " + path + " for reason: " + failure);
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
    // The new content is in place either way; unsynced, a crash may still bring the old one back.
    if (const int folderError = SyncFolder(fs::path(path).parent_path())) {
        QUORL_LOG_WARNING("Failed to sync folder of file: " + path + " for reason: " + SystemReason(folderError));
    }
    return true;
}

} // namespace quorl::io
