/*
 * Builds the popup for a lost stage and handles its two exits. build resets the win streak and the
 * booster choice, takes a life if there is one, then lays out the chef, the goal board and the
 * buttons. tap resumes the director before it asks for another scene, and pauses it again when the
 * upgrade screen or the restaurant cannot be opened. Once an exit succeeds, leaving_ makes tap
 * ignore further touches.
 */
#include "game/popups/pages/LevelFailedPage.h"

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
#include "game/popups/AllAlert.h"

namespace {

// Nothing to go to yet: the page stays, and so does the frozen restaurant behind it.
void StayFrozen() {
    engine::Director::getInstance()->pause();
}

}  // namespace

void LevelFailedPage::build(AllAlert& alert) {
    engine::SavedSettings& settings = Settings();
    // the mystery box wants five wins in a row, and a retried stage starts without a booster
    settings.setIntegerForKey("MistyLevelNo", 0);
    settings.setIntegerForKey("WhichBooster", 0);
    isDoubleCoinBoosterActive = false;

    // The check keeps the count from going below zero: 1 life becomes 0, and 0 stays 0.
    if (Wallet::Lives() >= 1) Wallet::AddLives(-1);

    alert.ChefAnimation =
        engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas", 1);
    alert.ChefAnimation->setPosition(326, 205);
    alert.ChefAnimation->setScale(0.85f);
    alert.Panel->addChild(alert.ChefAnimation);
    alert.ChefAnimation->setAnimation(0, "level failed ani", false);

    alert.SetFailTareget();

    FailUpgradeButton = engine::Sprite::create("alert_failed_button2.png");
    FailUpgradeButton->setPosition(132, 76);
    alert.Panel->addChild(FailUpgradeButton);
    RetryButton = engine::Sprite::create("alert_failed_button1.png");
    RetryButton->setPosition(339, 76);
    alert.Panel->addChild(RetryButton);
}

void LevelFailedPage::tap(AllAlert&, engine::Vec2 point) {
    if (leaving_) return;
    engine::Director* director = engine::Director::getInstance();

    if (IsPressableHit(FailUpgradeButton, point)) {
        director->resume();
        RestartPressBounce(FailUpgradeButton);
        PlayAlertSound("button.mp3");
        leaving_ = ReplaceWithUpgradeScreen("LevelFailed");
        if (!leaving_) StayFrozen();
        return;
    }
    if (IsPressableHit(RetryButton, point)) {
        director->resume();
        RestartPressBounce(RetryButton);
        // build has already taken this attempt's life, so a player who failed on the last one has
        // 0 here and is sent to the map instead of the restaurant.
        if (Wallet::Lives() > 0) {
            isOneTime = false;
            PlayAlertSound("button.mp3");
            leaving_ = ReplaceWithRestaurant("LevelFailed");
            if (!leaving_) StayFrozen();
        } else {
            // the level map opens the lives page
            isOpenLifeAlert = true;
            ReplaceWithLevelMap();
            leaving_ = true;
        }
    }
}
