#pragma once
// The random-input net: a seeded player over the headless game (taps on visible sprites and at random
// points, drags, back keys, runs of 0.1-5 s, background and foreground, restarts, clock jumps of a day,
// online and offline, the host's entry points). Whatever scene is reachable gets played, so a new
// restaurant or upgrade screen is in the net as soon as a tap leads to it. Each run plays in a child
// process, so a crash or a sanitizer abort is a result with the script that led to it, replayable
// with `game-headless --offline --now EPOCH --seed SEED script`.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

struct RandomRun {
    uint64_t seed = 1;
    int actions = 60;          // inputs played after the launch
    int64_t now = 1767225600;  // local clock at the start (2026-01-01)
    int timeoutSeconds = 120;  // a run that takes longer counts as a hang
    // Online with a loopback copy of the maker's web service (documents and pictures), so the poster,
    // the more-games list and the badge are in the net too. Its answers come in real time, so such a
    // script replays the inputs but not always the frames the answers come in.
    bool web = false;
    // Extra ways to start a run, each adding script lines played right after the launch (e.g. odd stored
    // values: "set int TotalLife -3", then "restart" so the launch reads them).
    std::vector<std::function<void(std::mt19937_64& random, std::vector<std::string>& lines)>> modes;
};

struct RandomRunResult {
    bool passed = false;
    std::string failure;  // how the child ended, when it did not pass
    std::string script;   // every line played, with the command line that replays it
};

RandomRunResult PlayRandomRun(const RandomRun& run);

}  // namespace testsupport
