// All 105 Hotdog stages played in order through the level map and its popups, from a store that
// has just reached the hot-dog stand: map level 76, gift boxes 1 to 3 open, its three tutorials
// still to do.

#include <memory>
#include <string>
#include <vector>

#include "game/restaurants/hotdog/Hotdog.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/CampaignRun.h"
#include "tests/game/restaurants/player/HotdogPlayer.h"
#include "tests/game/restaurants/player/Shop.h"
#include "tests/support/Sanitizer.h"

namespace {

class HotdogCampaignTest : public player::CampaignTest {};

TEST_F(HotdogCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    player::ReachRestaurant(game(), 76, 3);
    player::ShowMap(game());
    const player::RunClock clock(game());
    player::Campaign<Hotdog> campaign(
        game(), 4, [this](bool dustbin) { return std::make_unique<player::HotdogPlayer>(game(), dustbin); });
    // The kitchen the quick player buys on the way (player::kHotdogPlan), on the Hotdog upgrade
    // screen with the coins it earned. It shops whenever the level-start popup is up and the coins
    // pay for the next wanted step.
    player::KitchenPlan plan = player::RunPlan(game(), 4);
    // Under the sanitizers levels 1 to 4 only, two tutorials among them: the whole run is the
    // release build's.
    const int stages = testsupport::kUnderSanitizer ? 12 : 105;
    campaign.Play(stages, stages * 400.0, [&] {
        // The store starts with a fresh game's few coins, so the first stages earn too little for
        // the steps due (the quick player holds about 400 of the 8,400 coins due at level 4, and
        // falls short now and then up to level 25; from there its coins pay for the rest): what
        // the due steps cost beyond the coins held is added to its coins, never to the kitchen,
        // and the run prints the total.
        plan.Shop(LevelNumber);
    });
    const int won = player::Won(campaign.outcomes);
    player::PrintRun("Hotdog", won, campaign.outcomes.size(), clock,
                     "; " + plan.Summary() + ", " + std::to_string(campaign.continues) + " offers taken");
    EXPECT_EQ(won, stages);
    // everything due by the last level played was bought on the screen
    ASSERT_FALSE(campaign.outcomes.empty());
    EXPECT_EQ(plan.Missing(campaign.outcomes.back().level), std::vector<std::string>{});
}

}  // namespace
