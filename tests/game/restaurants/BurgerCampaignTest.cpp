// All 75 Burger stages played in order from a fresh store through the level map and its popups.

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "game/restaurants/burger/Burger.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Sanitizer.h"

namespace {

class BurgerCampaignTest : public testsupport::HeadlessTest {
protected:
    // Offline, so that the title's web poster stays away.
    BurgerCampaignTest() { options.online = false; }
};

TEST_F(BurgerCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().run(1);
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = game().elapsed();
    player::Campaign<Burger> campaign(
        game(), 1, [this](bool dustbin) { return std::make_unique<player::BurgerPlayer>(game(), dustbin); });
    // The kitchen the player buys on the way with the coins it earns (the upgrade screens are not
    // in the game yet, so the test writes the levels it would have bought): the quick player needs
    // a third plate, pan and juice machine for the timed stages from level 4, second-level
    // ingredients for the coin goals from level 8, and the whole kitchen from level 20.
    // Under the sanitizers the first levels only: the whole run is the release build's.
    const int stages = testsupport::kUnderSanitizer ? 12 : 75;
    campaign.Play(stages, stages * 400.0, [this] {
        struct Buy {
            int from;
            const char* key;
            int value;
        };
        static constexpr Buy kBuys[] = {
            {4, "Burger_NoOfPlate", 3},         {4, "Burger_NoOfFrayer", 3},
            {4, "Burger_JuiceMachineValue", 2}, {8, "Burger_BurgerNo", 2},
            {8, "Burger_TikkiValue", 2},        {8, "Burger_TomatoValue", 2},
            {8, "Burger_LettuceValue", 2},      {8, "Burger_CheeseValue", 2},
            {8, "Burger_NoOfGlassUpgade", 2},   {20, "Burger_NoOfPlate", 4},
            {20, "Burger_NoOfFrayer", 4},       {20, "Burger_JuiceMachineValue", 3},
            {20, "Burger_BurgerNo", 3},         {20, "Burger_TikkiValue", 3},
            {20, "Burger_TomatoValue", 3},      {20, "Burger_LettuceValue", 3},
            {20, "Burger_CheeseValue", 3},      {20, "Burger_NoOfGlassUpgade", 3},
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
    std::printf("Burger campaign: %d of %zu stages won, %.1f s wall, %.0f s game\n", won,
                campaign.outcomes.size(), wall, game().elapsed() - gameStart);
    EXPECT_EQ(won, stages);
}

}  // namespace
