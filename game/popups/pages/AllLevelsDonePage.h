#pragma once
// The end of the run: keep playing, or, after a confirmation, put every saved progress, wallet,
// task and kitchen key back to a new game's value and start over on a fresh level map.

#include "game/popups/AlertPage.h"

namespace engine {
class Skeleton;
class Sprite;
}  // namespace engine

class AllLevelsDonePage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    // Writes the new game's values and goes to a fresh level map.
    void ResetAction();

    engine::Skeleton* ResetChef = nullptr;
    engine::Sprite* ResetYesButton = nullptr;
    engine::Sprite* ResetNoButton = nullptr;
    engine::Sprite* ResetDim = nullptr;
    engine::Sprite* ResetConfirm = nullptr;
    engine::Sprite* ConfirmYesButton = nullptr;
    engine::Sprite* ConfirmNoButton = nullptr;

private:
    bool leaving_ = false;  // the scene is being replaced: a late second tap must not do it again
};
