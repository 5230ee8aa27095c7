// A Hotdog stage at play: level 11 stage 3 with the whole kitchen, the player putting buns down,
// frying, plating, topping and serving hot dogs and tea for a minute.

#include "bench/frames/FrameRun.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "game/app/GameState.h"
#include "game/restaurants/hotdog/Hotdog.h"

namespace {

using framebench::FrameRun;
using framebench::FrameStage;

// The stage opened straight from its scene, the tutorials done, until its goal note has closed.
void onHotdogStage(headless::HeadlessGame& game) {
    game.setBool("isToadayBonus", true);
    game.setInt("StoreDate", game.director()->getClock()->localTime().day);
    for (const char* hint : {"isHintDone3", "isMayonnaiseHintDone", "isFriesHintDone"})
        game.setBool(hint, true);
    game.setInt("Hotdog_NoOfPlate", 4);
    game.setInt("Hotdog_NoOfFrayer", 4);
    game.setInt("Hotdog_JuiceMachineValue", 3);
    game.setInt("Hotdog_NoOfDecoration", 2);
    game.run(1);
    MainLevelNumber = 4;
    LevelNumber = 11;
    SubLevelNumber = 3;
    game.director()->replaceScene(Hotdog::createScene());
    game.run(6);
}

void tapIfShowing(FrameRun& run, const char* picture) {
    if (run.showing(picture)) run.tapSprite(picture);
}

const FrameStage kHotdogStage{
    "HotdogStage", onHotdogStage, [](FrameRun& run) {
        run.require(run.showing("hotdog_plate_bun_1.png"), "the hot-dog kitchen");
        for (int beat = 0; beat < 60; ++beat) {
            tapIfShowing(run, "hotdog_plate_bun_1.png");
            tapIfShowing(run, "hotdog_plate_sausage_1.png");
            run.seconds(0.25);
            tapIfShowing(run, "hotdog_fry_sausage_1_2.png");
            tapIfShowing(run, beat % 2 ? "hotdog_decorationplate_1_1.png" : "hotdog_decorationplate_2_1.png");
            run.seconds(0.25);
            tapIfShowing(run, "hotdog_bun_back.png");
            run.seconds(0.35);
            tapIfShowing(run, "hotdog_tea_cup_1.png");
            run.seconds(0.15);
        }
    }};

}  // namespace
