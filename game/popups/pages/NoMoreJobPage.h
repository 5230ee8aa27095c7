#pragma once
// The tapped level has all its stages won: the chef points the player to a level still open.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class NoMoreJobPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* FindJobButton = nullptr;
};
