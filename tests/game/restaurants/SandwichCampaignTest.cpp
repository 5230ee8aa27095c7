// All 105 Sandwich stages (levels 111 to 145) played in order through the level map and its
// popups, from a store in which the first four restaurants are finished.

#include <memory>
#include <string>

#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/CampaignRun.h"
#include "tests/game/restaurants/player/SandwichPlayer.h"
#include "tests/support/Probe.h"
#include "tests/support/Sanitizer.h"

namespace {

class SandwichCampaignTest : public player::CampaignTest {
protected:
    // Levels 1 to 110 finished with three stars, every gift open with its keys, level 111 open.
    void firstFourRestaurantsDone() {
        for (int g = 1; g < kRestaurantLevels[5].first; ++g) {
            game().setInt("LevelValue" + std::to_string(g), 4);
            game().setInt("LevelStarValue" + std::to_string(g), 3);
        }
        for (int d = 1; d <= kGiftCount; ++d) {
            game().setBool("isGiftOpen" + std::to_string(d), true);
            game().setInt("KeyValue" + std::to_string(d), GiftKeysNeeded(d));
        }
        game().setInt("WhichLevel", kRestaurantLevels[5].first);
        game().setInt("LevelValue" + std::to_string(kRestaurantLevels[5].first), 1);
        game().setInt("TotalCoin", kCoinsBrought);
    }

    // What the player buys on the Sandwich upgrade screen before a stage, with the coins it has:
    // the items in this order, each once it is affordable and out from under its cloche. The
    // first-run kitchen pays too little for most coin stages (1/2's orders pay 120 of its 130), so
    // the coins go first to what the orders hold most: coffee and bread, then the toppings.
    void shop() {
        struct Buy {
            int opensAbove;  // "WhichLevel" above which the screen sells it
            const char* key;
            int value;
            int price;
        };
        static constexpr Buy kBuys[] = {
            // the coins of the dishes most ordered and a second plate, grill slot and cup
            {0, "Sandwich_NoOfGlassUpgade", 2, 3700},
            {0, "Sandwich_SandwichNo", 2, 4200},
            {0, "Sandwich_NoOfGlassUpgade", 3, 5200},
            {0, "Sandwich_SandwichNo", 3, 5700},
            {0, "Sandwich_NoOfPlate", 2, 4700},
            {0, "Sandwich_NoOfFrayer", 2, 4200},
            {0, "Sandwich_JuiceMachineValue", 2, 3700},
            // a second bowl once the freezer's cloche is off: ice cream is slow
            {113, "Sandwich_IceCreamMachineNo", 2, 4200},
            // the toppings' coins as they are sold
            {116, "Sandwich_SauceValue", 2, 4700},
            {116, "Sandwich_SauceValue", 3, 6200},
            {125, "Sandwich_EggValue", 2, 5700},
            {125, "Sandwich_EggValue", 3, 7200},
            {113, "Sandwich_IceCreamValue", 2, 4200},
            {113, "Sandwich_IceCreamBowlValue", 2, 4700},
            {120, "Sandwich_ChocolateValue", 2, 4700},
            {129, "Sandwich_FruitValue", 2, 5700},
            {113, "Sandwich_IceCreamValue", 3, 5700},
            {113, "Sandwich_IceCreamBowlValue", 3, 6200},
            {120, "Sandwich_ChocolateValue", 3, 6200},
            {129, "Sandwich_FruitValue", 3, 7200},
            // the whole kitchen for the last levels
            {130, "Sandwich_NoOfPlate", 3, 6200},
            {130, "Sandwich_NoOfFrayer", 3, 5700},
            {130, "Sandwich_JuiceMachineValue", 3, 5200},
            {130, "Sandwich_IceCreamMachineNo", 3, 5700},
        };
        const int which = Settings().getIntegerForKey("WhichLevel");
        for (const Buy& buy : kBuys) {
            if (which <= buy.opensAbove || Settings().getIntegerForKey(buy.key) != buy.value - 1) continue;
            if (Settings().getIntegerForKey("TotalCoin") - spent < buy.price) break;
            spent += buy.price;
            game().setInt(buy.key, buy.value);
        }
    }

    // The coins the player brings from the first four restaurants (the Burger run alone earns some
    // 100 000): with these and what its stages pay, the kitchen above is bought by level 29.
    static constexpr int kCoinsBrought = 40000;
    int spent = 0;
};

TEST_F(SandwichCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    firstFourRestaurantsDone();
    player::ShowMap(game());
    const player::RunClock clock(game());
    player::Campaign<Sandwich> campaign(game(), 5, [this](bool dustbin) {
        return std::make_unique<player::SandwichPlayer>(game(), dustbin);
    });
    // Under the sanitizers levels 1 to 7 only (their three tutorials): the whole run is the release
    // build's.
    const int stages = testsupport::kUnderSanitizer ? 21 : 105;
    campaign.Play(stages, stages * 400.0, [this] { shop(); });
    const int won = player::Won(campaign.outcomes);
    player::PrintRun("Sandwich", won, campaign.outcomes.size(), clock);
    EXPECT_EQ(won, stages);
    if (testsupport::kUnderSanitizer) return;
    // the last stage of the last level: its level-done page closed, the map greets the player with
    // the all-levels-done page
    for (int i = 0; i < 20 && !testsupport::RunningLayer<LevelSelect>(); ++i) {
        game().tapSprite("alert_mystery_box_button.png");
        game().run(0.5);
        game().tapSprite("alert_close.png");
        game().run(0.5);
    }
    game().run(2);
    EXPECT_TRUE(Settings().getBoolForKey("isAllLevelDone"));
    LevelSelect* map = testsupport::RunningLayer<LevelSelect>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(IsPopupOpen(map));
    EXPECT_EQ(AlertNo, static_cast<int>(AlertKind::AllLevelsDone));
}

}  // namespace
