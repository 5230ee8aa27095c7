// Odd stored values: the ends of the int range, -1, 0 and one past each key's range, seeded into
// the saved keys the title, the level map and the popups read, then the game played through the
// headless host. Under the sanitizers any arithmetic on an unclamped read stops the run.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "game/app/GameConstants.h"
#include "game/app/Text.h"
#include "game/popups/pages/AchievementTask.h"
#include "tests/support/HeadlessTest.h"

namespace {

// A saved int key and the value just past its range.
struct OddKey {
    std::string key;
    int pastRange;
};

std::vector<OddKey> KeysTheGameReads() {
    std::vector<OddKey> keys = {
        {"TotalCoin", 1'000'000'001},
        {"TotalDiamond", 1'000'000'001},
        {"TotalLife", 6},
        {"WhichLevel", 146},
        {"NextClaimNo", 8},
        {"MistyLevelNo", 6},
        {"StoreHourForLife", 24},
        {"StoreMinForLife", 60},
        {"StoreSecForLife", 60},
        {"StoreHourForVideoAd", 24},
        {"StoreMinForVideoAd", 60},
        {"StoreSecForVideoAd", 60},
        {"StoreDate", 32},
        {"BonusStoreDate", 32},
        {"BonusStoreMonth", 12},
        {"BonusStoreYear", 8100},
        {"getPosterTurnIndex", 7},
        {"lastPosterWas", 7},
    };
    for (int g = 1; g <= kLevelCount; ++g) {
        keys.push_back({Format("LevelValue%d", g), 5});
        keys.push_back({Format("LevelStarValue%d", g), 4});
    }
    for (int d = 1; d <= kRestaurantCount; ++d)
        keys.push_back({Format("KeyValue%d", d), 36});
    for (int b = 1; b <= 3; ++b)
        keys.push_back({Format("BoosterNo%d", b), 1'000'000'001});
    for (int day = 1; day <= 7; ++day)
        keys.push_back({Format("DayClaimNo%d", day), 2});
    for (int n = 1; n <= kAchievementTaskCount; ++n) {
        const AchievementTask& task = FindAchievementTask(n);
        keys.push_back({task.key, task.rule == TaskRule::Count ? 1'000'000'001 : 5});
        keys.push_back({Format("TaskClaimCount%d", n), 4});
    }
    return keys;
}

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
        for (const char* button :
             {"achievement_button.png", "alert_close.png", "selection_header_button.png", "alert_close.png",
              "purchase_button.png", "alert_close.png", "booster_reward_button.png", "alert_close.png",
              "video_ad_button.png", "alert_close.png", "BT_menu.png", "BT_daily_bonus.png",
              "alert_close.png", "selection_button_1.png", "alert_close.png"}) {
            game().tapSprite(button);
            game().run(1);
        }
    }
};

TEST_F(OddSavedValuesTest, TheTaskListOfAKitchenLevelAtIntMin) {
    game().setInt("StoreDate", 10);
    game().setBool("isToadayBonus", true);
    game().setInt("Sandwich_SauceValue", INT_MIN);
    game().restart();
    game().run(8.5);
    ASSERT_TRUE(game().tapSprite("play.png"));
    game().run(2.5);
    ASSERT_TRUE(game().tapSprite("achievement_button.png"));
    game().run(1);
    EXPECT_TRUE(game().isRunning());
}

TEST_F(OddSavedValuesTest, EveryKeyAtOneOddValue) {
    const std::vector<OddKey> keys = KeysTheGameReads();
    for (const int value : {INT_MIN, INT_MAX, -1, 0}) {
        SCOPED_TRACE(value);
        for (const OddKey& k : keys)
            game().setInt(k.key, value);
        play();
        EXPECT_TRUE(game().isRunning());
    }
}

TEST_F(OddSavedValuesTest, SeededMixesOfOddValues) {
    const std::vector<OddKey> keys = KeysTheGameReads();
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 pick(seed);
        for (const OddKey& k : keys) {
            const int odd[] = {INT_MIN, INT_MAX, -1, 0, k.pastRange};
            game().setInt(k.key, odd[pick() % std::size(odd)]);
        }
        play();
        EXPECT_TRUE(game().isRunning());
    }
}

}  // namespace
