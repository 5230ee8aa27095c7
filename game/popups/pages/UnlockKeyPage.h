#pragma once
// A gift box tapped without enough keys: the keys owned against the keys it needs, and the way to
// a level still open.

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UnlockKeyPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* FindJobButton = nullptr;
    engine::Label* KeysOwnedLabel = nullptr;
    engine::Label* KeysNeededLabel = nullptr;
};
