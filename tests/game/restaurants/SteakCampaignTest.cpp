// All 75 Steak stages played in order through the level map and its popups, from the store the
// Burger run leaves.

#include <cstdio>
#include <memory>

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
    // The kitchen the player buys on the way, each step at the level where the upgrade screen's
    // badge first recommends it (the test writes the levels it would have bought).
    // Under the sanitizers the first levels only: the whole run is the release build's.
    const int stages = testsupport::kUnderSanitizer ? 9 : 75;
    const auto buyKitchen = [this] {
        static constexpr player::KitchenStep kBuys[] = {
            {3, {"Steak_JuiceMachineValue", 2}},  {4, {"Steak_NoOfFrayer", 3}},
            {6, {"Steak_NoOfPlate", 3}},          {7, {"Steak_SteakNo", 2}},
            {8, {"Steak_LimeValue", 2}},          {9, {"Steak_NoOfGlassUpgade", 2}},
            {10, {"Steak_CabbageValue", 2}},      {11, {"Steak_JuiceMachineValue", 3}},
            {12, {"Steak_NoOfFrayer", 4}},        {13, {"Steak_LimePestoValue", 2}},
            {15, {"Steak_NoOfPlate", 4}},         {15, {"Steak_NoOfGlassUpgade", 3}},
            {16, {"Steak_CabbagePestoValue", 2}}, {17, {"Steak_SteakNo", 3}},
            {18, {"Steak_LimeValue", 3}},         {19, {"Steak_CabbageValue", 3}},
            {20, {"Steak_LimePestoValue", 3}},    {21, {"Steak_CabbagePestoValue", 3}},
        };
        player::WriteKitchen(game(), kBuys, LevelNumber);
    };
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
        "%.0f s game\n",
        won, stages, firstTry, retries, campaign.continues, clock.wall(), clock.game());
    if (won < stages) std::printf("the last stage reached %d of its target\n", DoneTargetValue);
    EXPECT_EQ(won, stages);
    player::ExpectNoPictureMadeInPlay(campaign.outcomes);
}

}  // namespace
