#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A seeded generator of its own, so a seed names the same inputs with every standard library.
class FuzzRandom {
public:
    explicit FuzzRandom(std::uint64_t seed) : state(seed) {}

    // splitmix64
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, bound); 0 when bound is 0.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
    std::uint64_t state;
};

// Turns the inputs it holds into new ones by small random edits: bit flips, byte inserts, deletes and
// duplicates, splices of two inputs, and tokens readers tend to trip over. Starts from a corpus of
// valid inputs; Keep adds inputs worth mutating further (a bounded pool, the corpus always stays).
class Mutator {
public:
    static constexpr std::size_t LARGEST_INPUT = 16 * 1024;

    Mutator(std::uint64_t seed, std::vector<std::string> corpus, const std::vector<std::string>& dictionary = {})
        : random(seed), corpusSize(corpus.size()), pool(std::move(corpus)), tokens(CommonTokens()) {
        tokens.insert(tokens.end(), dictionary.begin(), dictionary.end());
        if (pool.empty()) {
            pool.emplace_back();
            corpusSize = 1;
        }
    }

    // One to eight edits of a pooled input.
    std::string Next() {
        std::string input = pool[random.Below(pool.size())];
        const std::size_t edits = 1 + random.Below(8);
        for (std::size_t i = 0; i < edits; ++i) {
            Edit(input);
        }
        if (input.size() > LARGEST_INPUT) {
            input.resize(LARGEST_INPUT);
        }
        return input;
    }

    void Keep(const std::string& input) {
        constexpr std::size_t LARGEST_POOL = 512;
        if (pool.size() < corpusSize + LARGEST_POOL) {
            pool.push_back(input);
        } else {
            pool[corpusSize + random.Below(LARGEST_POOL)] = input;
        }
    }

    std::size_t PoolSize() const { return pool.size(); }

private:
    static std::vector<std::string> CommonTokens() {
        return {";", ",", ":", "?", "\n", "\r\n", "\r", "\t", " ", ".", "-", "+", "e", "/", "..",
                std::string(1, '\0'), std::string("a\0b", 3), "\xff", "\xc3\xa9", "nan", "NaN", "-nan", "inf",
                "-inf", "infinity", "1e39", "-1e39", "1e-39", "1e308", "1e309", "4.9e-324", "0x1p4", "-0", "0",
                "1", "-1", "0.0", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296",
                "9223372036854775807", "18446744073709551616", "99999999999999999999999", "1e", "--1", "true",
                "false", "TRUE", "%s%n", std::string(300, '9'), std::string(5000, 'x'), std::string(70, ';')};
    }

    void Edit(std::string& input) {
        switch (random.Below(10)) {
        case 0: // flip one bit
            if (!input.empty()) {
                input[random.Below(input.size())] ^= static_cast<char>(1u << random.Below(8));
            }
            break;
        case 1: // set one byte
            if (!input.empty()) {
                input[random.Below(input.size())] = static_cast<char>(random.Below(256));
            }
            break;
        case 2: // insert one byte
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.Below(input.size() + 1)),
                         static_cast<char>(random.Below(256)));
            break;
        case 3: // delete a run
            if (!input.empty()) {
                const std::size_t at = random.Below(input.size());
                input.erase(at, 1 + random.Below(std::min<std::size_t>(16, input.size() - at)));
            }
            break;
        case 4: // duplicate a run in place
            if (!input.empty()) {
                const std::size_t at = random.Below(input.size());
                const std::string run =
                    input.substr(at, 1 + random.Below(std::min<std::size_t>(64, input.size() - at)));
                input.insert(at, run);
            }
            break;
        case 5: { // splice: this input's head, another's tail
            const std::string& other = pool[random.Below(pool.size())];
            input = input.substr(0, random.Below(input.size() + 1)) + other.substr(random.Below(other.size() + 1));
            break;
        }
        case 6: // insert a token
            input.insert(random.Below(input.size() + 1), tokens[random.Below(tokens.size())]);
            break;
        case 7: // replace a field (a run of characters that are no separators) by a token
            ReplaceField(input, tokens[random.Below(tokens.size())]);
            break;
        case 8: // cut off the end
            input.resize(random.Below(input.size() + 1));
            break;
        default: // move a run of bytes elsewhere
            if (input.size() > 1) {
                const std::size_t at = random.Below(input.size());
                const std::size_t length = 1 + random.Below(std::min<std::size_t>(32, input.size() - at));
                const std::string run = input.substr(at, length);
                input.erase(at, length);
                input.insert(random.Below(input.size() + 1), run);
            }
            break;
        }
    }

    void ReplaceField(std::string& input, const std::string& token) {
        static const std::string separators = ";,:?\n\r\t>";
        if (input.empty()) {
            input = token;
            return;
        }
        std::size_t begin = random.Below(input.size());
        while (begin > 0 && separators.find(input[begin - 1]) == std::string::npos) {
            --begin;
        }
        std::size_t end = begin;
        while (end < input.size() && separators.find(input[end]) == std::string::npos) {
            ++end;
        }
        input.replace(begin, end - begin, token);
    }

    FuzzRandom random;
    std::size_t corpusSize;
    std::vector<std::string> pool;
    std::vector<std::string> tokens;
};

} // namespace testsupport
