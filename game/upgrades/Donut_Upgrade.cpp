/*
 * Passes kDonutKitchen to the UpgradeScreen base, so items, prices and unlocks come from the
 * table, not from code here.
 */
#include "game/upgrades/Donut_Upgrade.h"

#include "game/app/ScreenKit.h"
#include "game/upgrades/DonutKitchen.h"

engine::Scene* Donut_Upgrade::createScene() {
    return SceneWithScreen<Donut_Upgrade>();
}

Donut_Upgrade* Donut_Upgrade::create() {
    return engine::createAutoreleased<Donut_Upgrade>();
}

Donut_Upgrade::Donut_Upgrade() : UpgradeScreen(kDonutKitchen) {}
