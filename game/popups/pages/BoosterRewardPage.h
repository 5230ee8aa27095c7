#pragma once
// The way to the mystery box: one lit step per stage won in a row since the last box, a pointer
// over the next step, and a button that sends the player to the next unfinished level.

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BoosterRewardPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* StepButtons[6] = {};  // [1..5]
    engine::Label* StepLabels[6] = {};    // [1..5]
    engine::Sprite* StepPointer = nullptr;
    engine::Sprite* FindJobButton = nullptr;
};
