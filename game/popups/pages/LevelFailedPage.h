#pragma once
// The level-failed page: takes a life, shows the goal board with the broken conditions, and
// offers a retry of the stage or the restaurant's kitchen upgrades. The frame pauses the director
// behind it once it has popped in, so each button resumes the director first.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class LevelFailedPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* FailUpgradeButton = nullptr;
    engine::Sprite* RetryButton = nullptr;

private:
    bool leaving_ = false;
};
