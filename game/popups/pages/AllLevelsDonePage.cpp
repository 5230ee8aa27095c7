/*
 * Shows the two choices at the end of the run and carries out the chosen one. The No button
 * replaces the scene with the level map and leaves the progress alone, while Yes opens a
 * confirmation whose own Yes runs ResetAction. Whether the confirmation is open is kept in
 * ResetDim's visibility, which decides the pair of buttons that tap listens to. Once the scene is
 * being replaced, leaving_ makes tap ignore everything.
 */
#include "game/popups/pages/AllLevelsDonePage.h"

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/FirstRunDefaults.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
#include "game/popups/AllAlert.h"

void AllLevelsDonePage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    ResetChef =
        engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas", 1.0f);
    if (ResetChef) {
        ResetChef->setPosition(302, 138);
        panel->addChild(ResetChef);
        ResetChef->setAnimation(0, "extra job ani", true);
    }
    // Null when the skeleton could not be loaded; the page works without it.
    alert.ChefAnimation = ResetChef;

    ResetYesButton = engine::Sprite::create("alert_reset_button1.png");
    ResetYesButton->setPosition(136, 78);
    panel->addChild(ResetYesButton);
    ResetNoButton = engine::Sprite::create("alert_reset_button2.png");
    ResetNoButton->setPosition(334, 78);
    panel->addChild(ResetNoButton);

    ResetDim = alert.AddDim(11);
    ResetDim->setVisible(false);

    ResetConfirm = engine::Sprite::create("alert_reset2.png");
    ResetConfirm->setPosition(512 * alert.scaleX, 386 * alert.scaleY);
    // The confirmation is built at once but kept at scale 0; tap opens and closes it by changing
    // the scale together with ResetDim.
    ResetConfirm->setScale(0);
    alert.addChild(ResetConfirm, 11);

    ConfirmYesButton = engine::Sprite::create("alert_reset_button1.png");
    ConfirmYesButton->setPosition(176, 74);
    ResetConfirm->addChild(ConfirmYesButton);
    ConfirmNoButton = engine::Sprite::create("alert_reset_button2.png");
    ConfirmNoButton->setPosition(378, 74);
    ResetConfirm->addChild(ConfirmNoButton);
}

void AllLevelsDonePage::tap(AllAlert& alert, engine::Vec2 point) {
    if (!ResetDim || leaving_) return;
    // The confirmation's buttons are its children, so the touch is converted to its coordinates,
    // while point is used for the buttons on the panel.
    const engine::Vec2 confirmPoint = ResetConfirm->convertToNodeSpace(alert.LastTouch);
    const bool confirming = ResetDim->isVisible();
    // A button still playing its press bounce does not count as hit, which drops a quick second
    // tap.
    const auto idle = [](const engine::Node* button, engine::Vec2 at) {
        return IsHit(button, at) && button->getNumberOfRunningActions() == 0;
    };

    if (!confirming && idle(ResetYesButton, point)) {
        PlayAlertSound("button.mp3");
        PressBounce(ResetYesButton);
        ResetDim->setVisible(true);
        ResetConfirm->setScale(alert.minscale);
    } else if (!confirming && idle(ResetNoButton, point)) {
        PlayAlertSound("button.mp3");
        PressBounce(ResetNoButton);
        leaving_ = true;
        ReplaceWithLevelMap();
    } else if (confirming && idle(ConfirmYesButton, confirmPoint)) {
        PlayAlertSound("button.mp3");
        PressBounce(ConfirmYesButton);
        ResetAction();
    } else if (confirming && idle(ConfirmNoButton, confirmPoint)) {
        PlayAlertSound("button.mp3");
        ResetDim->setVisible(false);
        alert.TouchStatus(true);
        ResetConfirm->setScale(0);
    }
}

void AllLevelsDonePage::ResetAction() {
    leaving_ = true;
    DoneLevelCount = 0;
    engine::SavedSettings& settings = Settings();
    WriteProgressResetDefaults(settings);
    // Comes after the defaults are written, so that the wallet is reloaded from the new game's
    // values and not the old ones.
    Wallet::Reload();
    // AlertNo keeps 16 until the next popup sets it: the popup leaves with the old scene
    ReplaceWithLevelMap();
}
