#pragma once
// The settings page: the sound switch, the music switch the layout keeps out of view, and sharing
// the game by mail.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class SettingsPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* ShareButton = nullptr;
    engine::Sprite* MusicSwitch = nullptr;
    engine::Sprite* EffectsSwitch = nullptr;
};
