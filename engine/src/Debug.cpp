/*
 * Formats log lines and writes them to the standard streams. The three log methods pass their
 * level and stream to Write, which shortens the source path, has FormatLine build the text and
 * swallows any exception. The first path logged fixes how much is cut from every later one, so
 * that cut is state shared by the whole process.
 */
#include "quorl/Debug.h"

#include <ctime>
#include <iostream>
#include <sstream>

namespace quorl {
namespace {

// Marks the cut as not yet worked out; 0 can't serve, as it is a real result meaning that nothing
// is cut.
constexpr std::size_t CUT_NOT_COMPUTED = 4096;
std::size_t SPLITTING_INDEX = CUT_NOT_COMPUTED;

void WriteTimeToStream(std::ostringstream& stream, std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char clock[16] = {};
    std::strftime(clock, sizeof clock, "%H:%M:%S.", &local);

    // Takes the whole seconds off to leave the milliseconds: 12.345 s gives 345. Before the epoch
    // the remainder can be negative and is written as 0.
    const auto sinceEpoch = when.time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            sinceEpoch - std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch))
                            .count();
    std::string milliseconds = std::to_string(millis < 0 ? 0 : millis);
    milliseconds.resize(3, ' ');
    stream << clock << milliseconds;
}

std::string CutPath(const std::string& file) {
    if (SPLITTING_INDEX == CUT_NOT_COMPUTED) {
        SPLITTING_INDEX = Debug::PathCutFor(file);
    }
    // A path from outside the first path's tree is shorter than the cut: print it whole.
    return SPLITTING_INDEX <= file.size() ? file.substr(SPLITTING_INDEX) : file;
}

void Write(std::ostream& stream, const char* level, const std::string& message, const std::string& file, int line,
           bool flush) {
    // The standard streams are ready even for a line logged from another file's static initialiser.
    static const std::ios_base::Init streamsReady;
    try {
        stream << Debug::FormatLine(level, message, CutPath(file), line, std::chrono::system_clock::now()) << '\n';
        if (flush) {
            stream.flush();
        }
    } catch (...) {
        // Logging is a side channel: a failure to build or write a line must not reach the caller.
    }
}

} // namespace

std::size_t Debug::PathCutFor(const std::string& firstPath) {
    for (const std::string folder : {"tamblo-engine", "tamblo-game"}) {
        const std::size_t at = firstPath.find(folder);
        if (at != std::string::npos) {
            // The extra 1 skips the separator: in "/src/tamblo-game/a.cpp" the folder is at 5 and
            // has 11 characters, so the cut is 17 and "a.cpp" remains.
            return at + folder.size() + 1;
        }
    }
    return 0;
}

std::string Debug::FormatLine(const std::string& level, const std::string& message, const std::string& file, int line,
                              std::chrono::system_clock::time_point when) {
    std::ostringstream stream;
    WriteTimeToStream(stream, when);
    std::string paddedLevel = level;
    // Pads short levels so that the paths line up: "WARN" gets two spaces and "DEBUG" one. A level
    // of six or more characters would run straight into the path.
    if (paddedLevel.size() < 6) {
        paddedLevel.resize(6, ' ');
    }
    stream << ' ' << paddedLevel << file << ':' << line << ' ' << message;
    return stream.str();
}

void Debug::Log(const std::string& message, const std::string& file, int line) {
    Write(std::cout, "DEBUG", message, file, line, false);
}

void Debug::LogWarning(const std::string& message, const std::string& file, int line) {
    Write(std::cout, "WARN", message, file, line, false);
}

void Debug::LogError(const std::string& message, const std::string& file, int line) {
    Write(std::cerr, "ERROR", message, file, line, true);
}

} // namespace quorl
