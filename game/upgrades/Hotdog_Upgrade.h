#pragma once
// The Hotdog kitchen's upgrade screen (restaurant 4): the shared upgrade screen with the Hotdog
// kitchen's ten items.

#include "game/upgrades/UpgradeScreen.h"

namespace engine {
class Scene;
}

class Hotdog_Upgrade : public UpgradeScreen {
public:
    static engine::Scene* createScene();
    static Hotdog_Upgrade* create();
    Hotdog_Upgrade();
    const char* getClassName() const override { return "Hotdog_Upgrade"; }
};
