/*
 * Runs a popup from opening to closing around a page object that supplies its content. AlertNo
 * must be set before create, which refuses unknown kinds; init then sets the scales and input, and
 * addSprites builds the panel, header and page. Touch input stays off until the panel has reached
 * full size, after which onTouchesBegan offers a tap to the mystery box, the close button and the
 * page, in that order. checkSchedule polls shared flags for finished videos, and ClosePopup resets
 * AlertNo and leaves.
 */
#include "game/popups/AllAlert.h"
#include "game/app/GameConstants.h"
#include "game/app/Wallet.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/goals/PublishStageGoal.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AlertPages.h"

namespace {

// Indexed from 0 for January; February is fixed at 28 days.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Tag put on the close button by its first accepted tap, so that later taps cannot start the
// closing animation again.
constexpr int kCloseButtonUsed = 10;

// The level header: LEVEL label then stage label, before and from level 100.
struct HeaderRow {
    // The number of an AlertKind, compared with AlertNo: 1 LevelStart, 2 LevelDone, 3 LevelFailed,
    // 12 Pause.
    int kind;
    engine::Vec2 levelBelow100, stageBelow100, levelFrom100, stageFrom100;
};
constexpr HeaderRow kHeaderRows[] = {
    {1, {225, 526}, {310, 526}, {224, 526}, {325, 526}},
    {2, {225, 526}, {310, 526}, {224, 526}, {325, 526}},
    {3, {227, 511}, {312, 511}, {227, 511}, {322, 511}},
    {12, {227, 500}, {312, 500}, {227, 500}, {325, 500}},
};

// The format must take exactly one int. The longest text in use, "LEVEL %d - " with an
// 11-character number, needs 21 bytes with its terminator and fits the buffer.
engine::Label* HeaderLabel(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    auto* label = engine::Label::createWithTTF(text, kGameFont, 30);
    label->setTextColor(engine::Color4B(255, 255, 221, 255));
    label->enableOutline(engine::Color4B(153, 23, 12, 255), 2);
    return label;
}

}  // namespace

// This check is what lets addSprites dereference the result of FindAlertKind without testing it,
// so AlertNo must not change between the two.
AllAlert* AllAlert::create() {
    // no default page: a kind outside the table would leave the popup without a panel
    if (!FindAlertKind(AlertNo)) return nullptr;
    return engine::createAutoreleased<AllAlert>();
}

AllAlert::AllAlert() : VisibleSize(engine::Director::getInstance()->getVisibleSize()) {}

AllAlert::~AllAlert() = default;

// The order matters: TouchStatus needs the listener, while AddDim and addSprites need the scales.
bool AllAlert::init() {
    if (!Layer::init()) return false;
    TouchListener = WireTouches(this);

    scaleX = VisibleSize.width / 1024;
    scaleY = VisibleSize.height / 768;
    // Positions are laid out for 1024 x 768. The smaller factor keeps pictures undistorted and on
    // screen: at 2048 x 1152 the factors are 2 and 1.5, so minscale is 1.5.
    minscale = scaleX > scaleY ? scaleY : scaleX;
    std::copy(std::begin(kMonthDays), std::end(kMonthDays), MonthDays);

    DimLayer = AddDim(0);

    AddHintHands(this, HintHands, minscale, scaleX, scaleY);

    // Switched on again by addSprites once the panel is open, so a tap cannot hit a button that is
    // still growing.
    TouchStatus(false);
    addSprites();
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { ToolEntry(); }), nullptr));
    schedule(&AllAlert::checkSchedule);

    WireBackKey(this);
    return true;
}

