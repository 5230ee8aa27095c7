/*
 * Shows the chef in a looping animation above a find-job button; build keeps the pointer that
 * AddFindJobButton returns, and tap passes it to TapFindJobButton, which handles the press.
 */
#include "game/popups/pages/NoMoreJobPage.h"

#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/FindJobButton.h"

void NoMoreJobPage::build(AllAlert& alert) {
    alert.ChefAnimation =
        engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas", 1);
    alert.ChefAnimation->setPosition(302, 148);
    alert.Panel->addChild(alert.ChefAnimation);
    alert.ChefAnimation->setAnimation(0, "extra job ani", true);
    FindJobButton = AddFindJobButton(alert, "alert_no_more_job_button.png", 77);
}

void NoMoreJobPage::tap(AllAlert& alert, engine::Vec2 point) {
    TapFindJobButton(alert, FindJobButton, point);
}
