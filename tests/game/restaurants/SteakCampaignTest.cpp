// All 75 Steak stages played in order through the level map and its popups, from the store the
// Burger run leaves.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/app/GameState.h"
#include "game/restaurants/steak/Steak.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/CampaignRun.h"
#include "tests/game/restaurants/player/SteakPlayer.h"
#include "tests/support/Sanitizer.h"

namespace {

class SteakCampaignTest : public player::CampaignTest {};

TEST_F(SteakCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    // The store the whole Burger run leaves: its 25 levels won, the steak house's gift box open and
    // its first level's first stage next.
    player::ReachRestaurant(game(), 26, 1);
    player::ShowMap(game());
    const player::RunClock clock(game());
    player::Campaign<Steak> campaign(
        game(), 2, [this](bool dustbin) { return std::make_unique<player::SteakPlayer>(game(), dustbin); });
    // A player takes the continue offer's free video when a stage falls short.
    campaign.watchVideos = true;
    // The kitchen the player buys on the way (player::kSteakPlan), on the Steak upgrade screen; what
    // the due steps cost beyond the coins held is topped up and printed.
    // Under the sanitizers the first levels only: the whole run is the release build's.
    const int stages = testsupport::kUnderSanitizer ? 9 : 75;
    player::KitchenPlan plan = player::RunPlan(game(), 2);
    const auto buyKitchen = [&] { plan.Shop(LevelNumber); };
    // A lost stage is played again from the map (three losses in a row end the run).
    const auto wins = [&] {
        int n = 0;
        for (const auto& o : campaign.outcomes)
            n += o.won;
        return n;
    };
    while (wins() < stages) {
        const size_t before = campaign.outcomes.size();
        campaign.Play(static_cast<int>(before) + stages - wins(), (stages - wins()) * 400.0, buyKitchen);
        const auto& o = campaign.outcomes;
        const bool stuck = o.size() >= 3 && !o.back().won && !o[o.size() - 2].won && !o[o.size() - 3].won &&
                           o.back().level == o[o.size() - 3].level && o.back().stage == o[o.size() - 3].stage;
        if (o.size() == before || stuck) break;
    }
    int won = 0, firstTry = 0, retries = 0;
    for (size_t i = 0; i < campaign.outcomes.size(); ++i) {
        const auto& o = campaign.outcomes[i];
        won += o.won;
        const bool retry = i > 0 && !campaign.outcomes[i - 1].won;
        retries += retry;
        firstTry += o.won && !retry;
        if (!o.won) std::printf("Steak %d/%d lost after %.0f s\n", o.level, o.stage, o.gameSeconds);
    }
    std::printf(
        "Steak campaign: %d of %d stages won (%d first try, %d retries, %d continues), %.1f s wall, "
        "%.0f s game; %s\n",
        won, stages, firstTry, retries, campaign.continues, clock.wall(), clock.game(),
        plan.Summary().c_str());
    if (won < stages) std::printf("the last stage reached %d of its target\n", DoneTargetValue);
    EXPECT_EQ(won, stages);
    player::ExpectNoPictureMadeInPlay(campaign.outcomes);
    ASSERT_FALSE(campaign.outcomes.empty());
    EXPECT_EQ(plan.Missing(campaign.outcomes.back().level), std::vector<std::string>{});
}

}  // namespace
