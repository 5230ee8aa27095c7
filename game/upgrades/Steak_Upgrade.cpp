/*
 * Runs the shared UpgradeScreen on kSteakKitchen: the constructor passes the table, and both
 * factories go through that default constructor.
 */
#include "game/upgrades/Steak_Upgrade.h"

#include "game/app/ScreenKit.h"
#include "game/upgrades/SteakKitchen.h"

engine::Scene* Steak_Upgrade::createScene() {
    return SceneWithScreen<Steak_Upgrade>();
}

Steak_Upgrade* Steak_Upgrade::create() {
    return engine::createAutoreleased<Steak_Upgrade>();
}

Steak_Upgrade::Steak_Upgrade() : UpgradeScreen(kSteakKitchen) {}
