// All 75 Donut stages played in order through the level map and its popups, from a store that has
// just reached the donut shop: map level 51, gift boxes 1 and 2 open, both tutorials still to do.

#include <memory>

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
    // The kitchen the player buys on the way (the test writes the levels it would have bought):
    // each step on the first level the upgrade screen recommends it, but the fourth plate and fryer
    // slot and the third donut bought on level 11 already (recommended from 14, 13 and 17): without
    // them the quick player misses likes on 11/1 (25 of 26) and coins on 11/3 (956 of 970).
    // Under the sanitizers levels 1 to 3 only, both tutorials among them: the whole run is the
    // release build's.
    const int stages = testsupport::kUnderSanitizer ? 9 : 75;
    campaign.Play(stages, stages * 400.0, [this] {
        static constexpr player::KitchenStep kBuys[] = {
            {3, {"Donut_JuiceMachineValue", 2}}, {4, {"Donut_NoOfFrayer", 3}},
            {5, {"Donut_NoOfPlate", 3}},         {6, {"Donut_DonutNo", 2}},
            {7, {"Donut_NoOfGlassUpgade", 2}},   {8, {"Donut_BowlValue1", 2}},
            {10, {"Donut_BowlValue2", 2}},       {11, {"Donut_BowlValue3", 2}},
            {11, {"Donut_NoOfFrayer", 4}},       {11, {"Donut_NoOfPlate", 4}},
            {11, {"Donut_DonutNo", 3}},          {12, {"Donut_JuiceMachineValue", 3}},
            {15, {"Donut_NoOfGlassUpgade", 3}},  {18, {"Donut_SprinkleBoxValue", 2}},
            {19, {"Donut_BowlValue1", 3}},       {20, {"Donut_BowlValue2", 3}},
            {21, {"Donut_BowlValue3", 3}},       {22, {"Donut_SprinkleBoxValue", 3}},
        };
        player::WriteKitchen(game(), kBuys, LevelNumber);
    });
    const int won = player::Won(campaign.outcomes);
    player::PrintRun("Donut", won, campaign.outcomes.size(), clock);
    EXPECT_EQ(won, stages);
}

}  // namespace
