/*
 * Tests the file helpers, largely on real files in a temporary folder: path splitting, existence
 * checks, deleting, creating and listing folders, bounded and callback reads, plain and atomic
 * writes. Tests compare the return value, what is left on disk and the log text held by
 * LogCapture. For atomic writes the old content must stay until the rename, and no temporary file
 * may remain. The program defines its own fsync, which reports to onSync, so that a test can watch
 * the order of the syncs. Checks that need fewer rights or a tight size limit run in a child
 * process.
 */
#include "LogCapture.h"
#include "TempFolder.h"

#include "quorl/FileUtilities.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Told of every fsync this program makes, before it goes on to the C library's.
std::function<void(int)> onSync;

} // namespace

// A definition in the program itself takes precedence over the C library's, so calls from the
// tested helpers arrive here too. While onSync is empty, the call is simply passed on.
extern "C" int fsync(int descriptor) {
    if (onSync) {
        onSync(descriptor);
    }
    // RTLD_NEXT looks for the next fsync after this one in the search order; a plain lookup could
    // find this function again and recurse. The static makes the lookup happen once, on the first
    // call.
    static const auto librarySync = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return librarySync(descriptor);
}

namespace {

namespace fs = std::filesystem;
namespace io = quorl::io;

using testsupport::LogCapture;
using testsupport::TempFolder;

// The temporary stream is flushed and closed at the end of the statement, so a read that follows
// sees the whole content. An existing file is truncated.
void Write(const std::string& path, const std::string& content) { std::ofstream(path) << content; }

// An error code as the standard library writes it: category name, ':', value.
std::string AsWritten(const std::error_code& code) {
    // On Linux a default code comes out as system:0 and no_such_file_or_directory as generic:2.
    std::ostringstream out;
    out << code;
    return out.str();
}

std::string Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so a comparison with expected content
    // fails without an exception.
    std::ifstream stream(path);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// How many entries the folder holds.
std::ptrdiff_t Entries(const TempFolder& folder) {
    // Files, folders and links count alike, and subfolders are not entered. A leftover temporary
    // file therefore shows as one entry too many.
    return std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator());
}

struct PathPiecesCase {
    std::string path;
    std::string dirname;
    std::string basename;
};

// The quotes make a trailing slash or an empty path visible in a failure message.
void PrintTo(const PathPiecesCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class PathPiecesTest : public ::testing::TestWithParam<PathPiecesCase> {};

TEST_P(PathPiecesTest, SplitsLikeTheFileSystemLibrary) {
    EXPECT_EQ(io::Dirname(GetParam().path), GetParam().dirname);
    EXPECT_EQ(io::Basename(GetParam().path), GetParam().basename);
}

// A trailing slash leaves the last piece empty, so "a/b/" splits into "a/b" and "". A bare name
// has an empty dirname, while "/x" keeps the root as its dirname.
INSTANTIATE_TEST_SUITE_P(Paths, PathPiecesTest,
                         ::testing::Values(PathPiecesCase{"a/b/c", "a/b", "c"}, PathPiecesCase{"a/b/", "a/b", ""},
                                           PathPiecesCase{"c", "", "c"}, PathPiecesCase{"/x", "/", "x"},
                                           PathPiecesCase{"assets/sprites/default", "assets/sprites", "default"}));

class FileUtilitiesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    TempFolder folder;
};

TEST_F(FileUtilitiesTest, ExistenceTestsTellFilesFromFoldersAndFollowLinks) {
    Write(folder / "file", "x");
    fs::create_directory(folder / "dir");
    fs::create_symlink(folder / "file", folder / "link-to-file");
    fs::create_directory_symlink(folder / "dir", folder / "link-to-dir");
    // The checks ask about a link's target, not the link, so one that leads nowhere is neither a
    // file nor a folder.
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    struct Case {
        std::string name;
        bool file;
        bool directory;
    };
    const std::vector<Case> cases{{"file", true, false},        {"dir", false, true},
                                  {"missing", false, false},    {"link-to-file", true, false},
                                  {"link-to-dir", false, true}, {"dangling", false, false}};
    LogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(io::FileExists(folder / c.name), c.file) << c.name;
        EXPECT_EQ(io::DirectoryExists(folder / c.name), c.directory) << c.name;
    }
    EXPECT_EQ(capture.All(), ""); // a missing path is an answer, not a failure
}

