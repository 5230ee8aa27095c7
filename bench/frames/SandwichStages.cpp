// The Sandwich's biggest stage, level 35 stage 3 (35 customers and 12 more, 125 s), with every
// station built at its top level: entered from its level-start page, then played by taps on the
// stations a second apart (bread, grill, plates, sauce and egg, cups, mix, bowls, toppings), no
// player reading the scene; and played to its end by the scripted player, whose look at the
// scene stays out of the timed frames, so that all 47 customers come.

#include "bench/frames/FrameRun.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "tests/game/restaurants/player/SandwichPlayer.h"

namespace {

using framebench::FrameRun;
using framebench::FrameStage;

void onStage35_3(headless::HeadlessGame& game) {
    game.run(1);
    for (const char* key : {"Sandwich_NoOfPlate", "Sandwich_NoOfFrayer", "Sandwich_JuiceMachineValue",
                            "Sandwich_NoOfGlassUpgade", "Sandwich_SandwichNo", "Sandwich_SauceValue",
                            "Sandwich_EggValue", "Sandwich_IceCreamMachineNo", "Sandwich_IceCreamValue",
                            "Sandwich_IceCreamBowlValue", "Sandwich_ChocolateValue", "Sandwich_FruitValue"})
        game.setInt(key, 3);
    game.setInt("Sandwich_NoOfDecoration", 2);
    game.setInt("Sandwich_IceCreamNoOfDecoration", 2);
    for (const char* key : {"isHintDone4", "isICHintDone", "isSauceHintDone"})
        game.setBool(key, true);
    indexScene = 1;
    MainLevelNumber = 5;
    LevelNumber = 35;
    SubLevelNumber = 3;
    Getno = 145;
    isOneTime = false;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(scene);
    game.step();
    OpenPopup(scene, AlertKind::LevelStart);
    game.run(1);
    game.tapSprite("alert_start_button3.png");
    while (!isOneTime)
        game.step();
}

// Design points of the stations at the top kitchen level.
constexpr float kStations[][2] = {
    {736, 88},                           // bread
    {893, 229}, {858, 309}, {825, 377},  // grill slots
    {584, 208}, {579, 302}, {572, 394},  // plates
    {712, 232}, {695, 314},              // sauce, egg
    {438, 43},  {520, 43},  {603, 43},   // cups
    {121, 153},                          // mix
    {454, 227}, {460, 329}, {467, 423},  // bowls
    {329, 232}, {349, 325},              // chocolate, fruit
};

const FrameStage kSandwich35_3{"Sandwich35_3", onStage35_3, [](FrameRun& run) {
                                   for (int second = 0; second < 125 && !isLevelDone && !isLevelFail;
                                        ++second) {
                                       const float* at = kStations[second % std::size(kStations)];
                                       run.frame([&] { run.game().tap(at[0], at[1]); });
                                       run.frames(59);
                                   }
                               }};

const FrameStage kSandwich35_3Played{"Sandwich35_3Played", onStage35_3, [](FrameRun& run) {
                                         player::SandwichPlayer player(run.game(), false);
                                         for (int frame = 0; frame < 60 * 130 && !isLevelDone && !isLevelFail;
                                              ++frame) {
                                             if (frame % 6) {
                                                 run.frame();
                                                 continue;
                                             }
                                             player.decide();
                                             run.frame([&] {
                                                 for (const player::Box& b : player.planned())
                                                     run.game().tap(b.cx(), b.cy());
                                             });
                                         }
                                         run.require(isLevelDone, "the played stage's win");
                                     }};

}  // namespace
