#pragma once
// The Steak kitchen's upgrade screen (restaurant 2): the shared upgrade screen with the Steak
// kitchen's nine items.

#include "game/upgrades/UpgradeScreen.h"

class Steak_Upgrade : public UpgradeScreen {
public:
    static engine::Scene* createScene();
    static Steak_Upgrade* create();
    Steak_Upgrade();
    const char* getClassName() const override { return "Steak_Upgrade"; }
};
