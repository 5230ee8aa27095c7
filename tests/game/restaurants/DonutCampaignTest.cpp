// All 75 Donut stages played in order through the level map and its popups, from a store that has
// just reached the donut shop: map level 51, gift boxes 1 and 2 open, both tutorials still to do.

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "game/restaurants/donut/Donut.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/DonutPlayer.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Sanitizer.h"

namespace {

class DonutCampaignTest : public testsupport::HeadlessTest {
protected:
    // Offline, so that the title's web poster stays away.
    DonutCampaignTest() { options.online = false; }
};

TEST_F(DonutCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    game().setInt("WhichLevel", 51);
    game().setInt("LevelValue51", 1);
    game().setBool("isGiftOpen1", true);
    game().setBool("isGiftOpen2", true);
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().run(1);
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = game().elapsed();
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
        struct Buy {
            int from;
            const char* key;
            int value;
        };
        static constexpr Buy kBuys[] = {
            {3, "Donut_JuiceMachineValue", 2}, {4, "Donut_NoOfFrayer", 3},
            {5, "Donut_NoOfPlate", 3},         {6, "Donut_DonutNo", 2},
            {7, "Donut_NoOfGlassUpgade", 2},   {8, "Donut_BowlValue1", 2},
            {10, "Donut_BowlValue2", 2},       {11, "Donut_BowlValue3", 2},
            {11, "Donut_NoOfFrayer", 4},       {11, "Donut_NoOfPlate", 4},
            {11, "Donut_DonutNo", 3},          {12, "Donut_JuiceMachineValue", 3},
            {15, "Donut_NoOfGlassUpgade", 3},  {18, "Donut_SprinkleBoxValue", 2},
            {19, "Donut_BowlValue1", 3},       {20, "Donut_BowlValue2", 3},
            {21, "Donut_BowlValue3", 3},       {22, "Donut_SprinkleBoxValue", 3},
        };
        for (const Buy& buy : kBuys)
            if (LevelNumber >= buy.from && Settings().getIntegerForKey(buy.key) < buy.value)
                game().setInt(buy.key, buy.value);
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    int won = 0;
    for (const auto& o : campaign.outcomes) {
        won += o.won;
        if (!o.won) ADD_FAILURE() << "lost " << o.level << "/" << o.stage;
    }
    std::printf("Donut campaign: %d of %zu stages won, %.1f s wall, %.0f s game\n", won,
                campaign.outcomes.size(), wall, game().elapsed() - gameStart);
    EXPECT_EQ(won, stages);
}

}  // namespace
