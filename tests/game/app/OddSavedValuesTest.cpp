// Odd stored values: the ends of the int range, -1, 0 and one past each key's range, seeded into
// the saved keys the title, the level map and the popups read, then the game played through the
// headless host. Under the sanitizers any arithmetic on an unclamped read stops the run.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "game/app/GameState.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OddValues.h"
#include "tests/support/Probe.h"

namespace {

class OddSavedValuesTest : public testsupport::HeadlessTest {
protected:
    // Offline: the title's web poster stays away and the run needs no server.
    OddSavedValuesTest() { options.online = false; }

    // From the title to the map, then the map's buttons and popups.
    void play() {
        game().restart();
        game().run(8.5);
        game().tapSprite("play.png");
        game().run(2.5);
        // each button after closing whatever popup the map opened on its own (an odd "StoreDate"
        // brings the daily bonus, odd task keys their notices)
        // clang-format off
        for (const char* button : {"achievement_button.png", "selection_header_button.png", "purchase_button.png",
                                   "booster_reward_button.png", "video_ad_button.png", "BT_daily_bonus.png",
                                   "selection_button_1.png"}) {
            // clang-format on
            for (int i = 0; i < 3 && game().tapSprite("alert_close.png"); ++i)
                game().run(1);
            if (std::string(button) == "BT_daily_bonus.png") game().tapSprite("BT_menu.png");
            game().run(0.5);
            game().tapSprite(button);
            game().run(1);
        }
    }
};

TEST_F(OddSavedValuesTest, TheTaskListOfAKitchenLevelAtIntMin) {
    // the bonus taken today (the "StoreDate 10" on the 10th), so the task list can open
    testsupport::TakeTodaysBonus(game());
    game().setInt("Sandwich_SauceValue", INT_MIN);
    game().restart();
    game().run(8.5);
    ASSERT_TRUE(game().tapSprite("play.png"));
    game().run(2.5);
    ASSERT_TRUE(game().tapSprite("achievement_button.png"));
    game().run(1);
    EXPECT_EQ(AlertNo, static_cast<int>(AlertKind::Achievements));
    EXPECT_TRUE(game().isRunning());
}

TEST_F(OddSavedValuesTest, EveryKeyAtOneOddValue) {
    const std::vector<testsupport::OddKey> keys = testsupport::OddSavedKeys();
    for (const int value : {INT_MIN, INT_MAX, -1, 0}) {
        SCOPED_TRACE(value);
        for (const testsupport::OddKey& k : keys)
            game().setInt(k.key, value);
        play();
        EXPECT_TRUE(game().isRunning());
    }
}

TEST_F(OddSavedValuesTest, SeededMixesOfOddValues) {
    const std::vector<testsupport::OddKey> keys = testsupport::OddSavedKeys();
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 pick(seed);
        for (const testsupport::OddKey& k : keys) {
            const int odd[] = {INT_MIN, INT_MAX, -1, 0, k.pastRange};
            game().setInt(k.key, odd[pick() % std::size(odd)]);
        }
        play();
        EXPECT_TRUE(game().isRunning());
    }
}

}  // namespace