TEST_F(FileUtilitiesTest, DeleteFileReportsWhatItRemoved) {
    Write(folder / "save", "1;");
    fs::create_directory(folder / "empty");
    fs::create_directories(folder / "full/inside");
    LogCapture capture;
    EXPECT_TRUE(io::DeleteFile(folder / "save"));
    EXPECT_FALSE(fs::exists(folder / "save"));
    EXPECT_FALSE(io::DeleteFile(folder / "save"));
    EXPECT_FALSE(io::DeleteFile(folder / "never-there"));
    EXPECT_EQ(capture.All(), "");

    EXPECT_TRUE(io::DeleteFile(folder / "empty")); // an empty folder goes like a file
    // Deletion does not go into folders: one with something in it stays whole, and the refusal is
    // logged as a warning.
    EXPECT_FALSE(io::DeleteFile(folder / "full"));
    EXPECT_EQ(capture.Count("WARN"), 1);
    // The expected text stops after "cannot remove: " because the rest is the system's own
    // wording.
    EXPECT_EQ(
        capture.Count("Failed to delete file: " + (folder / "full") + " for reason: filesystem error: cannot remove: "),
        1);
    EXPECT_TRUE(fs::exists(folder / "full/inside"));
}

TEST_F(FileUtilitiesTest, CreateDirectoryCreatesOnceAndWarnsWithTheErrorCode) {
    const std::string saves = folder / "saves";
    LogCapture capture;
    EXPECT_TRUE(io::CreateDirectory(saves));
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_EQ(capture.Count("DEBUG"), 1);
    // The path is logged in absolute form and in quotes, even if the caller passed a relative one.
    EXPECT_EQ(capture.Count("Created directory: \"" + fs::absolute(saves).string() + "\""), 1);

    EXPECT_FALSE(io::CreateDirectory(saves)); // already there: the no-error code
    EXPECT_EQ(capture.Count("WARN"), 1);
    // False with a zero code means that nothing was created because the folder is there already. A
    // caller must not read false as "the folder is missing".
    EXPECT_EQ(capture.Count(" " + AsWritten(std::error_code())), 1);

    // Only the last part of the path is created, never its parents, so "no" must not appear
    // either.
    EXPECT_FALSE(io::CreateDirectory(folder / "no/parent"));
    EXPECT_EQ(capture.Count("WARN"), 2);
    EXPECT_EQ(capture.Count(" " + AsWritten(std::make_error_code(std::errc::no_such_file_or_directory))), 1);
    EXPECT_FALSE(fs::exists(folder / "no"));
}

TEST_F(FileUtilitiesTest, AFailedDirectoryCreationNamesThePathAndTheReason) {
    const std::string orphan = folder / "no/parent";
    LogCapture capture;
    ASSERT_FALSE(io::CreateDirectory(orphan));
    const std::string reason = std::make_error_code(std::errc::no_such_file_or_directory).message();
    // The code comes first and the plain words follow in brackets, for example generic:2 (cannot
    // create directory, then the path, a colon and the system's message).
    EXPECT_EQ(capture.Count(AsWritten(std::make_error_code(std::errc::no_such_file_or_directory)) +
                            " (cannot create directory " + orphan + ": " + reason + ")"),
              1);
}

TEST_F(FileUtilitiesTest, CreatedDirectoryNamesAreQuotedWithEscapes) {
    const std::string odd = folder / "say \"hi\"";
    LogCapture capture;
    EXPECT_TRUE(io::CreateDirectory(odd));
    // Inside the quoted path each quote gets a backslash, so a folder named say "hi" is logged as
    // say \"hi\".
    EXPECT_EQ(capture.Count("Created directory: \"" + folder.Path() + "/say \\\"hi\\\"\""), 1);
}

