#pragma once
// The free reward offer: one video for diamonds, or for coins after a coins choice, behind the
// 15-minute cool-down.

#include "game/popups/AlertPage.h"

class FreeRewardPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;
};
