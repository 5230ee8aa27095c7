// All 105 Sandwich stages (levels 111 to 145) played in order through the level map and its
// popups, from a store in which the first four restaurants are finished.

#include <memory>
#include <string>

#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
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
        Wallet::Reload();
    }

    // The coins the player brings from the first four restaurants (the Burger run alone earns some
    // 100 000): with these and what its stages pay, player::kSandwichPlan is bought by level 29.
    static constexpr int kCoinsBrought = 40000;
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
    // The kitchen bought on the upgrade screen in the plan's order as the coins held allow.
    player::KitchenPlan plan = player::RunPlan(game(), 5);
    campaign.Play(stages, stages * 400.0, [&] { plan.Shop(LevelNumber); });
    const int won = player::Won(campaign.outcomes);
    player::PrintRun("Sandwich", won, campaign.outcomes.size(), clock, "; " + plan.Summary());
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
