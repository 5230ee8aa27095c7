#pragma once
// The Burger kitchen's upgrade screen (restaurant 1): the shared upgrade screen with the Burger
// kitchen's nine items.

#include "game/upgrades/UpgradeScreen.h"

namespace engine {
class Scene;
}

class Burger_Upgrade : public UpgradeScreen {
public:
    static engine::Scene* createScene();
    static Burger_Upgrade* create();
    Burger_Upgrade();
    const char* getClassName() const override { return "Burger_Upgrade"; }
};
