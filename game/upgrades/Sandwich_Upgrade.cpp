/*
 * Binds kSandwichKitchen to the shared UpgradeScreen through the constructor, so the table alone
 * decides what is sold; createScene() wraps the screen for the director.
 */
#include "game/upgrades/Sandwich_Upgrade.h"

#include "engine/scene/Scene.h"
#include "game/app/ScreenKit.h"
#include "game/upgrades/SandwichKitchen.h"

engine::Scene* Sandwich_Upgrade::createScene() {
    return SceneWithScreen<Sandwich_Upgrade>();
}

Sandwich_Upgrade* Sandwich_Upgrade::create() {
    return engine::createAutoreleased<Sandwich_Upgrade>();
}

Sandwich_Upgrade::Sandwich_Upgrade() : UpgradeScreen(kSandwichKitchen) {}
