// The frame bench's figures: the clock's cost that it takes off every frame, and the budgets that
// judge a stage.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bench/frames/Figures.h"

using framebench::ClockCost;
using framebench::StageFigures;

// The expected costs fit a low percentile of the timings. In the spread case the 1000 sorted
// values run 10, 20, up to 10,000, and 1010 is the one at index 100, a tenth of the way up. Zeros
// in one reading of fifty, 400 of 20,000, end well below that point, where a minimum would give 0
// and a mean 980.
TEST(FrameFigures, TheClocksCostStandsWhenAFewReadingsSawNoTimePass) {
    struct Case {
        const char* what;
        std::vector<int64_t> timings;
        int64_t cost;
    };
    std::vector<int64_t> steady(20000, 1000), oneZero = steady, someZeros = steady, spread;
    oneZero[7] = 0;
    for (size_t i = 0; i < someZeros.size(); i += 50)
        someZeros[i] = 0;  // one in fifty
    for (int64_t ns = 1; ns <= 1000; ++ns)
        spread.push_back(ns * 10);
    for (const Case& c :
         {Case{"every timing alike", steady, 1000}, Case{"one reading of nothing", oneZero, 1000},
          Case{"one in fifty of nothing", someZeros, 1000}, Case{"spread from 10 to 10,000 ns", spread, 1010},
          Case{"no timings", {}, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClockCost(c.timings), c.cost);
    }
}

TEST(FrameFigures, AStageIsJudgedByItsBudgetsAndNotByItsWorstToMean) {
    // The fields not set here, such as won, same and firstShowFrames, keep their defaults, which
    // have to be passing values for this stage to pass.
    StageFigures met;
    met.minSpeed = 3000;
    met.leastCpuSpeed = 12000;
    met.worstLeast = 0.03;
    met.meanLeast = 0.001;  // the worst frame thirty times the mean
    met.p99Least = 0.01;
    EXPECT_TRUE(met.meetsBudgets());

    struct Case {
        const char* what;
        void (*breaks)(StageFigures&);
    };
    for (const Case& c :
         {Case{"too slow", [](StageFigures& s) { s.leastCpuSpeed = 2999; }},
          Case{"worst frame over 0.1 ms", [](StageFigures& s) { s.worstLeast = 0.11; }},
          Case{"steady p99 over 0.05 ms", [](StageFigures& s) { s.p99Least = 0.051; }},
          Case{"a frame of play first shows a picture", [](StageFigures& s) { s.firstShowFrames = 1; }},
          Case{"lost", [](StageFigures& s) { s.won = false; }},
          Case{"a replay differs", [](StageFigures& s) { s.same = false; }}}) {
        SCOPED_TRACE(c.what);
        // Each case spoils one field of a fresh copy, so a failure points at that one budget.
        StageFigures s = met;
        c.breaks(s);
        EXPECT_FALSE(s.meetsBudgets());
    }
}
