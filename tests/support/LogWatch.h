#pragma once

#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace testsupport {

// Takes over standard output and standard error while it lives, for runs too long to keep their
// whole log in memory: every line goes to `logPath` when one is given, and only the ERROR lines are
// kept. Its memory stays flat however much is logged, so heap measurements can run under it.
class LogWatch {
public:
    explicit LogWatch(const std::string& logPath = "")
        : out(*this), err(*this), oldOut(std::cout.rdbuf(&out)), oldErr(std::cerr.rdbuf(&err)) {
        if (!logPath.empty()) {
            file.open(logPath, std::ios::trunc);
        }
        line.reserve(1024);
    }
    ~LogWatch() {
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
    }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // The first ERROR lines logged; ErrorCount has them all.
    const std::vector<std::string>& ErrorLines() const { return errorLines; }
    long long ErrorCount() const { return errorCount; }
    long long LineCount() const { return lineCount; }

    // The ERROR lines, one to a line, for a failure message.
    std::string ErrorReport() const {
        std::string report;
        for (const std::string& errorLine : errorLines) {
            report += errorLine + '\n';
        }
        return report;
    }

    // Whether a finished log line is at ERROR level ("HH:MM:SS.mmm ERROR file:line message").
    static bool IsErrorLine(const std::string& text) {
        return text.size() > CLOCK_WIDTH + 7 && text.compare(CLOCK_WIDTH, 7, " ERROR ") == 0;
    }

private:
    static constexpr std::size_t CLOCK_WIDTH = 12;
    static constexpr std::size_t KEPT_ERROR_LINES = 200;

    // Both streams write into the one line being assembled.
    class LineBuffer : public std::streambuf {
    public:
        explicit LineBuffer(LogWatch& watch) : watch(watch) {}

    protected:
        int_type overflow(int_type character) override {
            if (!traits_type::eq_int_type(character, traits_type::eof())) {
                watch.Put(traits_type::to_char_type(character));
            }
            return traits_type::not_eof(character);
        }
        std::streamsize xsputn(const char* text, std::streamsize count) override {
            for (std::streamsize i = 0; i < count; ++i) {
                watch.Put(text[i]);
            }
            return count;
        }

    private:
        LogWatch& watch;
    };

    void Put(char character) {
        if (character != '\n') {
            line += character;
            return;
        }
        ++lineCount;
        if (file) {
            file << line << '\n';
        }
        if (IsErrorLine(line)) {
            ++errorCount;
            if (errorLines.size() < KEPT_ERROR_LINES) {
                errorLines.push_back(line);
            }
        }
        line.clear();
    }

    std::ofstream file;
    std::string line;
    std::vector<std::string> errorLines;
    long long lineCount = 0;
    long long errorCount = 0;
    LineBuffer out;
    LineBuffer err;
    std::streambuf* oldOut;
    std::streambuf* oldErr;
};

} // namespace testsupport
