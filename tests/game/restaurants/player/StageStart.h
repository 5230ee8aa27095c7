#pragma once
// How the benches start a stage they measure rather than the map and the shopping before it: a
// stage opened from its level-start page (the kitchen bought with testsupport::BuyWholeKitchen).

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "hosts/headless/HeadlessGame.h"

namespace player {

// The stage's level-start page opened over an empty scene and its play button tapped; returns once
// the stage has started (its goal note closed).
inline void StartFromLevelPage(headless::HeadlessGame& game, int restaurant, int level, int stage) {
    indexScene = 1;
    MainLevelNumber = restaurant;
    LevelNumber = level;
    SubLevelNumber = stage;
    Getno = ToGlobalLevel(restaurant, level);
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

}  // namespace player