TEST_F(FileUtilitiesTest, ListDirectoriesReturnsOnlyFoldersThatPassTheFilter) {
    fs::create_directory(folder / "default");
    fs::create_directory(folder / "ice");
    Write(folder / "notes.txt", "");
    std::vector<std::string> listed = io::ListDirectories(folder.Path());
    // A directory is listed in no particular order, so the result is sorted before it is compared.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{folder / "default", folder / "ice"}));

    std::vector<std::string> offered;
    const std::vector<std::string> filtered = io::ListDirectories(folder.Path(), [&](const std::string& path) {
        // The filter receives the whole path, which is why the next line takes its last piece.
        // Keeping what was offered shows that plain files are dropped before the filter is asked.
        offered.push_back(path);
        return io::Basename(path) == "ice";
    });
    EXPECT_EQ(filtered, (std::vector<std::string>{folder / "ice"}));
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{folder / "default", folder / "ice"})); // never the file
}

TEST_F(FileUtilitiesTest, ListDirectoriesOfSomethingThatIsNoFolderIsEmpty) {
    Write(folder / "file", "");
    LogCapture capture;
    // An empty list does not tell a missing path, a plain file and an empty folder apart; a caller
    // that cares has to ask DirectoryExists.
    EXPECT_TRUE(io::ListDirectories(folder / "missing").empty());
    EXPECT_TRUE(io::ListDirectories(folder / "file").empty());
    EXPECT_EQ(capture.All(), "");
}

TEST_F(FileUtilitiesTest, ReadingCallsTheReaderOnceEvenWithoutAFile) {
    Write(folder / "slot-0.save", "3;5;");
    int calls = 0;
    std::string content;
    io::OpenFileForReading(folder / "slot-0.save", [&](std::istream& stream) {
        ++calls;
        stream >> content;
    });
    EXPECT_EQ(content, "3;5;");

    // Starts as true, so only the reader can turn it false. For a missing file the reader still
    // runs, on a stream that is not good, and has to test the stream before relying on what it
    // reads.
    bool good = true;
    io::OpenFileForReading(folder / "slot-1.save", [&](std::istream& stream) {
        ++calls;
        good = stream.good();
    });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(good);
}

