// A whole Hotdog stage: level 35 stage 3 (34 customers and 12 more, 90 s) with a full kitchen, the
// player tapping the trays, the cooked sausages, both bowls, the plates, the tea cups, the fries
// fryer and its boxes twice a second.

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

void onHotdogStage(headless::HeadlessGame& game) {
    game.setBool("isToadayBonus", true);
    game.setInt("StoreDate", game.director()->getClock()->localTime().day);
    for (const char* key : {"isHintDone3", "isMayonnaiseHintDone", "isFriesHintDone"})
        game.setBool(key, true);
    for (const char* key : {"Hotdog_NoOfPlate", "Hotdog_NoOfFrayer"})
        game.setInt(key, 4);
    for (const char* key : {"Hotdog_JuiceMachineValue", "Hotdog_FriesBoxNo", "Hotdog_FriesBoxValue"})
        game.setInt(key, 3);
    game.setInt("Hotdog_NoOfDecoration", 2);
    game.run(1);
    MainLevelNumber = 4;
    LevelNumber = 35;
    SubLevelNumber = 3;
    game.director()->replaceScene(Hotdog::createScene());
    game.run(6);  // the goal note closes, the stage starts
}

void tapNode(headless::HeadlessGame& game, const engine::Node* node) {
    const engine::Vec2 at = testsupport::CentreOf(node);
    game.tap(at.x, at.y);
}

// One round of the player's taps on the kitchen as it stands.
void serveRound(headless::HeadlessGame& game, int round) {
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

const FrameStage kHotdogStage{"HotdogStage35_3", onHotdogStage, [](FrameRun& run) {
                                  for (int round = 0; round < 180; ++round) {
                                      run.frame([&run, round] { serveRound(run.game(), round); });
                                      run.frames(29);
                                  }
                                  run.require(TotalLocalCoin > 0, "a stage that served its customers");
                              }};

}  // namespace
