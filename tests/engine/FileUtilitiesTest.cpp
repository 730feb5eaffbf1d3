#include "LogCapture.h"
#include "TempFolder.h"

#include "quorl/FileUtilities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace io = quorl::io;

using testsupport::LogCapture;
using testsupport::TempFolder;

void Write(const std::string& path, const std::string& content) { std::ofstream(path) << content; }

// An error code as the standard library writes it: category name, ':', value.
std::string AsWritten(const std::error_code& code) {
    std::ostringstream out;
    out << code;
    return out.str();
}

std::string Read(const std::string& path) {
    std::ifstream stream(path);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

struct PathPiecesCase {
    std::string path;
    std::string dirname;
    std::string basename;
};

void PrintTo(const PathPiecesCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class PathPiecesTest : public ::testing::TestWithParam<PathPiecesCase> {};

TEST_P(PathPiecesTest, SplitsLikeTheFileSystemLibrary) {
    EXPECT_EQ(io::Dirname(GetParam().path), GetParam().dirname);
    EXPECT_EQ(io::Basename(GetParam().path), GetParam().basename);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathPiecesTest,
                         ::testing::Values(PathPiecesCase{"a/b/c", "a/b", "c"}, PathPiecesCase{"a/b/", "a/b", ""},
                                           PathPiecesCase{"c", "", "c"}, PathPiecesCase{"/x", "/", "x"},
                                           PathPiecesCase{"assets/sprites/default", "assets/sprites", "default"}));

class FileUtilitiesTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(FileUtilitiesTest, ExistenceTestsTellFilesFromFoldersAndFollowLinks) {
    Write(folder / "file", "x");
    fs::create_directory(folder / "dir");
    fs::create_symlink(folder / "file", folder / "link-to-file");
    fs::create_directory_symlink(folder / "dir", folder / "link-to-dir");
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
    EXPECT_FALSE(io::DeleteFile(folder / "full"));
    EXPECT_EQ(capture.Count("WARN"), 1);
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
    EXPECT_EQ(capture.Count("Created directory: \"" + fs::absolute(saves).string() + "\""), 1);

    EXPECT_FALSE(io::CreateDirectory(saves)); // already there: the no-error code
    EXPECT_EQ(capture.Count("WARN"), 1);
    EXPECT_EQ(capture.Count(" " + AsWritten(std::error_code())), 1);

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
    EXPECT_EQ(capture.Count(AsWritten(std::make_error_code(std::errc::no_such_file_or_directory)) +
                            " (cannot create directory " + orphan + ": " + reason + ")"),
              1);
}

TEST_F(FileUtilitiesTest, CreatedDirectoryNamesAreQuotedWithEscapes) {
    const std::string odd = folder / "say \"hi\"";
    LogCapture capture;
    EXPECT_TRUE(io::CreateDirectory(odd));
    EXPECT_EQ(capture.Count("Created directory: \"" + folder.Path() + "/say \\\"hi\\\"\""), 1);
}

TEST_F(FileUtilitiesTest, ListDirectoriesReturnsOnlyFoldersThatPassTheFilter) {
    fs::create_directory(folder / "default");
    fs::create_directory(folder / "ice");
    Write(folder / "notes.txt", "");
    std::vector<std::string> listed = io::ListDirectories(folder.Path());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{folder / "default", folder / "ice"}));

    std::vector<std::string> offered;
    const std::vector<std::string> filtered = io::ListDirectories(folder.Path(), [&](const std::string& path) {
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

TEST_F(FileUtilitiesTest, WritingTruncatesAndReportsSuccess) {
    const std::string path = folder / "slot-2.save";
    Write(path, "a much longer old content");
    EXPECT_TRUE(io::OpenFileForWriting(path, [](std::ostream& stream) { stream << "new;"; }));
    EXPECT_EQ(Read(path), "new;");
}

TEST_F(FileUtilitiesTest, WritingThatCannotHappenIsReported) {
    LogCapture capture;
    int writerCalls = 0;
    EXPECT_FALSE(io::OpenFileForWriting(folder / "missing/slot-0.save", [&](std::ostream&) { ++writerCalls; }));
    EXPECT_EQ(writerCalls, 0);
    EXPECT_EQ(capture.Count("Failed to open file for writing: " + (folder / "missing/slot-0.save")), 1);

    EXPECT_FALSE(io::OpenFileForWriting(folder / "broken", [](std::ostream& stream) {
        stream << "half";
        stream.setstate(std::ios::badbit); // as a full disk would leave it
    }));
    EXPECT_EQ(capture.Count("Failed to write file: " + (folder / "broken")), 1);
}

TEST_F(FileUtilitiesTest, EmptyCallbacksAreLoggedNotThrown) {
    LogCapture capture;
    EXPECT_NO_THROW(io::OpenFileForReading(folder / "x", {}));
    EXPECT_NO_THROW(EXPECT_FALSE(io::OpenFileForWriting(folder / "x", {})));
    EXPECT_NO_THROW(EXPECT_FALSE(io::WriteFileAtomically(folder / "x", {})));
    EXPECT_EQ(capture.Count("ERROR"), 3);
    EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST_F(FileUtilitiesTest, AtomicWriteReplacesTheWholeFile) {
    const std::string path = folder / "slot-0.save";
    EXPECT_TRUE(io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "first;"; }));
    EXPECT_EQ(Read(path), "first;");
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
        stream.flush();
        sawOldWhileWriting = Read(path) == "old;";
        stream.setstate(std::ios::badbit);
    }));
    EXPECT_TRUE(sawOldWhileWriting); // the target is untouched while the new content is written
    EXPECT_EQ(Read(path), "old;");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(capture.Count("WARN"), 1);
}

