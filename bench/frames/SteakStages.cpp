// A whole Steak stage: level 25 stage 1 (35 customers and 12 more, 115 s) with a full kitchen, the
// player tapping the tray, the cooked steaks, the plates and the glasses twice a second.

#include "bench/frames/FrameRun.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/restaurants/steak/Steak.h"
#include "tests/support/Probe.h"

namespace {

using framebench::FrameRun;
using framebench::FrameStage;

void onSteakStage(headless::HeadlessGame& game) {
    game.setBool("isToadayBonus", true);
    game.setInt("StoreDate", game.director()->getClock()->localTime().day);
    game.setBool("isHintDone1", true);
    game.setBool("isLimeHintDone", true);
    for (const char* key : {"Steak_NoOfPlate", "Steak_NoOfFrayer", "Steak_NoOfDecoration"})
        game.setInt(key, 4);
    game.setInt("Steak_JuiceMachineValue", 3);
    game.run(1);
    MainLevelNumber = 2;
    LevelNumber = 25;
    SubLevelNumber = 1;
    game.director()->replaceScene(Steak::createScene());
    game.run(6);  // the goal note closes, the stage starts
}

void tapNode(headless::HeadlessGame& game, const engine::Node* node) {
    const engine::Vec2 at = testsupport::CentreOf(node);
    game.tap(at.x, at.y);
}

// One round of the player's taps on the kitchen as it stands.
void serveRound(headless::HeadlessGame& game) {
    Steak* s = testsupport::RunningLayer<Steak>();
    if (!s) return;
    tapNode(game, s->SteakBox);
    for (int g = 1; g <= s->NoOfFrayer; ++g)
        if (s->GrillSteaks[g]->isVisible() && s->GrillSteaks[g]->getName() != "TikkiNotCooked")
            tapNode(game, s->GrillSteaks[g]);
    for (int p = 1; p <= s->NoOfPlate; ++p)
        if (s->Plates[p]->isVisible()) tapNode(game, s->Plates[p]);
    for (int g = 1; g <= s->Drinks.Count(); ++g)
        if (s->Drinks.Glass[g]->isVisible()) tapNode(game, s->Drinks.Glass[g]);
}

const FrameStage kSteakStage{"SteakStage25_1", onSteakStage, [](FrameRun& run) {
                                 for (int round = 0; round < 230; ++round) {
                                     run.frame([&run] { serveRound(run.game()); });
                                     run.frames(29);
                                 }
                                 run.require(TotalLocalCoin > 0, "a stage that served its customers");
                             }};

}  // namespace
