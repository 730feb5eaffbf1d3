#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// File-system helpers for saves, themes, collider files and the loaders of pictures, fonts and
// sounds. None of them throws: failures come back as results and log lines. Relative paths are relative to the working directory.
namespace quorl::io {

std::string Dirname(const std::string& path);
// The last component; empty when the path ends with a separator.
std::string Basename(const std::string& path);

// Both follow symbolic links.
bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
// Why a file is not to be handed to a loader, or empty: a FIFO, a device or a directory would
// block it or feed it without end. A missing file is left to the loader, which says so itself.
std::string RefusalToLoad(const std::string& path);

// True when something was removed; a missing file gives false without a log line.
[[nodiscard]] bool DeleteFile(const std::string& path);
// Creates the last component only. False (with a warning naming the path and the reason) also when
// it already exists; a symbolic link to nowhere is named as such.
[[nodiscard]] bool CreateDirectory(const std::string& path);

// The sub-directories of `path` (joined with it) that pass `filter`, in the order the system lists them.
std::vector<std::string> ListDirectories(
    const std::string& path, const std::function<bool(const std::string&)>& filter = [](const std::string&) {
        return true;
    });

// The reader runs even when the file cannot be opened: it then sees a failed stream and no data.
// A directory is not opened at all (reading one throws), with a warning.
void OpenFileForReading(const std::string& path, const std::function<void(std::istream&)>& reader);

// What ReadFileStart found at a path.
struct FileStart {
    enum class Status { read, missing, directory, notRegularFile, notOpened };
    Status status = Status::missing;
    // The file's first bytes, at most the limit asked for; empty unless read.
    std::string bytes;
    // More bytes follow them.
    bool longer = false;
    // The system's reason, when the file could not be opened.
    std::string openFailure;
};
// The first `limit` bytes of a file that holds a short record, so that a huge one is never read
// whole. Only a regular file is opened: a FIFO or a device would block or never end. Logs nothing
// itself but FileExists's warning for a path that cannot be queried, which counts as missing.
FileStart ReadFileStart(const std::string& path, std::size_t limit);

// Truncates or creates the file. False, with a warning that gives the system's reason, when it could
// not be opened or written, or when the writer threw; the writer runs only once the file opened.
[[nodiscard]] bool OpenFileForWriting(const std::string& path, const std::function<void(std::ostream&)>& writer);
// Writes a temporary file of its own beside `path`, syncs it to the disk and renames it over `path`,
// then syncs the folder. So `path` always holds one whole content, the old or the new: after a failed
// write, the program dying, a power cut, or another writer of the same file at the same time (the
// last rename wins). The temporary file is removed on failure. An existing file that could not be
// opened for writing is refused, not replaced.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& writer);

} // namespace quorl::io