TEST_F(FileUtilitiesTest, AWriterThatThrowsFailsTheWriteAndLeavesTheOldFile) {
    const std::string path = folder / "slot-0.save";
    Write(path, "old;");
    LogCapture capture;
    bool result = true;
    EXPECT_NO_THROW(result = io::WriteFileAtomically(path, [](std::ostream& stream) {
                        stream << "half";
                        throw std::runtime_error("no room for the weapons");
                    }));
    EXPECT_FALSE(result);
    EXPECT_EQ(Read(path), "old;");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(capture.Count("Failed to write file: " + (folder / "slot-0.save.tmp") +
                            " for reason: no room for the weapons"),
              1);

    EXPECT_NO_THROW(result = io::OpenFileForWriting(path, [](std::ostream&) { throw 42; }));
    EXPECT_FALSE(result);
    EXPECT_EQ(capture.Count("Failed to write file: " + path + " for reason: an exception of unknown type"), 1);
}

TEST_F(FileUtilitiesTest, AtomicWritesWorkUpToTheLongestFileName) {
    for (const std::size_t length : {250u, 251u, 252u, 253u, 254u, 255u}) {
        const std::string path = folder / std::string(length, 'n');
        Write(path, "old;");
        EXPECT_TRUE(io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "new;"; })) << length;
        EXPECT_EQ(Read(path), "new;") << length;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1) << length;
        fs::remove(path);
    }
}

TEST_F(FileUtilitiesTest, AnAtomicWriteRefusesATargetThatMayNotBeWritten) {
    // As a user without rights to the file (root may write anything): the folder is open to all,
    // the file is read-only, so the rename would go through where a plain write is refused.
    const std::string path = folder / "slot-0.save";
    Write(path, "old;");
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) {
                std::exit(3);
            }
            const LogCapture capture;
            const bool plain = io::OpenFileForWriting(path, [](std::ostream& stream) { stream << "new;"; });
            const bool atomic = io::WriteFileAtomically(path, [](std::ostream& stream) { stream << "new;"; });
            const bool refused = capture.Count("Failed to open file for writing: " + path) == 2;
            const bool untouched = Read(path) == "old;" && !fs::exists(path + ".tmp");
            std::exit(!plain && !atomic && refused && untouched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Read(path), "old;");
}

TEST_F(FileUtilitiesTest, AnAtomicWriteThatCannotRenameLeavesNothingBehind) {
    fs::create_directories(folder / "taken/inside"); // a folder where the file should go
    LogCapture capture;
    EXPECT_FALSE(io::WriteFileAtomically(folder / "taken", [](std::ostream& stream) { stream << "x"; }));
    EXPECT_EQ(capture.Count("Failed to replace file: " + (folder / "taken") + " for reason: "), 1);
    EXPECT_TRUE(fs::is_directory(folder / "taken/inside"));
    EXPECT_FALSE(fs::exists(folder / "taken.tmp"));

    EXPECT_FALSE(io::WriteFileAtomically(folder / "missing/slot.save", [](std::ostream& stream) { stream << "x"; }));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

} // namespace
