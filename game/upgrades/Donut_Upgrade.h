#pragma once
// The Donut kitchen's upgrade screen (restaurant 3): the shared upgrade screen with the Donut
// kitchen's nine items.

#include "game/upgrades/UpgradeScreen.h"

class Donut_Upgrade : public UpgradeScreen {
public:
    static engine::Scene* createScene();
    static Donut_Upgrade* create();
    Donut_Upgrade();
    const char* getClassName() const override { return "Donut_Upgrade"; }
};
