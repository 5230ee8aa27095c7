#include "engine/base/Log.h"

#include <gtest/gtest.h>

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
