/*
 * Binds the shared upgrade screen to kBurgerKitchen by handing that table to the UpgradeScreen
 * base at construction.
 */
#include "game/upgrades/Burger_Upgrade.h"

#include "game/app/ScreenKit.h"
#include "game/upgrades/BurgerKitchen.h"

engine::Scene* Burger_Upgrade::createScene() {
    return SceneWithScreen<Burger_Upgrade>();
}

Burger_Upgrade* Burger_Upgrade::create() {
    return engine::createAutoreleased<Burger_Upgrade>();
}

Burger_Upgrade::Burger_Upgrade() : UpgradeScreen(kBurgerKitchen) {}