// The stage goal is published first because SetFailTareget reads the digit shifts, and the page is
// built last because it works on the finished panel and may move the close button.
void AllAlert::addSprites() {
    SetCommonTarget();
    const AlertKindInfo info = *FindAlertKind(AlertNo);
    const bool keyDone = info.kind == AlertKind::LevelDone && isKeyLevel;

    Panel = engine::Sprite::create(keyDone ? "alert_done2.png" : info.panel);
    Panel->setPosition(512 * scaleX, 384 * scaleY);
    Panel->setScale(0);
    addChild(Panel, 0);

    const double popScale = minscale;
    switch (info.kind) {
        case AlertKind::LevelNote:
            // the note board takes the screen's proportions
            Panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, scaleX, scaleY),
                                                      engine::CallFunc::create([this] { TouchStatus(true); }),
                                                      nullptr));
            break;
        case AlertKind::Pause:
            // the director is paused under this page: no action would run
            Panel->setScale(minscale);
            TouchStatus(true);
            break;
        default:
            // The panel overshoots, dips and settles: with minscale 1.5 it goes to 1.65, 1.35 and
            // then 1.5 in 0.6 seconds. The pause for a failed stage has to wait for the last step,
            // since a paused director would stop the panel partway.
            Panel->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.2f, static_cast<float>(popScale * 1.1)),
                engine::ScaleTo::create(0.2f, static_cast<float>(popScale * 0.9)),
                engine::ScaleTo::create(0.2f, minscale), engine::CallFunc::create([this] {
                    TouchStatus(true);
                    // a failed stage freezes the restaurant behind its page
                    if (AlertNo == static_cast<int>(AlertKind::LevelFailed))
                        engine::Director::getInstance()->pause();
                }),
                nullptr));
            break;
    }

    CloseButton = engine::Sprite::create("alert_close.png");
    CloseButton->setPosition(421, 497);
    Panel->addChild(CloseButton);

    for (const HeaderRow& row : kHeaderRows) {
        // Kinds without a row get no header, and LevelLabel and StageLabel stay null for them.
        // Three-digit levels need wider spacing: level 99 uses the first pair of positions, level
        // 100 the second.
        if (row.kind != AlertNo) continue;
        LevelLabel = HeaderLabel("LEVEL %d - ", Getno);
        StageLabel = HeaderLabel(" %d", SubLevelNumber);
        LevelLabel->setPosition(Getno < 100 ? row.levelBelow100 : row.levelFrom100);
        StageLabel->setPosition(Getno < 100 ? row.stageBelow100 : row.stageFrom100);
        Panel->addChild(LevelLabel);
        Panel->addChild(StageLabel);
    }

    CloseButton->setPosition(info.closeButton);
    page_ = MakeAlertPage(info.kind);
    page_->build(*this);
}

// Stretched by each axis's own factor, unlike the panel, so that no strip of the screen stays
// bright. The new sprite is a child of this layer.
engine::Sprite* AllAlert::AddDim(int zOrder) {
    engine::Sprite* dim = engine::Sprite::create("black_screen.png");
    dim->setPosition(512 * scaleX, 384 * scaleY);
    dim->setScale(scaleX, scaleY);
    dim->setOpacity(150);
    addChild(dim, zOrder);
    return dim;
}

void AllAlert::TouchStatus(bool on) {
    TouchListener->setEnabled(on);
}

void AllAlert::ToolEntry() {
    TutorialStep += 1;
    FeedbackSoundCount = 0;
}

void AllAlert::SetCommonTarget() {
    PublishStageGoal(DigitShiftLeft, DigitShiftRight, KeyStarNo);
}

// Panel must exist, so this can run from a page's build but not before addSprites has created it.
void AllAlert::SetAllTareget() {
    StartBoard.build(Panel);
}

void AllAlert::SetFailTareget() {
    FailBoard.build(Panel, DigitShiftLeft, DigitShiftRight);
}

// Only the first touch of an event counts. The point is converted into panel space, so pages can
// compare it with their sprites' own positions whatever the screen size.
void AllAlert::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    // a page may take the popup off its parent while answering
    const engine::RefPtr<AllAlert> keepAlive(this);
    LastTouch = touches.front()->getLocation();
    const engine::Vec2 point = Panel->convertToNodeSpace(LastTouch);

    if (isMysteryAlertShow) {
        // nothing else answers while the mystery box is up, nor during the page's busy delay
        if (DimLayer->getNumberOfRunningActions() > 0) return;
        if (MysteryPanel && IsIdleHit(MysteryButton, MysteryPanel->convertToNodeSpace(LastTouch))) {
            PressBounce(MysteryButton);
            PlayAlertSound("button.mp3");
            isMysteryAlertShow = false;
            if (MysteryShade) MysteryShade->setVisible(false);
            MysteryPanel->runAction(engine::ScaleTo::create(0.3f, 0));
        }
        // Returns even when the tap missed the button, which makes the mystery box modal; the flag
        // cleared above lets the next tap through.
        return;
    }

    if (IsHit(CloseButton, point)) {
        // the close button takes the whole touch: a page button under it must not fire too
        if (CloseButton->getTag() == kCloseButtonUsed) return;
        // Under Pause or LevelFailed the director is paused. Without resuming it here the closing
        // animation would not run and ClosePopup would never be called.
        engine::Director::getInstance()->resume();
        CloseButton->setTag(kCloseButtonUsed);
        PlayAlertSound("button.mp3");
        Panel->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, static_cast<float>(static_cast<double>(minscale) * 1.1)),
            engine::ScaleTo::create(0.2f, 0), engine::CallFunc::create([this] { ClosePopup(); }), nullptr));
        return;
    }

    page_->tap(*this, point);
}