TEST_F(FileUtilitiesTest, ADirectoryIsNotReadAsAFile) {
    fs::create_directory(folder / "slot-0.save");
    int calls = 0;
    bool good = true;
    std::string content;
    LogCapture capture;
    // On Linux a directory can be opened for reading and fails only at the first read, so the
    // helper has to notice it earlier. The reader still gets its one call, with a failed stream
    // that yields nothing.
    EXPECT_NO_THROW(io::OpenFileForReading(folder / "slot-0.save", [&](std::istream& stream) {
        ++calls;
        // Straight from the buffer, as a whole-file read does: on a directory it would throw.
        content.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        good = stream.good();
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(good);
    EXPECT_EQ(content, "");
    EXPECT_EQ(capture.Count("Cannot read a directory as a file: " + (folder / "slot-0.save")), 1);
}

TEST_F(FileUtilitiesTest, TheStartOfAFileIsAtMostTheLimitAndSaysWhetherMoreFollows) {
    // Small enough to write out the cases on both sides of the edge: 8 bytes come back whole with
    // longer false, 9 bytes come back as the first 8 with longer true.
    constexpr std::size_t LIMIT = 8;
    struct Case {
        const char* what;
        std::string content;
        std::string bytes;
        bool longer;
    };
    // The case with a zero byte gives its length of 3, because a string built from the bare
    // literal would end after "a". The reader must not stop at that byte either.
    const Case cases[] = {
        {"empty", "", "", false},
        {"shorter", "1234567", "1234567", false},
        {"exactly the limit", "12345678", "12345678", false},
        {"one byte too long", "123456789", "12345678", true},
        {"a mebibyte", std::string(1 << 20, 'x'), std::string(LIMIT, 'x'), true},
        {"with a zero byte", std::string("a\0b", 3), std::string("a\0b", 3), false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        const std::string path = folder / "record";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << entry.content;
        const std::string link = folder / "link-to-record";
        // Removes the link from the previous case, not the file it leads to. On the first pass
        // there is none, which remove accepts.
        fs::remove(link);
        fs::create_symlink(path, link);
        // A link to a regular file is followed, so both ways must give the same bytes.
        for (const std::string& read : {path, link}) {
            LogCapture capture;
            const io::FileStart start = io::ReadFileStart(read, LIMIT);
            EXPECT_EQ(start.status, io::FileStart::Status::read);
            EXPECT_EQ(start.bytes, entry.bytes);
            EXPECT_EQ(start.longer, entry.longer);
            EXPECT_EQ(start.openFailure, "");
            EXPECT_EQ(capture.All(), "");
        }
    }
}

// A FIFO or an endless device opened would block the reader or feed it without end; a hang fails
// through the test's timeout.
TEST_F(FileUtilitiesTest, TheStartOfAFileIsReadOnlyFromARegularFile) {
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "dir");
    fs::create_directory_symlink(folder / "dir", folder / "link-to-dir");
    fs::create_symlink("/dev/zero", folder / "link-to-zero");
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    Write(folder / "file", "x");
    using Status = io::FileStart::Status;
    struct Case {
        std::string path;
        Status status;
        int warnings;
    };
    // In "file/inside" a plain file stands where a folder should be, and that counts as missing
    // too. A name of 300 characters is over the usual limit of 255, so the query itself fails and
    // leaves one warning.
    const Case cases[] = {
        {folder / "missing", Status::missing, 0},
        {folder / "dangling", Status::missing, 0},
        {folder / "file/inside", Status::missing, 0},
        // Too long a name to be asked about at all: counted as missing, with FileExists's warning.
        {folder / std::string(300, 'n'), Status::missing, 1},
        {folder / "dir", Status::directory, 0},
        {folder / "link-to-dir", Status::directory, 0},
        {folder / "fifo", Status::notRegularFile, 0},
        {folder / "link-to-zero", Status::notRegularFile, 0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.path);
        LogCapture capture;
        const io::FileStart start = io::ReadFileStart(entry.path, 16);
        EXPECT_EQ(start.status, entry.status);
        EXPECT_EQ(start.bytes, "");
        EXPECT_FALSE(start.longer);
        EXPECT_EQ(start.openFailure, "");
        EXPECT_EQ(capture.Count("WARN"), entry.warnings) << capture.All();
        // Together with the count above, this shows that the expected warning is the one about
        // this path and that there is no other.
        EXPECT_EQ(capture.Count("Failed to query path: " + entry.path), entry.warnings) << capture.All();
    }
}

TEST_F(FileUtilitiesTest, TheStartOfAFileThatMayNotBeReadGivesTheSystemsReason) {
    // As a user without rights to the file (root may read anything).
    const std::string path = folder / "slot-0.save";
    // The content is there, so empty bytes in the child can only come from the refusal, not from
    // an empty file.
    Write(path, "2;5;1;1;1;Sword;");
    // The folder is opened to everyone so that the unprivileged user can reach the file; the
    // refusal then comes from the file's own permissions.
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(path, fs::perms::owner_write);
    // In this style GoogleTest starts the program anew for the child and runs the test again up to
    // the statement, so the child makes its own folder and file while it still has its rights.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A child is needed because a root process that has given up its rights with setuid cannot
    // take them back, and later tests would run without them.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) {
                // A code of its own tells a failed drop of rights from a failed check, which exits
                // with 1.
                std::exit(3);
            }
            const LogCapture capture;
            const io::FileStart start = io::ReadFileStart(path, 4096);
            const std::string denied = std::make_error_code(std::errc::permission_denied).message();
            const bool refused = start.status == io::FileStart::Status::notOpened && start.openFailure == denied;
            std::exit(refused && start.bytes.empty() && !start.longer && capture.All().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileUtilitiesTest, WritingTruncatesAndReportsSuccess) {
    const std::string path = folder / "slot-2.save";
    // Longer than the new content, so a write that did not truncate would leave a tail after
    // "new;".
    Write(path, "a much longer old content");
    EXPECT_TRUE(io::OpenFileForWriting(path, [](std::ostream& stream) { stream << "new;"; }));
    EXPECT_EQ(Read(path), "new;");
}

TEST_F(FileUtilitiesTest, WritingThatCannotHappenIsReported) {
    LogCapture capture;
    int writerCalls = 0;
    // The missing parent folder is not created, and the writer is never called when the file
    // cannot be opened.
    EXPECT_FALSE(io::OpenFileForWriting(folder / "missing/slot-0.save", [&](std::ostream&) { ++writerCalls; }));
    EXPECT_EQ(writerCalls, 0);
    EXPECT_EQ(capture.Count("Failed to open file for writing: " + (folder / "missing/slot-0.save")), 1);

    // Here the writer does run, and the state in which it leaves the stream decides the result.
    EXPECT_FALSE(io::OpenFileForWriting(folder / "broken", [](std::ostream& stream) {
        stream << "half";
        stream.setstate(std::ios::badbit); // as a full disk would leave it
    }));
    EXPECT_EQ(capture.Count("Failed to write file: " + (folder / "broken")), 1);
}

TEST_F(FileUtilitiesTest, EmptyCallbacksAreLoggedNotThrown) {
    LogCapture capture;
    // Calling an empty std::function throws std::bad_function_call, so each helper has to test its
    // callback and log an error itself.
    EXPECT_NO_THROW(io::OpenFileForReading(folder / "x", {}));
    EXPECT_NO_THROW(EXPECT_FALSE(io::OpenFileForWriting(folder / "x", {})));
    EXPECT_NO_THROW(EXPECT_FALSE(io::WriteFileAtomically(folder / "x", {})));
    EXPECT_EQ(capture.Count("ERROR"), 3);
    // Opening x for writing would have created it, so this also shows that a write without a
    // writer leaves no file.
    EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST_F(FileUtilitiesTest, AtomicWriteReplacesTheWholeFile) {
    const std::string path = folder / "slot-0.save";
    EXPECT_TRUE(io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "first;"; }));
    EXPECT_EQ(Read(path), "first;");
    // Shorter than the first record, so content written over the old file in place would leave a
    // visible remainder.
    EXPECT_TRUE(io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "2;"; }));
    EXPECT_EQ(Read(path), "2;");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1); // no leftovers
}

