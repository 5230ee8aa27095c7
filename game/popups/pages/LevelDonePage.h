#pragma once
// The level-done page: the chef, the stage's diamonds and coins, the key of a key stage, the
// double-coin booster and video, the mystery box after five won stages in a row, and the way
// back to the level map.

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LevelDonePage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;
    // Brings up the mystery box with a free booster.
    void AddMistoryAlert(AllAlert& alert);

    engine::Sprite* ContinueButton = nullptr;
    engine::Label* StageDiamondLabel = nullptr;
    engine::Sprite* MysteryBooster = nullptr;

private:
    bool leaving_ = false;  // the map is on its way: a quick second tap must not replace it again
};
