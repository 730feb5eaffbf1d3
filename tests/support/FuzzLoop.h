#pragma once

#include "Mutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace testsupport {

// What one input did to the reader under test.
struct FuzzVerdict {
    std::string breach; // how the reader broke its contract; empty when it kept it
    bool keep = false;  // worth mutating further
};

// Read from the environment:
//   QUORL_FUZZ_SECONDS  how long each target runs (default 3)
//   QUORL_FUZZ_SEED     the mutator's seed (default 1), so a run can be repeated
//   QUORL_FUZZ_INPUT_MS the longest one input may take before it counts as a hang (default 1000)
//   QUORL_FUZZ_REPLAY   a file holding one input: run only that one
//   QUORL_FUZZ_ARTIFACTS where an input that failed, hung or crashed is written (default: the temp folder)
struct FuzzSettings {
    double seconds = 3.0;
    std::uint64_t seed = 1;
    std::chrono::milliseconds inputLimit{1000};
    std::string replay;
    std::filesystem::path artifacts = std::filesystem::temp_directory_path();

    static FuzzSettings FromEnvironment() {
        FuzzSettings settings;
        if (const char* text = std::getenv("QUORL_FUZZ_SECONDS")) {
            settings.seconds = std::strtod(text, nullptr);
        }
        if (const char* text = std::getenv("QUORL_FUZZ_SEED")) {
            settings.seed = std::strtoull(text, nullptr, 10);
        }
        if (const char* text = std::getenv("QUORL_FUZZ_INPUT_MS")) {
            settings.inputLimit = std::chrono::milliseconds(std::strtoll(text, nullptr, 10));
        }
        if (const char* text = std::getenv("QUORL_FUZZ_REPLAY")) {
            settings.replay = text;
        }
        if (const char* text = std::getenv("QUORL_FUZZ_ARTIFACTS")) {
            settings.artifacts = text;
        }
        return settings;
    }
};