TEST_F(FileUtilitiesTest, AFailedAtomicWriteKeepsTheOldFile) {
    const std::string path = folder / "slot-0.save";
    Write(path, "old;");
    bool sawOldWhileWriting = false;
    LogCapture capture;
    EXPECT_FALSE(io::WriteFileAtomically(path, [&](std::ostream& stream) {
        stream << "new but never fini";
        // Without the flush the new text could still sit in the stream's buffer, and the read
        // below would find "old;" even if the target were being written directly.
        stream.flush();
        sawOldWhileWriting = Read(path) == "old;";
        stream.setstate(std::ios::badbit);
    }));
    EXPECT_TRUE(sawOldWhileWriting); // the target is untouched while the new content is written
    EXPECT_EQ(Read(path), "old;");
    // The temporary file must go on failure as well, which leaves the old file as the only entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(capture.Count("WARN"), 1);
}

TEST_F(FileUtilitiesTest, AWriterThatThrowsFailsTheWriteAndLeavesTheOldFile) {
    const std::string path = folder / "slot-0.save";
    Write(path, "old;");
    LogCapture capture;
    // Starts as true, so the false checked below must come from the call.
    bool result = true;
    EXPECT_NO_THROW(result = io::WriteFileAtomically(path, [](std::ostream& stream) {
                        stream << "half";
                        // The exception must not leave the helper: it becomes a false result, and
                        // its text becomes the reason in the log.
                        throw std::runtime_error("no room for the weapons");
                    }));
    EXPECT_FALSE(result);
    EXPECT_EQ(Read(path), "old;");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(capture.Count("Failed to write file: " + (folder / "slot-0.save") +
                            " for reason: no room for the weapons"),
              1);

    // An int is not a std::exception and has no text to show, so the log gets a fixed phrase
    // instead.
    EXPECT_NO_THROW(result = io::OpenFileForWriting(path, [](std::ostream&) { throw 42; }));
    EXPECT_FALSE(result);
    EXPECT_EQ(capture.Count("Failed to write file: " + path + " for reason: an exception of unknown type"), 1);
}

