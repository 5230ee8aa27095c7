#pragma once
// Asks for a rating; the button opens the game's page in the app store and the page stays.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class RateUsPage : public AlertPage {
public:
    static constexpr const char* kStoreLink = GAME_STORE_PAGE;  // a setting of the build

    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* RateButton = nullptr;
};
