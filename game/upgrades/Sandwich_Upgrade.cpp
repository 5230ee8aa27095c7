#include "game/upgrades/Sandwich_Upgrade.h"

#include "engine/scene/Scene.h"
#include "game/upgrades/SandwichKitchen.h"

engine::Scene* Sandwich_Upgrade::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Sandwich_Upgrade* layer = Sandwich_Upgrade::create()) scene->addChild(layer);
    return scene;
}

Sandwich_Upgrade* Sandwich_Upgrade::create() {
    return engine::createAutoreleased<Sandwich_Upgrade>();
}

Sandwich_Upgrade::Sandwich_Upgrade() : UpgradeScreen(kSandwichKitchen) {}