TEST_F(FileUtilitiesTest, AtomicWritesWorkUpToTheLongestFileName) {
    // The usual limit for a file name is 255 bytes, and the temporary file needs a name of its own
    // beside the target. Simply adding four characters such as ".tmp" would work up to 251 and
    // fail from 252, which gives 256. Names near the limit therefore need a temporary name that
    // does not grow with them.
    for (const std::size_t length : {250u, 251u, 252u, 253u, 254u, 255u}) {
        const std::string path = folder / std::string(length, 'n');
        Write(path, "old;");
        EXPECT_TRUE(io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "new;"; })) << length;
        EXPECT_EQ(Read(path), "new;") << length;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1) << length;
        // Clears the folder, so the next length again expects exactly one entry.
        fs::remove(path);
    }
}

TEST_F(FileUtilitiesTest, AnAtomicWriteRefusesATargetThatMayNotBeWritten) {
    // As a user without rights to the file (root may write anything): the folder is open to all,
    // the file is read-only, so the rename would go through where a plain write is refused.
    const std::string path = folder / "slot-0.save";
    Write(path, "old;");
    // Renaming needs write permission on the folder, not on the file it replaces. The helper
    // therefore has to check the target itself, or a read-only file would be replaced.
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both kinds of write must be refused with the same message, which is why the child counts it
    // twice. Exit code 0 also requires the old content and a folder with a single entry.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) {
                std::exit(3);
            }
            const LogCapture capture;
            const bool plain = io::OpenFileForWriting(path, [](std::ostream& stream) { stream << "new;"; });
            const bool atomic = io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "new;"; });
            const bool refused = capture.Count("Failed to open file for writing: " + path) == 2;
            const bool untouched = Read(path) == "old;" && !fs::exists(path + ".tmp") && Entries(folder) == 1;
            std::exit(!plain && !atomic && refused && untouched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Read(path), "old;");
}

TEST_F(FileUtilitiesTest, AnAtomicWriteThatCannotRenameLeavesNothingBehind) {
    // The system does not rename a file onto a folder. The new content is already written by then,
    // so the failure comes at the last step, with a temporary file to clean up.
    fs::create_directories(folder / "taken/inside"); // a folder where the file should go
    LogCapture capture;
    EXPECT_FALSE(io::WriteFileAtomically(folder / "taken", [](std::ostream& stream) { stream << "x"; }));
    EXPECT_EQ(capture.Count("Failed to replace file: " + (folder / "taken") + " for reason: "), 1);
    EXPECT_TRUE(fs::is_directory(folder / "taken/inside"));
    EXPECT_FALSE(fs::exists(folder / "taken.tmp"));
    EXPECT_EQ(Entries(folder), 1);

    // Without the parent folder there is no place for the temporary file, and the helper does not
    // create the folder.
    EXPECT_FALSE(io::WriteFileAtomically(folder / "missing/slot.save", [](std::ostream& stream) { stream << "x"; }));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// The file an open descriptor stands for.
std::string PathOf(int descriptor) {
    // Linux keeps a link for each open descriptor under /proc/self/fd. It can be read only while
    // the descriptor is open, and the path it gives has its symbolic links resolved.
    return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor)).string();
}

