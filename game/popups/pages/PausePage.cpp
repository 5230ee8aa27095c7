/*
 * Runs the pause popup as two layers, the pause panel and a quit confirmation above it. build
 * creates both at once and hides the second; QuitDim's visibility then tells tap which layer takes
 * the touch. Resuming restarts the director and the held sound and removes the popup, while a
 * confirmed quit takes a life, stops the sound and loads the level map.
 */
#include "game/popups/pages/PausePage.h"

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
#include "game/popups/AllAlert.h"

namespace {

constexpr int kQuitZOrder = 11;

engine::Sprite* OnPanel(engine::Node* parent, const char* picture, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

void PausePage::build(AllAlert& alert) {
    OnPanel(alert.Panel, "chef_character_pause.png", {330, 281});
    QuitButton = OnPanel(alert.Panel, "alert_pause_button1.png", {143, 78});
    ResumeButton = OnPanel(alert.Panel, "alert_pause_button2.png", {333, 78});

    // Added before QuitPanel with the same order, so the dim lies beneath the confirmation and
    // above the pause panel.
    QuitDim = alert.AddDim(kQuitZOrder);
    QuitDim->setVisible(false);

    QuitPanel = engine::Sprite::create("alert_life_lost.png");
    QuitPanel->setPosition(512 * alert.scaleX, 386 * alert.scaleY);
    QuitPanel->setScale(0);
    alert.addChild(QuitPanel, kQuitZOrder);
    QuitCloseButton = OnPanel(QuitPanel, "alert_close.png", {320, 354});
    ConfirmQuitButton =
        OnPanel(QuitPanel, "alert_life_lost_button.png", {QuitPanel->getContentSize().width / 2, 81});
}

void PausePage::tap(AllAlert& alert, engine::Vec2 point) {
    if (leaving_) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Audio* audio = director->getAudio();
    const auto sound = static_cast<unsigned>(soundply);

    // Returning at the end of this block keeps the tap that opens the confirmation from also
    // pressing a button on it.
    if (!QuitDim->isVisible()) {
        if (IsPressableHit(QuitButton, point)) {
            PlayAlertSound("button.mp3");
            QuitDim->setVisible(true);
            QuitPanel->setScale(alert.minscale);
        } else if (IsPressableHit(ResumeButton, point)) {
            PlayAlertSound("button.mp3");
            RestartPressBounce(ResumeButton);
            director->resume();
            audio->resumeEffect(sound);
            // Set before the removal, because the popup may be gone afterwards.
            leaving_ = true;
            alert.removeFromParent();
        }
        return;
    }

    // the confirmation is open (its panel at full scale), so its points are well defined
    const engine::Vec2 onQuitPanel = QuitPanel->convertToNodeSpace(alert.LastTouch);
    if (IsPressableHit(ConfirmQuitButton, onQuitPanel)) {
        PlayAlertSound("button.mp3");
        RestartPressBounce(ConfirmQuitButton);
        engine::SavedSettings& settings = Settings();
        // A quit with no lives left is still allowed, and the count stays at 0.
        if (Wallet::Lives() > 0) Wallet::AddLives(-1);
        settings.setIntegerForKey("MistyLevelNo", 0);
        alert.unscheduleAllCallbacks();
        // the abandoned stage's loop must not play on over the level map
        audio->stopEffect(sound);
        director->resume();
        leaving_ = true;
        ReplaceWithLevelMap();
    } else if (IsPressableHit(QuitCloseButton, onQuitPanel)) {
        PlayAlertSound("button.mp3");
        QuitDim->setVisible(false);
        alert.TouchStatus(true);
        QuitPanel->setScale(0);
    }
}
