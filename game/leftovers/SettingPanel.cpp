/*
 * Builds a layer of image buttons with a folding menu, a sound switch, a pause toggle and several
 * popups. The buttons come from one table and must exist before the sound setup, which changes a
 * button's pictures. The handlers, apart from onPause, ask guarded whether a popup, a promo panel
 * or a pause blocks them; that state lives in popupOpen, in a child under MoreGamesTag and in the
 * pause button's tag. The service popup's answers are plain sprites, so onTouchesBegan tests them
 * and not the menu.
 */
#include "game/leftovers/SettingPanel.h"

#include <iterator>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/SoundSwitches.h"
#include "game/leftovers/CommonEffects.h"
#include "game/leftovers/LastScreen.h"
#include "game/leftovers/MoreGamesButton.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlertExtra.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MenuItemImage;
using engine::MoveTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kMenuZ = 12;
constexpr int kPopupZ = 20;
constexpr int kBurstZ = 90;
// The pause state is kept only in the pause button's tag; a button that was never pressed carries
// neither value and counts as running.
constexpr int kPausedTag = 10;
constexpr int kRunningTag = 110;
constexpr uint8_t kShadeOpacity = 150;
constexpr float kFoldSeconds = 0.2f;

// Each value indexes both kButtons and the items array, so the enum and the table rows must stay
// in the same order.
enum Slot { MenuSlot, SoundSlot, HomeSlot, MoreAppsSlot, NextSlot, CameraSlot, PauseSlot, SlotCount };
enum class Scale { Uniform, Screen };

struct ButtonRow {
    const char* picture;
    void (SettingPanel::*callback)(engine::Ref*);
    float x, y;
    Scale scale;
    bool shown;
};
// The next button shows only in a debug build's state (isDebug); the pause button waits for
// PushBtnshow. Both start disabled.
// clang-format off
constexpr ButtonRow kButtons[SlotCount] = {
    {"BT_Menu.png",           &SettingPanel::onMenu,      68,  700, Scale::Uniform, true},
    {"BT_Sound.png",          &SettingPanel::onSound,     68,  700, Scale::Uniform, false},
    {"BT_Home.png",           &SettingPanel::onHome,      68,  700, Scale::Uniform, false},
    {"BT_Level_MoreApps.png", &SettingPanel::onMoreGame,  68,  700, Scale::Uniform, false},
    {"BT_Next.png",           &SettingPanel::onNextLevel, 920, 680, Scale::Screen,  false},
    {"BT_Home.png",           &SettingPanel::onCamera,    920, 700, Scale::Uniform, false},
    {"BT_Home.png",           &SettingPanel::onPause,     68,  600, Scale::Uniform, false},
};
// clang-format on

engine::Audio* audio() {
    return engine::Director::getInstance()->getAudio();
}

// Maps a point of the 1024 by 768 layout to the screen, each axis with its own factor: with scaleX
// 1.5, x 512 becomes 768.
Vec2 design(float x, float y) {
    return Vec2(x * scaleX, y * scaleY);
}

// The dimming picture of the popups, over the whole screen.
Sprite* addShade(engine::Node* parent) {
    Sprite* shade = Sprite::create("black_screen.png");
    shade->setPosition(design(512, 384));
    shade->setScale(scaleX, scaleY);
    parent->addChild(shade, kPopupZ);
    shade->setOpacity(kShadeOpacity);
    return shade;
}

void setPictures(MenuItemImage* item, const char* picture) {
    // Two sprites are made because each becomes a child of the item, and a node can have only one
    // parent.
    item->setNormalImage(Sprite::create(picture));
    item->setSelectedImage(Sprite::create(picture));
}

}  // namespace

engine::Scene* SettingPanel::createScene() {
    return SceneWithScreen<SettingPanel>();
}

SettingPanel* SettingPanel::create() {
    return engine::createAutoreleased<SettingPanel>();
}

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    touchListener = WireTouches(this);
    // The gap between the two ways of scaling x 68, so that 68 * minscale + menuOffset equals 68 *
    // scaleX. With scaleX 1.5 and minscale 1.0 it is 34, and 68 + 34 = 102 is where addMenuItem
    // puts the folded buttons.
    menuOffset = (scaleX - minscale) * 68;
    addMenuItem();
    SoundChecking();
    WireBackKey(this);
    return true;
}

