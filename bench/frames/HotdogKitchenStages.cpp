// Hotdog stages at play with the whole kitchen: level 11 stage 3, the player putting buns down,
// frying, plating, topping and serving hot dogs and tea for a minute; and the whole of level 35
// stage 3 (34 customers and 12 more, 90 s) with the fries station too, the player tapping every
// station twice a second.

#include "bench/frames/FrameRun.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "tests/support/Probe.h"

namespace {

using framebench::FrameRun;
using framebench::FrameStage;

// A stage opened straight from its scene, the tutorials done, until its goal note has closed.
void enterStage(headless::HeadlessGame& game, int level, int stage) {
    game.setBool("isToadayBonus", true);
    game.setInt("StoreDate", game.director()->getClock()->localTime().day);
    for (const char* hint : {"isHintDone3", "isMayonnaiseHintDone", "isFriesHintDone"})
        game.setBool(hint, true);
    game.setInt("Hotdog_NoOfPlate", 4);
    game.setInt("Hotdog_NoOfFrayer", 4);
    game.setInt("Hotdog_JuiceMachineValue", 3);
    game.setInt("Hotdog_NoOfDecoration", 2);
    game.setInt("Hotdog_FriesBoxNo", 3);
    game.setInt("Hotdog_FriesBoxValue", 3);
    game.run(1);
    MainLevelNumber = 4;
    LevelNumber = level;
    SubLevelNumber = stage;
    game.director()->replaceScene(Hotdog::createScene());
    game.run(6);
}

void tapIfShowing(FrameRun& run, const char* picture) {
    if (run.showing(picture)) run.tapSprite(picture);
}

void tapNode(headless::HeadlessGame& game, const engine::Node* node) {
    const engine::Vec2 at = testsupport::CentreOf(node);
    game.tap(at.x, at.y);
}

// One round of taps on every station of the kitchen as it stands.
void tapRound(headless::HeadlessGame& game, int round) {
    Hotdog* h = testsupport::RunningLayer<Hotdog>();
    if (!h) return;
    tapNode(game, h->BunTray);
    tapNode(game, h->SausageTray);
    for (int k = 1; k <= h->NoOfFrayer; ++k)
        if (h->FryerSausages[k]->isVisible() && h->FryerSausages[k]->getName() != "TikkiNotCooked")
            tapNode(game, h->FryerSausages[k]);
    tapNode(game, h->DecorationBowls[1 + round % 2]);
    for (int p = 1; p <= h->NoOfPlate; ++p)
        if (h->BunSlots[p]->isVisible()) tapNode(game, h->BunSlots[p]);
    for (int c = 1; c <= h->JuiceMachineValue; ++c)
        if (h->Glasses[c]->isVisible()) tapNode(game, h->Glasses[c]);
    tapNode(game, h->FriesFryer);
    for (int b = 1; b <= h->FriesBoxNo; ++b)
        if (h->FriesBoxes[b]->isVisible()) tapNode(game, h->FriesBoxes[b]);
}

const FrameStage kHotdogStage{
    "HotdogStage", [](headless::HeadlessGame& game) { enterStage(game, 11, 3); },
    [](FrameRun& run) {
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

const FrameStage kHotdogFriesStage{"HotdogStage35_3",
                                   [](headless::HeadlessGame& game) { enterStage(game, 35, 3); },
                                   [](FrameRun& run) {
                                       for (int round = 0; round < 180; ++round) {
                                           run.frame([&run, round] { tapRound(run.game(), round); });
                                           run.frames(29);
                                       }
                                       run.require(TotalLocalCoin > 0, "a stage that served its customers");
                                   }};

}  // namespace