TEST_F(FileUtilitiesTest, AnAtomicWriteSyncsTheNewFileBeforeTheRenameAndTheFolderAfterIt) {
    const std::string path = folder / "slot-0.save";
    Write(path, "old;");
    struct Sync {
        std::string synced;
        // What the target contained at the moment of the sync, which places the sync before or
        // after the rename.
        std::string targetHeld;
    };
    std::vector<Sync> syncs;
    // The hook runs at the start of fsync, while the descriptor is still open and can be looked
    // up.
    onSync = [&](int descriptor) { syncs.push_back({PathOf(descriptor), Read(path)}); };
    const bool written = io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "new;"; });
    // The hook refers to locals of this test, so it must be gone before they are, and before
    // another test syncs a file.
    onSync = nullptr;
    EXPECT_TRUE(written);
    EXPECT_EQ(Read(path), "new;");
    // Two syncs, in this order: the data must be on disk before the rename gives it the target's
    // name, or a crash could leave that name on incomplete content. Syncing the folder afterwards
    // makes the rename itself last.
    ASSERT_EQ(syncs.size(), 2u);
    // The descriptor paths have their links resolved, so the folder's path needs the same
    // treatment before they are compared.
    const std::string canonicalFolder = fs::canonical(folder.Path()).string();
    EXPECT_EQ(fs::path(syncs[0].synced).parent_path(), canonicalFolder);
    // rfind with position 0 looks only at the start, so a result of 0 means that the name begins
    // with "slot-0.save." and whatever follows is left open.
    EXPECT_EQ(fs::path(syncs[0].synced).filename().string().rfind("slot-0.save.", 0), 0u) << syncs[0].synced;
    EXPECT_EQ(syncs[0].targetHeld, "old;") << "the new content is synced under its temporary name";
    EXPECT_EQ(syncs[1].synced, canonicalFolder);
    EXPECT_EQ(syncs[1].targetHeld, "new;") << "the folder is synced once the rename is in it";
}

// Waits inside a writer until the other writer is inside its own, in this process or another: both
// temporary files then exist at once. Gives up after ten seconds, so a lost partner cannot hang
// the test.
void MeetTheOtherWriter(const TempFolder& meeting, const std::string& who) {
    // Each writer leaves one file under its own name, so two entries mean that both have arrived.
    // With equal names the count would stay at 1 and both would wait for the deadline.
    Write(meeting / who, "here");
    // The steady clock does not follow changes to the system time, so the wait cannot become
    // longer or shorter through them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Entries(meeting) < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST_F(FileUtilitiesTest, TwoWritersOfOneFileAtOnceEachInstallAWholeRecord) {
    const std::string path = folder / "slot-0.save";
    // The records differ in length, so two writers sharing one temporary file could leave the
    // short record with the tail of the long one, which the final comparison would reject.
    const std::string longer = "2;5;1;1;1;Rusty knife;";
    const std::string shorter = "4;900;2;2;2;Katana;";
    // The record also names the writer's file in the meeting folder, which works because the two
    // records differ and contain no slash.
    const auto save = [&](const TempFolder& meeting, const std::string& record) {
        return io::WriteFileAtomically(path, [&](std::ostream& stream) {
            stream << record;
            // Pushes the record out before the wait, so both temporary files have their content
            // when the writers go on.
            stream.flush();
            MeetTheOtherWriter(meeting, record);
        });
    };
    // Each way runs the shorter record in a second writer beside this one; true when both succeeded.
    const std::vector<std::pair<const char*, std::function<bool(const TempFolder&)>>> ways = {
        {"two threads",
         [&](const TempFolder& meeting) {
             // A plain bool is enough: the thread writes it, and it is read only after join.
             bool other = false;
             std::thread thread([&] { other = save(meeting, shorter); });
             const bool own = save(meeting, longer);
             thread.join();
             return own && other;
         }},
        {"two processes",
         [&](const TempFolder& meeting) {
             const pid_t child = fork();
             if (child == 0) {
                 // _exit ends the child at once. Returning would let it run the rest of the test a
                 // second time, and exit would run handlers and flush buffers copied from the
                 // parent.
                 _exit(save(meeting, shorter) ? 0 : 1);
             }
             const bool own = save(meeting, longer);
             int status = -1;
             // The child's result counts only if it ended normally with code 0; a crash or a
             // failed save makes this way fail.
             waitpid(child, &status, 0);
             return own && WIFEXITED(status) && WEXITSTATUS(status) == 0;
         }},
    };
    for (const auto& [way, run] : ways) {
        SCOPED_TRACE(way);
        Write(path, "old;");
        // A new folder for each way, because the two files of the first meeting would make the
        // second one look complete at once.
        const TempFolder meeting;
        EXPECT_TRUE(run(meeting)) << "both writes succeed";
        const std::string content = Read(path);
        // The later rename wins, and either order is right as long as the record is whole.
        EXPECT_TRUE(content == longer || content == shorter) << content;
        EXPECT_EQ(Entries(folder), 1) << "no temporary file left";
    }
}

