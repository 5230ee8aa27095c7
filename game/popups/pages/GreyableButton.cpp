/*
 * Keeps the on or off state in the sprite's own opacity, so no separate flag has to follow it.
 */
#include "game/popups/pages/GreyableButton.h"

#include "engine/scene/Sprite.h"
#include "game/popups/AlertButtons.h"

bool IsEnabledHit(const engine::Sprite* button, engine::Vec2 point) {
    return IsIdleHit(button, point) && button->getOpacity() == 255;
}

void GreyButton(engine::Sprite* button, const char* picture) {
    button->setTexture(picture);
    button->setOpacity(254);
}