void SettingPanel::addMenuItem() {
    MenuItemImage* items[SlotCount] = {};
    for (int i = 0; i < SlotCount; ++i) {
        const ButtonRow& row = kButtons[i];
        auto callback = row.callback;
        items[i] = MenuItemImage::create(
            row.picture, row.picture, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        items[i]->setPosition(design(row.x, row.y));
        if (row.scale == Scale::Uniform)
            items[i]->setScale(minscale);
        else
            items[i]->setScale(scaleX, scaleY);
        items[i]->setVisible(row.shown);
    }
    menuButton = items[MenuSlot];
    soundButton = items[SoundSlot];
    homeButton = items[HomeSlot];
    moreAppsButton = items[MoreAppsSlot];
    nextButton = items[NextSlot];
    cameraButton = items[CameraSlot];
    pauseButton = items[PauseSlot];
    nextButton->setVisible(isDebug);
    nextButton->setEnabled(isDebug);
    pauseButton->setEnabled(false);

    // The menu button follows the three it folds over, so it is drawn on top of them while they
    // slide out of and back into the same spot.
    menu = engine::Menu::create(soundButton, homeButton, moreAppsButton, menuButton, nextButton, pauseButton,
                                cameraButton, nullptr);
    menu->setPosition(Vec2::ZERO);
    addChild(menu, kMenuZ);
}

void SettingPanel::SoundChecking() {
    const bool on = Settings().getBoolForKey("isSound");
    // the game's one meaning of the switch: what the title's sound button and the settings page do
    SetGameSound(on);
    setSoundPictures(on);
}

void SettingPanel::setSoundPictures(bool on) {
    setPictures(soundButton, on ? "BT_Sound.png" : "BT_Mute.png");
}

bool SettingPanel::isPaused() const {
    return pauseButton->getTag() == kPausedTag;
}

// True when one of the requested conditions holds. PanelGuard covers the more-games list and the
// exit panel alike, as both are added under MoreGamesTag. With only the pause on, PopupGuard |
// PanelGuard gives false and the handler goes ahead.
bool SettingPanel::guarded(int guards) const {
    if ((guards & PopupGuard) && popupOpen) return true;
    if ((guards & PanelGuard) && getChildByTag(MoreGamesTag)) return true;
    if ((guards & PauseGuard) && isPaused()) return true;
    return false;
}

void SettingPanel::popButton(MenuItemImage* button) {
    button->runAction(
        Sequence::create(ScaleTo::create(0.2f, minscale * 0.9f), ScaleTo::create(0.2f, minscale), nullptr));
}

void SettingPanel::onMenu(engine::Ref*) {
    if (guarded(PopupGuard | PanelGuard | PauseGuard)) return;
    TapSound();
    const float off = menuOffset;
    if (!menuOpen) {
        // Show comes before the move when opening and Hide after it when closing, so the slide is
        // seen both ways. With minscale 1 and no offset, home travels from x 68 to 178 and sound
        // to 288, while more apps drops from y 700 to 600.
        homeButton->runAction(Sequence::create(
            engine::Show::create(), MoveTo::create(kFoldSeconds, Vec2(178 * minscale + off, 700 * scaleY)),
            nullptr));
        soundButton->runAction(Sequence::create(
            engine::Show::create(), MoveTo::create(kFoldSeconds, Vec2(288 * minscale + off, 700 * scaleY)),
            nullptr));
        moreAppsButton->runAction(
            Sequence::create(engine::Show::create(), MoveTo::create(kFoldSeconds, design(68, 600)), nullptr));
    } else {
        const Vec2 home(68 * minscale + off, 700 * scaleY);
        homeButton->runAction(
            Sequence::create(MoveTo::create(kFoldSeconds, home), engine::Hide::create(), nullptr));
        soundButton->runAction(
            Sequence::create(MoveTo::create(kFoldSeconds, home), engine::Hide::create(), nullptr));
        moreAppsButton->runAction(
            Sequence::create(MoveTo::create(kFoldSeconds, design(68, 700)), engine::Hide::create(), nullptr));
    }
    // All four are disabled while the slides run, so a second press cannot start opposite moves.
    // The two 0.1 s scale steps add up to kFoldSeconds before enableMenu gives the buttons back;
    // change one and the other must follow.
    for (MenuItemImage* button : {homeButton, soundButton, moreAppsButton, menuButton})
        button->setEnabled(false);
    menuButton->runAction(Sequence::create(ScaleTo::create(0.1f, minscale * 1.05f),
                                           ScaleTo::create(0.1f, minscale),
                                           CallFunc::create([this] { enableMenu(); }), nullptr));
    menuOpen = !menuOpen;
}

void SettingPanel::enableMenu() {
    // The sound button speaks for the three, since onMenu disables them together.
    if (!soundButton->isEnabled()) {
        homeButton->setEnabled(true);
        soundButton->setEnabled(true);
        moreAppsButton->setEnabled(true);
    }
    menuButton->setEnabled(true);
}

void SettingPanel::onSound(engine::Ref*) {
    if (guarded(PanelGuard | PauseGuard)) return;
    popButton(soundButton);
    TapSound();
    const bool on = !Settings().getBoolForKey("isSound");
    SetGameSound(on);
    setSoundPictures(on);
}

void SettingPanel::onHome(engine::Ref*) {
    if (guarded(PopupGuard | PanelGuard)) return;
    // Running effects are stopped before TapSound, so whatever it plays is not cut off with them.
    // Disabling the menu then keeps a second press from starting another scene change.
    audio()->stopAllEffects();
    TapSound();
    menu->setEnabled(false);
    ReplaceWithTitle(0.5f);
}

void SettingPanel::onMoreGame(engine::Ref*) {
    if (guarded(PopupGuard | PanelGuard | PauseGuard)) return;
    TapSound();
    popButton(moreAppsButton);
    OpenMoreGamesFrom(this);
}

void SettingPanel::onNextLevel(engine::Ref*) {
    if (guarded(PopupGuard | PanelGuard)) return;
    audio()->stopAllEffects();
    TapSound();
    TouchStatus(false);
    if (isAdActive) AdmobHelper::loadAdmob();
}

void SettingPanel::onCamera(engine::Ref*) {
    if (guarded(PopupGuard | PanelGuard | PauseGuard) || !cameraButton->isVisible()) return;
    playVocla("camera.mp3");
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] {
                                   engine::Director::getInstance()->replaceScene(LastScreen::createScene());
                               }),
                               nullptr));
}

