#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace testsupport {

// Captures what is logged to standard output and standard error while it lives.
class LogCapture {
public:
    LogCapture() : oldOut(std::cout.rdbuf(out.rdbuf())), oldErr(std::cerr.rdbuf(err.rdbuf())) {}
    ~LogCapture() {
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Out() const { return out.str(); }
    std::string Err() const { return err.str(); }
    std::string All() const { return out.str() + err.str(); }

    // How many logged lines contain `text`.
    int Count(const std::string& text) const {
        int count = 0;
        std::istringstream lines(All());
        for (std::string line; std::getline(lines, line);) {
            if (line.find(text) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

private:
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* oldOut;
    std::streambuf* oldErr;
};

} // namespace testsupport
