#pragma once
// The reward choice: a video for diamonds (left) or for coins (right), behind the 15-minute
// cool-down.

#include "game/popups/AlertPage.h"

class RewardChoicePage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;
};
