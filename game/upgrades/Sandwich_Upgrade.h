#pragma once
// The Sandwich kitchen's upgrade screen (restaurant 5): the shared upgrade screen with the Sandwich
// kitchen's twelve items.

#include "game/upgrades/UpgradeScreen.h"

namespace engine {
class Scene;
}

class Sandwich_Upgrade : public UpgradeScreen {
public:
    static engine::Scene* createScene();
    static Sandwich_Upgrade* create();
    Sandwich_Upgrade();
    const char* getClassName() const override { return "Sandwich_Upgrade"; }
};
