/*
 * Puts one confirm button on the panel; a tap on it while it is idle plays the bounce and sound,
 * then leaves through LeaveByPanel, which removes the popup after its animation.
 */
#include "game/popups/pages/LifeFullPage.h"

#include "engine/scene/Sprite.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/PanelExit.h"

void LifeFullPage::build(AllAlert& alert) {
    ConfirmButton = engine::Sprite::create("alert_life1_button.png");
    ConfirmButton->setPosition(alert.Panel->getContentSize().width / 2, 73);
    alert.Panel->addChild(ConfirmButton);
}

void LifeFullPage::tap(AllAlert& alert, engine::Vec2 point) {
    if (!IsIdleHit(ConfirmButton, point)) return;
    PressBounce(ConfirmButton);
    PlayAlertSound("button.mp3");
    LeaveByPanel(alert);
}
