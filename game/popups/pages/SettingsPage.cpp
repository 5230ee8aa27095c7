/*
 * Puts a share button and two sound switches on the panel, with pictures that follow the saved
 * flags. A tap on the share button opens sharing by mail, while one on the effects switch flips
 * its flag and picture together.
 */
#include "game/popups/pages/SettingsPage.h"

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/SoundSwitches.h"
#include "game/popups/AllAlert.h"

void SettingsPage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    const float halfWidth = panel->getContentSize().width / 2;
    ShareButton = engine::Sprite::create("alert_settings_button1.png");
    ShareButton->setPosition(halfWidth, 82);
    panel->addChild(ShareButton);
    // far off the panel: never seen, never hit
    MusicSwitch = engine::Sprite::create("BT_sound_on.png");
    MusicSwitch->setPosition(1241, 2691);
    panel->addChild(MusicSwitch);
    EffectsSwitch = engine::Sprite::create("BT_sound1_on.png");
    EffectsSwitch->setPosition(halfWidth, 273);
    panel->addChild(EffectsSwitch);

    engine::SavedSettings& settings = Settings();
    ApplySavedSoundSwitches();
    // Both switches start with their "on" picture, so just a cleared flag needs a change.
    if (!settings.getBoolForKey("isBgSound")) MusicSwitch->setTexture("BT_sound_off.png");
    if (!settings.getBoolForKey("isSound")) EffectsSwitch->setTexture("BT_sound1_off.png");
}

void SettingsPage::tap(AllAlert&, engine::Vec2 point) {
    if (IsIdleHit(ShareButton, point)) {
        PressBounce(ShareButton);
        PlayAlertSound("button.mp3");
        AdmobHelper::ShareMail();
    } else if (IsIdleHit(EffectsSwitch, point)) {
        PressBounce(EffectsSwitch);
        PlayAlertSound("button.mp3");
        // The new state comes from the saved flag, not from the picture: a saved true becomes
        // false and shows the "off" picture.
        const bool on = !Settings().getBoolForKey("isSound");
        SetGameSound(on);
        EffectsSwitch->setTexture(on ? "BT_sound1_on.png" : "BT_sound1_off.png");
    }
}