// Printable form of an input for a failure message: control and high bytes as \xHH, cut short.
inline std::string Escaped(const std::string& input) {
    constexpr std::size_t SHOWN = 400;
    std::string text;
    for (std::size_t i = 0; i < input.size() && i < SHOWN; ++i) {
        const unsigned char byte = static_cast<unsigned char>(input[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            char code[5];
            std::snprintf(code, sizeof(code), "\\x%02x", byte);
            text += code;
        }
    }
    if (input.size() > SHOWN) {
        text += "... (" + std::to_string(input.size()) + " bytes)";
    }
    return text;
}

// A seeded mutation loop over one reader: first the corpus files of tests/fuzz/corpus/<target>
// as they are, then mutants of them until the time is up or the reader breaks its contract. Every
// input is timed: one that runs over the limit is a hang (a watchdog aborts the run when it never
// returns). An input that breaks the contract, hangs or crashes is written to a file named in the
// output, for QUORL_FUZZ_REPLAY.
class FuzzLoop {
public:
    using Check = std::function<FuzzVerdict(const std::string&)>;

    // Reads the corpus at once, so a test may change the working directory after this.
    FuzzLoop(std::string target, std::vector<std::string> dictionary = {})
        : target(std::move(target)), dictionary(std::move(dictionary)), settings(FuzzSettings::FromEnvironment()),
          corpus(Corpus(this->target)) {}

    // The corpus files, read from the working directory (the repository root under CTest).
    static std::vector<std::string> Corpus(const std::string& target) {
        std::vector<std::string> files;
        const std::filesystem::path folder = std::filesystem::path("tests/fuzz/corpus") / target;
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            std::ifstream stream(entry->path(), std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    void Run(const Check& check) {
        ASSERT_FALSE(corpus.empty()) << "no corpus for " << target << " under tests/fuzz/corpus (run from the "
                                     << "repository root)";
        if (!settings.replay.empty()) {
            std::ifstream stream(settings.replay, std::ios::binary);
            ASSERT_TRUE(stream) << "cannot read " << settings.replay;
            corpus = {std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>())};
        }
        Mutator mutator(settings.seed, corpus, dictionary);
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(settings.seconds));
        std::chrono::steady_clock::duration slowest{};
        std::uint64_t kept = 0;

        Watch();
        for (std::uint64_t index = 0;; ++index) {
            const bool fromCorpus = index < corpus.size();
            if (!fromCorpus && (!settings.replay.empty() || std::chrono::steady_clock::now() >= deadline)) {
                break;
            }
            std::string input = fromCorpus ? corpus[index] : mutator.Next();
            {
                std::lock_guard<std::mutex> lock(current);
                currentInput = input;
                currentIndex = index;
            }
            auto [verdict, took] = Timed(check, input);
            if (verdict.breach.empty() && took > settings.inputLimit) {
                // A stall of a loaded machine is not a slow reader: a slow input is slow again.
                std::tie(verdict, took) = Timed(check, input);
            }
            slowest = std::max(slowest, took);
            executed = index + 1;
            if (!verdict.breach.empty() || took > settings.inputLimit) {
                const std::string why = !verdict.breach.empty()
                                            ? verdict.breach
                                            : "ran " + std::to_string(Milliseconds(took)) + " ms, over the limit of " +
                                                  std::to_string(settings.inputLimit.count()) + " ms";
                ADD_FAILURE() << target << " input #" << index << " (seed " << settings.seed << "): " << why
                              << "\n  input: \"" << Escaped(input) << "\"\n  written to " << Save(input, index);
                break;
            }
            if (verdict.keep && !fromCorpus) {
                mutator.Keep(input);
                ++kept;
            }
        }
        Unwatch();

        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "fuzz " << target << ": " << executed << " inputs in " << seconds << " s (seed "
                  << settings.seed << "), " << kept << " kept, slowest " << Milliseconds(slowest) << " ms"
                  << std::endl;
        ::testing::Test::RecordProperty("inputs", std::to_string(executed));
    }

private:
    std::pair<FuzzVerdict, std::chrono::steady_clock::duration> Timed(const Check& check, const std::string& input) {
        const auto began = std::chrono::steady_clock::now();
        armedSince.store(began.time_since_epoch().count());
        FuzzVerdict verdict = Checked(check, input);
        armedSince.store(0);
        return {std::move(verdict), std::chrono::steady_clock::now() - began};
    }

    // Nothing in the game throws; a reader that does breaks its contract.
    static FuzzVerdict Checked(const Check& check, const std::string& input) {
        try {
            return check(input);
        } catch (const std::exception& exception) {
            return {std::string("threw: ") + exception.what()};
        } catch (...) {
            return {"threw"};
        }
    }

    static long long Milliseconds(std::chrono::steady_clock::duration duration) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    }

    std::string Save(const std::string& input, std::uint64_t index) const {
        const std::filesystem::path path =
            settings.artifacts / ("fuzz-" + target + "-seed" + std::to_string(settings.seed) + "-input" +
                                  std::to_string(index) + ".bin");
        std::ofstream(path, std::ios::binary) << input;
        return path.string();
    }

    // Writes the input being read, from the watchdog or when the process dies.
    void Report(const char* what) {
        const std::string path = Save(currentInput, currentIndex);
        std::fprintf(stderr, "fuzz %s: input #%llu (seed %llu) %s\n  input: \"%s\"\n  written to %s\n", target.c_str(),
                     static_cast<unsigned long long>(currentIndex), static_cast<unsigned long long>(settings.seed),
                     what, Escaped(currentInput).c_str(), path.c_str());
        std::fflush(stderr);
    }

    void Watch() {
        active = this;
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback([] { active->Report("crashed"); });
#else
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            std::signal(signal, [](int caught) {
                active->Report("crashed");
                std::signal(caught, SIG_DFL);
                std::raise(caught);
            });
        }
#endif
        watching = true;
        watchdog = std::thread([this] {
            while (watching) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const long long since = armedSince.load();
                const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
                if (since != 0 && now - since > std::chrono::steady_clock::duration(settings.inputLimit).count() * 2) {
                    std::lock_guard<std::mutex> lock(current);
                    Report("hangs (never returned)");
                    std::_Exit(EXIT_FAILURE);
                }
            }
        });
    }

    void Unwatch() {
        watching = false;
        watchdog.join();
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#else
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            std::signal(signal, SIG_DFL);
        }
#endif
        active = nullptr;
    }

    static inline FuzzLoop* active = nullptr;

    std::string target;
    std::vector<std::string> dictionary;
    FuzzSettings settings;
    std::vector<std::string> corpus;
    std::uint64_t executed = 0;

    std::mutex current;
    std::string currentInput;
    std::uint64_t currentIndex = 0;
    std::atomic<long long> armedSince{0};
    std::atomic<bool> watching{false};
    std::thread watchdog;
};

} // namespace testsupport
