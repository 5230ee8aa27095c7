#pragma once
// What a worker thread has finished, taken by the frame loop: the web client's answers and the
// picture decoder's pictures, each numbered by the order it was asked for.

#include <algorithm>
#include <cstdint>
#include <deque>

namespace engine {

// Takes out of `finished` those asked for before `deliverBefore` (0: all of them), in the order they
// were asked for; a frame so never takes what its own frame asked for once the host waits each frame.
template <class Result>
std::deque<Result> TakeFinished(std::deque<Result>& finished, uint64_t deliverBefore) {
    std::deque<Result> ready;
    if (deliverBefore == 0) {
        ready.swap(finished);
    } else {
        std::deque<Result> later;
        for (Result& result : finished)
            (result.id < deliverBefore ? ready : later).push_back(std::move(result));
        finished.swap(later);
    }
    // workers end their jobs in any order
    std::sort(ready.begin(), ready.end(), [](const Result& a, const Result& b) { return a.id < b.id; });
    return ready;
}

}  // namespace engine
