#pragma once
// What the frame bench makes of its timings, apart from how it takes them: the CPU clock's own cost,
// and a stage's figures against their budgets.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace framebench {

constexpr double kMaxWorstMs = 0.1;
constexpr double kMaxSteadyP99Ms = 0.05;

// The clock's cost from many timings of nothing: their tenth percentile. It is near the least, yet a
// clock that now and then reads no time passed cannot take it to nothing.
inline int64_t ClockCost(std::vector<int64_t> timings) {
    if (timings.empty()) return 0;
    const auto at = timings.begin() + static_cast<std::ptrdiff_t>(timings.size() / 10);
    std::nth_element(timings.begin(), at, timings.end());
    return *at;
}

// A stage's figures, its frames' times taken as their least CPU over the replays.
struct StageFigures {
    std::string name;
    double speed = 0, leastCpuSpeed = 0, minSpeed = 0, worstLeast = 0, p99Least = 0, replayedP99 = 0,
           playedP99 = 0, buildMax = 0, firstShowMax = 0, meanLeast = 0;
    size_t steadyFrames = 0, buildFrames = 0, firstShowFrames = 0;
    size_t worstFrame = 0, worstTaps = 0;  // where the worst frame of play stands, and its taps
    bool won = true, same = true;

    bool fast() const { return leastCpuSpeed >= minSpeed; }
    // Printed, never judged: the mean frame is about as long as a read of the CPU clock, so the
    // ratio says more of the clock than of the frame.
    double worstToMean() const { return meanLeast > 0 ? worstLeast / meanLeast : 0; }
    bool meetsBudgets() const {
        return fast() && worstLeast <= kMaxWorstMs && p99Least <= kMaxSteadyP99Ms && firstShowFrames == 0 &&
               won && same;
    }
};

}  // namespace framebench
