/*
 * Places a rate button and a looping chef on the panel, and passes the store link to AdmobHelper
 * when the idle button is tapped.
 */
#include "game/popups/pages/RateUsPage.h"

#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"

void RateUsPage::build(AllAlert& alert) {
    RateButton = engine::Sprite::create("alert_rate_us_button.png");
    RateButton->setPosition(alert.Panel->getContentSize().width / 2, 72);
    alert.Panel->addChild(RateButton);

    alert.ChefAnimation =
        engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas", 1);
    alert.ChefAnimation->setScale(0.85f);
    alert.ChefAnimation->setPosition(434, 58);
    alert.Panel->addChild(alert.ChefAnimation);
    alert.ChefAnimation->setAnimation(0, "daily bonus ani1", true);
}

void RateUsPage::tap(AllAlert&, engine::Vec2 point) {
    if (!IsIdleHit(RateButton, point)) return;
    PressBounce(RateButton);
    PlayAlertSound("button.mp3");
    // Nothing here closes the popup or latches the button, so the store can be opened again once
    // the button is idle.
    AdmobHelper::showMoreApps(kStoreLink);
}