void AllAlert::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!touches.empty()) LastTouch = touches.front()->getLocation();
}

void AllAlert::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!touches.empty()) LastTouch = touches.front()->getLocation();
}

void AllAlert::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    // the back key is the owner's business
}

// AlertNo is read before it is reset, since the kind decides which flags to clear and how to
// leave. After level done or failed the map replaces the whole scene, so the popup does not remove
// itself.
void AllAlert::ClosePopup() {
    const engine::RefPtr<AllAlert> keepAlive(this);
    isVideoForDiamond = false;
    isVideoForLife = false;
    unscheduleAllCallbacks();

    const auto kind = static_cast<AlertKind>(AlertNo);
    const bool backToMap = kind == AlertKind::LevelDone || kind == AlertKind::LevelFailed;
    if (backToMap) ReplaceWithLevelMap();
    // the restaurant judges the stage without the offer
    if (kind == AlertKind::AddCustomers || kind == AlertKind::AddTime) isOutOfTime_Ch_Close = true;
    // a double-coin video still pending belongs to no page once level done is left
    if (kind == AlertKind::LevelDone) isCoinDoubleAd = false;
    AlertNo = 0;
    // removed last: nothing of the popup is touched after it leaves its parent
    if (!backToMap) removeFromParent();
}

void AllAlert::checkSchedule(float) {
    // The closed state is consumed by the reset to 0, so input is switched back on once and not on
    // every frame.
    if (RingIndex == RingClosed) {
        RingIndex = 0;
        TouchStatus(true);
    }

    engine::SavedSettings& settings = Settings();
    // The saved flag is cleared as soon as it is seen; otherwise the bonus would be opened again
    // on the next frame.
    if (settings.getBoolForKey("V4VC_VideoAdd") && AlertNo == static_cast<int>(AlertKind::DailyBonus)) {
        settings.setBoolForKey("V4VC_VideoAdd", false);
        isVideoForBonus = false;
        if (BonusDay >= 1 && BonusDay <= 7 && BonusDayCards[BonusDay])
            BonusDayCards[BonusDay]->setVisible(true);
        if (BonusVideoButton) BonusVideoButton->setVisible(false);
        // Day 1 has no note. For BonusDay 3 the card is BonusDayCards[3] and the note over it is
        // BonusDayNotes[2].
        if (BonusDay >= 2 && BonusDay <= 7 && BonusDayNotes[BonusDay - 1])
            BonusDayNotes[BonusDay - 1]->setVisible(false);
        if (BonusClaimButton) BonusClaimButton->setVisible(true);
        BonusOpenDay = BonusDay;
    }

    // only the level-done page's pending double-coin video is ours; any other is left alone
    if (settings.getBoolForKey("V4VC_VideoAdd") && AlertNo == static_cast<int>(AlertKind::LevelDone) &&
        isCoinDoubleAd && CoinLabel) {
        settings.setBoolForKey("V4VC_VideoAdd", false);
        isCoinDoubleAd = false;
        // Both flags are cleared first, so a total of 150 becomes 300 once and does not double
        // again on the next frame. While CoinLabel is null the saved flag is left set.
        TotalLocalCoin = 2 * TotalLocalCoin;
        char text[16];
        std::snprintf(text, sizeof text, "%d", TotalLocalCoin);
        CoinLabel->setString(text);
        auto* burst = engine::ParticleEffect::create("Level1_Particle.plist");
        if (burst) {
            const engine::Size size = CoinLabel->getContentSize();
            burst->setPosition(size.width / 2, size.height / 2);
            CoinLabel->addChild(burst);
        }
        PlayAlertSound("particle.mp3");
        if (DoubleCoinButton) DoubleCoinButton->setVisible(false);
    }

    if (VideoButton && AlertNo == static_cast<int>(AlertKind::LifeRefill) &&
        VideoButton->getOpacity() == 255 && Wallet::Lives() == kMaxLives) {
        // opacity 254 disables the button and marks the change as made
        VideoButton->setOpacity(254);
        VideoButton->setTexture("alert_life_button2_1.png");
    }
}
