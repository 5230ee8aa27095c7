/*
 * Carries out the moves from one page to another by replacing the running scene through a
 * transition. Restaurants and upgrade screens are chosen by MainLevelNumber from two factory
 * tables, and ReplaceWith does the checks for both; the level map and the title have fixed
 * targets.
 */
#include "game/app/SceneExits.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "game/app/GameState.h"
#include "game/map/LevelSelect.h"
#include "game/restaurants/burger/Burger.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "game/restaurants/steak/Steak.h"
#include "game/title/MainScreen.h"
#include "game/upgrades/Burger_Upgrade.h"
#include "game/upgrades/Donut_Upgrade.h"
#include "game/upgrades/Hotdog_Upgrade.h"
#include "game/upgrades/Sandwich_Upgrade.h"
#include "game/upgrades/Steak_Upgrade.h"

namespace {

// [1..5] by restaurant; null until the scene is in the game.
constexpr SceneFactory kRestaurantScenes[6] = {
    nullptr,
    &Burger::createScene,
    &Steak::createScene,
    &Donut::createScene,
    &Hotdog::createScene,
    &Sandwich::createScene,
};
// Same indexing as above: slot 0 is null so that restaurant numbers can be used directly.
constexpr SceneFactory kUpgradeScenes[6] = {
    nullptr,
    Burger_Upgrade::createScene,
    Steak_Upgrade::createScene,
    Donut_Upgrade::createScene,
    Hotdog_Upgrade::createScene,
    Sandwich_Upgrade::createScene,
};

// Returns true once the replacement has been requested. On false nothing was replaced and the
// current page goes on running, so the caller must cope with staying.
bool ReplaceWith(const SceneFactory (&scenes)[6], const char* page, const char* what) {
    // Must precede the table access, since MainLevelNumber is a shared global and could index
    // outside the six entries.
    if (MainLevelNumber < 1 || MainLevelNumber > 5) {
        engine::log("%s: no restaurant %d", page, MainLevelNumber);
        return false;
    }
    if (!scenes[MainLevelNumber]) {
        engine::log("%s: restaurant %d has no %s yet", page, MainLevelNumber, what);
        return false;
    }
    // The factory is called here, so the new scene is built before the fade begins.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.25f, scenes[MainLevelNumber]()));
    return true;
}

}  // namespace

// Only looks up the factory and builds nothing; null means there is no scene to open, so test
// before calling it.
SceneFactory RestaurantScene(int restaurant) {
    return restaurant >= 1 && restaurant <= 5 ? kRestaurantScenes[restaurant] : nullptr;
}

SceneFactory UpgradeScene(int restaurant) {
    return restaurant >= 1 && restaurant <= 5 ? kUpgradeScenes[restaurant] : nullptr;
}

bool ReplaceWithRestaurant(const char* page) {
    return ReplaceWith(kRestaurantScenes, page, "scene");
}

bool ReplaceWithUpgradeScreen(const char* page) {
    return ReplaceWith(kUpgradeScenes, page, "upgrade screen");
}

// Needs no restaurant check, because the target does not depend on MainLevelNumber.
void ReplaceWithLevelMap(float fadeSeconds) {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(fadeSeconds, LevelSelect::createScene()));
}

void TurnPageToLevelMap() {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionPageTurn::create(0.5f, LevelSelect::createScene(), true));
}

void ReplaceWithTitle(float fadeSeconds) {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(fadeSeconds, MainScreen::createScene()));
}
