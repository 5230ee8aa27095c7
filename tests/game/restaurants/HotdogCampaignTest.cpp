// All 105 Hotdog stages played in order through the level map and its popups, from a store that
// has just reached the hot-dog stand: map level 76, gift boxes 1 to 3 open, its three tutorials
// still to do.

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/HotdogPlayer.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Sanitizer.h"

namespace {

class HotdogCampaignTest : public testsupport::HeadlessTest {
protected:
    // Offline, so that the title's web poster stays away.
    HotdogCampaignTest() { options.online = false; }
};

TEST_F(HotdogCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    game().setInt("WhichLevel", 76);
    game().setInt("LevelValue76", 1);
    for (int box = 1; box <= 3; ++box)
        game().setBool(("isGiftOpen" + std::to_string(box)).c_str(), true);
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().run(1);
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = game().elapsed();
    player::Campaign<Hotdog> campaign(
        game(), 4, [this](bool dustbin) { return std::make_unique<player::HotdogPlayer>(game(), dustbin); });
    // The kitchen the player buys on the way (the test writes the levels it would have bought):
    // each step on the level from which the upgrade screen recommends it.
    // Under the sanitizers levels 1 to 4 only, two tutorials among them: the whole run is the
    // release build's.
    const int stages = testsupport::kUnderSanitizer ? 12 : 105;
    campaign.Play(stages, stages * 400.0, [this] {
        struct Buy {
            int from;
            const char* key;
            int value;
        };
        static constexpr Buy kBuys[] = {
            {2, "Hotdog_JuiceMachineValue", 2}, {3, "Hotdog_TikkiValue", 2},
            {4, "Hotdog_NoOfPlate", 3},         {4, "Hotdog_NoOfFrayer", 3},
            {7, "Hotdog_HotdogNo", 2},          {9, "Hotdog_NoOfGlassUpgade", 2},
            {11, "Hotdog_MayonnaiseValue", 2},  {15, "Hotdog_JuiceMachineValue", 3},
            {17, "Hotdog_LettuceValue", 2},     {19, "Hotdog_FriesBoxNo", 2},
            {21, "Hotdog_FriesBoxValue", 2},    {22, "Hotdog_NoOfPlate", 4},
            {22, "Hotdog_NoOfFrayer", 4},       {23, "Hotdog_NoOfGlassUpgade", 3},
            {24, "Hotdog_HotdogNo", 3},         {25, "Hotdog_TikkiValue", 3},
            {26, "Hotdog_FriesBoxNo", 3},       {28, "Hotdog_MayonnaiseValue", 3},
            {31, "Hotdog_FriesBoxValue", 3},    {32, "Hotdog_LettuceValue", 3},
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
    std::printf("Hotdog campaign: %d of %zu stages won, %.1f s wall, %.0f s game\n", won,
                campaign.outcomes.size(), wall, game().elapsed() - gameStart);
    EXPECT_EQ(won, stages);
}

}  // namespace
