// The random-input net in every CI run: a few fixed seeds over the title, the map, every popup and
// whatever scene a tap reaches, under the sanitizers too. The soak of hundreds of seeds is
// bench/random_soak.cpp. A failing seed prints the script that replays it.

#include <gtest/gtest.h>

#include "tests/support/RandomPlayer.h"

namespace {

TEST(RandomInput, FixedSeedsPlayWithoutAFault) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        testsupport::RandomRun run;
        run.seed = seed;
        run.actions = 60;
        const testsupport::RandomRunResult result = testsupport::PlayRandomRun(run);
        EXPECT_TRUE(result.passed) << "seed " << seed << ": " << result.failure << "\n" << result.script;
    }
}

}  // namespace