TEST_F(FileUtilitiesTest, FailedWritesGiveTheSystemsReason) {
    const auto record = [](std::ostream& stream) { stream << "2;5;1;1;1;Rusty knife;"; };
    const std::string noSpace = std::make_error_code(std::errc::no_space_on_device).message();
    const std::string noFile = std::make_error_code(std::errc::no_such_file_or_directory).message();
    LogCapture capture;
    // /dev/full can be opened, but writes to it fail for lack of space. So short a record may wait
    // in the stream's buffer, so the helper has to flush before it can judge the result.
    EXPECT_FALSE(io::OpenFileForWriting("/dev/full", record)); // as a full disk
    EXPECT_EQ(capture.Count("Failed to write file: /dev/full for reason: " + noSpace), 1);
    EXPECT_FALSE(io::OpenFileForWriting(folder / "missing/slot-0.save", record));
    EXPECT_EQ(capture.Count("Failed to open file for writing: " + (folder / "missing/slot-0.save") +
                            " for reason: " + noFile),
              1);
    // The folder is missing as before, but an atomic write stumbles over its temporary file, hence
    // the extra words in the reason.
    EXPECT_FALSE(io::WriteFileAtomically(folder / "missing/slot-0.save", record));
    EXPECT_EQ(capture.Count("Failed to open file for writing: " + (folder / "missing/slot-0.save") +
                            " for reason: no temporary file beside it: " + noFile),
              1);

    // A disk that fills up while the new file is written: the old one stays, nothing else does.
    const std::string path = folder / "slot-0.save";
    Write(path, "old;");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child may write files of 4 bytes at most, so the record of 22 bytes cannot be finished.
    // Exceeding the limit normally kills the process with SIGXFSZ; with the signal ignored, the
    // write fails with "file too large" instead. Both settings apply to the whole process, which
    // is why this runs in a child.
    EXPECT_EXIT(
        {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4;
            setrlimit(RLIMIT_FSIZE, &limit);
            const LogCapture childCapture;
            const bool written = io::WriteFileAtomically(path, record);
            const std::string tooLarge = std::make_error_code(std::errc::file_too_large).message();
            const bool named = childCapture.Count("Failed to write file: " + path + " for reason: " + tooLarge) == 1;
            std::exit(!written && named && Read(path) == "old;" && Entries(folder) == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileUtilitiesTest, CreatingADirectoryOverALinkToNowhereSaysSo) {
    const std::string link = folder / "saves";
    fs::create_symlink(folder / "gone", link);
    LogCapture capture;
    // The link itself occupies the name, so nothing can be created there, although a check that
    // follows links finds nothing.
    EXPECT_FALSE(io::CreateDirectory(link));
    EXPECT_EQ(capture.Count("(cannot create directory " + link + ": it is a symbolic link to " + (folder / "gone") +
                            ", which does not exist)"),
              1);
    // The system's own reason would be that the file exists, which would puzzle a reader who finds
    // no folder there. The log must name the broken link instead.
    EXPECT_EQ(capture.Count(std::make_error_code(std::errc::file_exists).message()), 0);
}

} // namespace
