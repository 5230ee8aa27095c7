#pragma once
// The pause page, built and used while the director is paused: resume the stage where it stood,
// or quit to the level map after a confirmation that costs a life.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class PausePage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* QuitButton = nullptr;
    engine::Sprite* ResumeButton = nullptr;
    // shown while the quit confirmation is open
    engine::Sprite* QuitDim = nullptr;
    engine::Sprite* QuitPanel = nullptr;
    engine::Sprite* QuitCloseButton = nullptr;
    engine::Sprite* ConfirmQuitButton = nullptr;

private:
    bool leaving_ = false;
};
