/*
 * Adds a button centred on the panel at the given height, and turns a hit on it into a request
 * left in isFindNewJob.
 */
#include "game/popups/pages/FindJobButton.h"

#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"

engine::Sprite* AddFindJobButton(AllAlert& alert, const char* picture, float y) {
    engine::Sprite* button = engine::Sprite::create(picture);
    button->setPosition(alert.Panel->getContentSize().width / 2, y);
    alert.Panel->addChild(button);
    return button;
}

bool TapFindJobButton(AllAlert& alert, engine::Sprite* button, engine::Vec2 point) {
    if (!IsIdleHit(button, point)) return false;
    PressBounce(button);
    PlayAlertSound("button.mp3");
    isFindNewJob = true;
    // The popup may be destroyed by this, so a caller that gets true should not use alert again.
    alert.removeFromParent();
    return true;
}
