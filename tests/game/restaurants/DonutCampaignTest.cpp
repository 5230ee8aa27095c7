// All 75 Donut stages played in order through the level map and its popups, from a store that has
// just reached the donut shop: map level 51, gift boxes 1 and 2 open, both tutorials still to do.

#include <memory>
#include <string>
#include <vector>

#include "game/restaurants/donut/Donut.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/CampaignRun.h"
#include "tests/game/restaurants/player/DonutPlayer.h"
#include "tests/support/Sanitizer.h"

namespace {

class DonutCampaignTest : public player::CampaignTest {};

TEST_F(DonutCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    player::ReachRestaurant(game(), 51, 2);
    player::ShowMap(game());
    const player::RunClock clock(game());
    player::Campaign<Donut> campaign(
        game(), 3, [this](bool dustbin) { return std::make_unique<player::DonutPlayer>(game(), dustbin); });
    // The kitchen the player buys on the way (player::kDonutPlan), on the Donut upgrade screen: the
    // store brings few coins, so what the due steps cost beyond the coins held is topped up and
    // printed. Under the sanitizers levels 1 to 3 only, both tutorials among them: the whole run is the
    // release build's.
    const int stages = testsupport::kUnderSanitizer ? 9 : 75;
    player::KitchenPlan plan = player::RunPlan(game(), 3);
    campaign.Play(stages, stages * 400.0, [&] { plan.Shop(LevelNumber); });
    const int won = player::Won(campaign.outcomes);
    player::PrintRun("Donut", won, campaign.outcomes.size(), clock, "; " + plan.Summary());
    EXPECT_EQ(won, stages);
    ASSERT_FALSE(campaign.outcomes.empty());
    EXPECT_EQ(plan.Missing(campaign.outcomes.back().level), std::vector<std::string>{});
}

}  // namespace
