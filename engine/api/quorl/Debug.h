#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace quorl {

class Color;
struct Point;

// The one log facility of engine and game: one line per call, debug and warning lines on
// standard output, error lines on standard error (flushed at once).
class Debug {
public:
    static void Log(const std::string& message, const std::string& file, int line);
    static void LogWarning(const std::string& message, const std::string& file, int line);
    static void LogError(const std::string& message, const std::string& file, int line);

    // One line in the pixels of the current render target, for looking into geometry.
    static void DrawLine(const Point& from, const Point& to, const Color& color);

    // The finished line (without its line end) for a message logged at `when`.
    static std::string FormatLine(const std::string& level, const std::string& message, const std::string& file,
                                  int line, std::chrono::system_clock::time_point when);

    // How many leading characters of every logged path to cut, judged from the first path logged.
    static std::size_t PathCutFor(const std::string& firstPath);
};

} // namespace quorl

#define QUORL_LOG(message) ::quorl::Debug::Log((message), __FILE__, __LINE__)
#define QUORL_LOG_WARNING(message) ::quorl::Debug::LogWarning((message), __FILE__, __LINE__)
#define QUORL_LOG_ERROR(message) ::quorl::Debug::LogError((message), __FILE__, __LINE__)
