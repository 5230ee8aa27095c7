#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

TEST(Log, TheRingKeepsTheNewestLines) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    const int total = static_cast<int>(engine::Log::kCapacity) + 10;
    for (int i = 0; i < total; ++i)
        engine::log("line %d", i);
    engine::Log::setEchoToStderr(true);
    auto lines = engine::Log::lines();
    ASSERT_EQ(lines.size(), engine::Log::kCapacity);
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
}

TEST(Log, FormatsPrintfStyleAsTheGameWritesIt) {
    engine::Log::clear();
    engine::log("onHttpRequestCompleted - Response code: %lu", 404ul);
    engine::log("URL Value icon is%d: %s", 2, "https://example.invalid/icon.png");
    engine::log("%s", "");
    auto lines = engine::Log::lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "onHttpRequestCompleted - Response code: 404");
    EXPECT_EQ(lines[1], "URL Value icon is2: https://example.invalid/icon.png");
    EXPECT_EQ(lines[2], "");
}

TEST(Log, LinesFromManyThreadsAreKeptWhole) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                engine::log("thread %d line %d", t, i);
        });
    for (auto& thread : threads)
        thread.join();
    engine::Log::setEchoToStderr(true);
    auto lines = engine::Log::lines();
    ASSERT_EQ(lines.size(), 1600u);
    for (const auto& line : lines) {
        int t = -1, i = -1;
        EXPECT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
    }
}

namespace {

template <class... A>
std::string printed(const char* format, A... args) {
    std::vector<char> buffer(engine::Log::kLineLength + 1);
    std::snprintf(buffer.data(), buffer.size(), format, args...);
    return buffer.data();
}

}  // namespace

// A line nobody has read yet is kept as its format and arguments; read, it says what vsnprintf would
// have, conversion by conversion, the arguments as they were when it was logged.
TEST(Log, AHeldLineReadsAsPrintfWroteIt) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    std::vector<std::string> expected;
    auto both = [&](const char* format, auto... args) {
        engine::log(format, args...);
        expected.push_back(printed(format, args...));
    };
    char changed[] = "before";
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    const char* volatile none = nullptr;
    const std::string wide(300, 'w');
    const std::string longWidths = "%4000d%200d";
    both("%d %i %u %x %X %o", -7, 2147483647, 4294967295u, 255u, 0xabcu, 8u);
    both("%hhd %hd %hhu %hu", 300, 70000, 300u, 70000u);
    both("%ld %lu %lld %llu %zu %zd %jd %td", -5L, 6ul, -7LL, 8ull, size_t{9}, ssize_t{-10}, intmax_t{11},
         ptrdiff_t{-12});
    both("[%5d|%-5d|%05d|%+d|% d|%#x|%#o]", 42, 42, 42, 42, 42, 42u, 8u);
    both("[%*d|%-*d|%*d|%.*f|%*.*f|%.*f]", 6, 1, 6, 2, -6, 3, 2, 3.14159, 9, 3, 2.5, -1, 1.5);
    both("%f %.2f %2.0f %g %e %E %G %a %lf", 1.0 / 3, 2.345, 7.5, 1e-5, 12345.678, 0.5, 1e20, 1.0, 4.25);
    both("touch at %f, %f", 511.25f * 1.0, 383.999);
    both("[%s|%.3s|%10s|%-10s|%.*s]", "text", "longer", "right", "left", 2, "xyz");
    both("[%.3s]", unterminated);
    both("[%s|%.2s]", const_cast<const char*>(none), const_cast<const char*>(none));
    both("[%c|%5c|%-3c]", 'a', 'b', 'c');
    both("%p %p", static_cast<void*>(changed), static_cast<void*>(nullptr));
    both("%% 100%% %d%%", 5);
    both("%5.1f%% of %s", 99.5, "it");
    both("%1$d %1$d", 3);            // positional: formatted at once
    both("%Lf", 1.5L);               // a long double: the same
    both("%s", wide.c_str());        // too long to hold: the same
    both(longWidths.c_str(), 1, 2);  // held, and cut at the line's length
    both("no conversion at all");
    both("%s", "");
    both("%s then %s", changed, "after");  // the argument as it was when logged
    std::strcpy(changed, "AFTER!");
    engine::Log::setEchoToStderr(true);
    both("echoed %d", 1);  // a line taken at once keeps its place among the held ones
    engine::Log::setEchoToStderr(false);
    both("held %d", 2);
    auto lines = engine::Log::lines();
    engine::Log::setEchoToStderr(true);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    EXPECT_EQ(lines[expected.size() - 6].size(), engine::Log::kLineLength);
    EXPECT_EQ(engine::Log::lines(), lines);  // read twice, the same
}

// A format written into a buffer, logged, then rewritten in the same buffer with other conversions
// (some of the same length): each line is read by the text it had, not by the address it came from.
TEST(Log, AFormatRewrittenInPlaceIsReadByItsText) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    char format[32];
    std::vector<std::string> expected;
    auto both = [&](const char* text, auto... args) {
        std::strcpy(format, text);
        engine::log(format, args...);
        expected.push_back(printed(format, args...));
    };
    for (int round = 0; round < 2; ++round) {
        both("%d and %d", 1, 2);
        both("%s and %f", "one", 2.5);  // the same length, other kinds
        both("%d and %d", 3, 4);
        both("%d", 5);                   // shorter
        both("%d and %d%s", 6, 7, "!");  // longer, the same start
        both("%.*s|%c|%p", 2, "xyz", 'q', static_cast<void*>(format));
        both("no conversion");
        both("%1$d", 8);  // formatted at once
        both("%d", 9);
    }
    auto lines = engine::Log::lines();
    engine::Log::setEchoToStderr(true);
    EXPECT_EQ(lines, expected);
}
