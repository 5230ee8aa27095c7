#pragma once
// The notice that all five lives are there, with one OK button.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class LifeFullPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* ConfirmButton = nullptr;
};
