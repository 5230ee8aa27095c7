/*
 * Supplies kHotdogKitchen to the UpgradeScreen base when constructed; the two factories only build
 * the screen, alone or within a scene.
 */
#include "game/upgrades/Hotdog_Upgrade.h"

#include "engine/scene/Scene.h"
#include "game/app/ScreenKit.h"
#include "game/upgrades/HotdogKitchen.h"

engine::Scene* Hotdog_Upgrade::createScene() {
    return SceneWithScreen<Hotdog_Upgrade>();
}

Hotdog_Upgrade* Hotdog_Upgrade::create() {
    return engine::createAutoreleased<Hotdog_Upgrade>();
}

Hotdog_Upgrade::Hotdog_Upgrade() : UpgradeScreen(kHotdogKitchen) {}