// No guard is asked here: a PauseGuard would refuse the very press that resumes. The picture shows
// what the next press will do, play while paused and pause while running.
void SettingPanel::onPause(engine::Ref*) {
    engine::Director* director = engine::Director::getInstance();
    if (isPaused()) {
        pauseButton->setTag(kRunningTag);
        pauseButton->setNormalImage(Sprite::create("BT_Pause.png"));
        director->resume();
    } else {
        pauseButton->setTag(kPausedTag);
        director->pause();
        pauseButton->setNormalImage(Sprite::create("BT_Play.png"));
    }
}

// onKeyReleased tests the menu's enabled state, so switching it off here also mutes the back key.
void SettingPanel::TouchStatus(bool enabled) {
    touchListener->setEnabled(enabled);
    menu->setEnabled(enabled);
}

void SettingPanel::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    if (!menu->isEnabled() || getChildByTag(MoreGamesTag)) return;
    TapSound();
    // The mode is set before create so that it is in place while the panel is built. Sharing
    // MoreGamesTag with the promo list lets one check stop a second panel from opening.
    AlertIndexEx = ExitConfirm;
    if (RingAlertExtra* panel = RingAlertExtra::create()) addChild(panel, RingAlertZOrder, MoreGamesTag);
}

void SettingPanel::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    touchPoint = convertToWorldSpace(touches.front()->getLocation());
    if (!popupOpen || !popupYes) return;
    const Vec2 world = convertToWorldSpace(touchPoint);
    // The answers hang on the pipe, so the touch is brought into the pipe's space before the test,
    // which therefore also works while the pipe is still sliding.
    if (IsHit(popupYes, popupYes->getParent()->convertToNodeSpace(world))) {
        TapSound();
        TouchStatus(false);
        // The cleanup waits 0.5 s so that stopAllEffects does not cut the tap short; touches are
        // already off, so the answer cannot be given twice.
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                       TouchStatus(false);
                                       unscheduleAllCallbacks();
                                       audio()->stopAllEffects();
                                   }),
                                   nullptr));
    }
    // Only kind 2 creates popupNo, so both the kind and the pointer are checked before it is used.
    if (popupKind == 2 && popupNo && IsHit(popupNo, popupNo->getParent()->convertToNodeSpace(world))) {
        unscheduleAllCallbacks();
        audio()->stopAllEffects();
        TapSound();
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] {}), nullptr));
        TouchStatus(false);
    }
}

void SettingPanel::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    touchPoint = convertToWorldSpace(touches.front()->getLocation());
}

