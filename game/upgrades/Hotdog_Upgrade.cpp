#include "game/upgrades/Hotdog_Upgrade.h"

#include "engine/scene/Scene.h"
#include "game/upgrades/HotdogKitchen.h"

engine::Scene* Hotdog_Upgrade::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Hotdog_Upgrade* layer = Hotdog_Upgrade::create()) scene->addChild(layer);
    return scene;
}

Hotdog_Upgrade* Hotdog_Upgrade::create() {
    return engine::createAutoreleased<Hotdog_Upgrade>();
}

Hotdog_Upgrade::Hotdog_Upgrade() : UpgradeScreen(kHotdogKitchen) {}
