#include "game/upgrades/Burger_Upgrade.h"

#include "engine/scene/Scene.h"
#include "game/upgrades/BurgerKitchen.h"

engine::Scene* Burger_Upgrade::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Burger_Upgrade* layer = Burger_Upgrade::create()) scene->addChild(layer);
    return scene;
}

Burger_Upgrade* Burger_Upgrade::create() {
    return engine::createAutoreleased<Burger_Upgrade>();
}

Burger_Upgrade::Burger_Upgrade() : UpgradeScreen(kBurgerKitchen) {}