void SettingPanel::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    touchPoint = convertToWorldSpace(touches.front()->getLocation());
}

void SettingPanel::PushBtnshow() {
    pauseButton->setVisible(true);
    pauseButton->setEnabled(true);
}

void SettingPanel::CrateServicePopup() {
    openServicePopup(1);
}

void SettingPanel::RepairViewDone() {
    openServicePopup(2);
}

void SettingPanel::openServicePopup(int kind) {
    // Set before anything is shown, so the guards hold while the pipe is still above the screen.
    popupOpen = true;
    popupKind = kind;
    addShade(this);
    Sprite* pipe = Sprite::create("Alert_service_pipe.png");
    pipe->setPosition(design(513, 1682));
    pipe->setScale(minscale);
    addChild(pipe, kPopupZ);
    pipe->runAction(engine::EaseBackInOut::create(MoveTo::create(1.0f, design(513, 732))));

    Sprite* board = Sprite::create(kind == 1 ? "Alert_service.png" : "Alert_service1.png");
    // These offsets are in the pipe's own space and shrink or grow with its minscale, so they take
    // no design conversion; board and answers travel along as its children.
    board->setPosition(Vec2(15, -128));
    pipe->addChild(board);
    if (kind == 1) {
        popupYes = Sprite::create("BT_Ok.png");
        popupYes->setPosition(Vec2(8, -232));
        pipe->addChild(popupYes);
    } else {
        popupYes = Sprite::create("BT_Yes.png");
        popupYes->setPosition(Vec2(-80, -228));
        pipe->addChild(popupYes);
        popupNo = Sprite::create("BT_No.png");
        popupNo->setPosition(Vec2(105, -228));
        pipe->addChild(popupNo);
    }
}

void SettingPanel::HaveUPlayMiniGame() {
    AdmobHelper::loadChartBoost();
    playVocla("particle.mp3");
    SetPartical(this, "successSparkle_fullScreen.plist", design(512, 384), 10);
    playVocla("cheer.mp3");

    // The board hangs on the shade, so hiding the shade hides both for the first second, while the
    // board's action runs on unseen. The board's position is unscaled because the shade already
    // carries scaleX and scaleY.
    miniGameShade = addShade(this);
    miniGameShade->setVisible(false);
    Sprite* board = Sprite::create("Alert_mini_game.png");
    board->setPosition(Vec2(512, 384));
    board->setScale(0);
    miniGameShade->addChild(board, kPopupZ);
    for (auto [picture, x] : {std::pair{"BT_Yes.png", 140.0f}, std::pair{"BT_No.png", 324.0f}}) {
        Sprite* answer = Sprite::create(picture);
        answer->setPosition(Vec2(x, 105));
        board->addChild(answer, kPopupZ);
    }
    board->runAction(Sequence::create(DelayTime::create(1.0f),
                                      CallFunc::create([this] { miniGameShade->setVisible(true); }),
                                      ScaleTo::create(0.5f, 1), nullptr));
}

void SettingPanel::ViewDone() {
    nextButton->setVisible(true);
    nextButton->setEnabled(true);
    playVocla("particle.mp3");
    SetPartical(this, "starSuccess.plist", nextButton->getPosition(), kBurstZ);
}

void SettingPanel::OnlyNextBtn() {
    for (MenuItemImage* button : {menuButton, soundButton, homeButton, moreAppsButton, pauseButton}) {
        button->setVisible(false);
        // This x lies far beyond the 1024 units of the layout, so the buttons are off screen as
        // well as hidden and disabled.
        button->setPosition(design(952226, 690));
        button->setEnabled(false);
    }
    nextButton->setVisible(true);
    nextButton->setEnabled(true);
    nextButton->setPosition(design(956, 690));
}

void SettingPanel::FullScreenPartical() {
    playVocla("cheer.mp3");
    SetPartical(this, "fallingConfeti.plist", design(512, 768), 0);
}

// The argument is ignored and nothing is timed here: touches and menu stay off until
// TouchStatus(true) is called.
void SettingPanel::Next_Wait(int) {
    TouchStatus(false);
}

void SettingPanel::soapSound(int kind) {
    if (kind == 1) playVocla("tower_plane_fly.mp3");
    // Scheduled for every kind, while the sound belongs to kind 1 alone; unscheduleAllCallbacks in
    // the popup answers drops a call still pending.
    scheduleOnce(&SettingPanel::changeSoundVarValue, 0.6f);
}
