#pragma once
// The lives page: the countdown to the next free life with its filling heart, a life for a video
// and a full refill of lives for 100 diamonds.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class LifeRefillPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* LifeDiamondButton = nullptr;
};
