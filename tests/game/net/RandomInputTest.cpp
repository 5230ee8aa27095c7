// The random-input net in every CI run: a few fixed seeds over the title, the map, every popup and
// whatever scene a tap reaches, under the sanitizers too. The soak of hundreds of seeds is
// bench/random_soak.cpp. A failing seed prints the script that replays it.

#include <gtest/gtest.h>

#include "tests/support/OddValues.h"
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

// The same net over a store whose int keys hold the ends of their range, -1, 0 or one past it.
TEST(RandomInput, FixedSeedsOverOddStoredValuesPlayWithoutAFault) {
    for (uint64_t seed : {11u, 12u, 13u, 14u}) {
        testsupport::RandomRun run;
        run.seed = seed;
        run.actions = 60;
        run.modes.push_back(testsupport::SeedOddValues);
        const testsupport::RandomRunResult result = testsupport::PlayRandomRun(run);
        EXPECT_TRUE(result.passed) << "seed " << seed << ": " << result.failure << "\n" << result.script;
        EXPECT_NE(result.script.find("set int Burger_NoOfPlate "), std::string::npos) << "kitchens are seeded too";
    }
}

}  // namespace
