// The frame of the upgrade screen: creation, the touch switch, the per-frame poll, the back key, and
// the moved and ended touches.

#include "game/upgrades/UpgradeScreen.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/app/Wallet.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlertExtra.h"

// Only a reference to the table is kept, so the table must outlive the screen.
UpgradeScreen::UpgradeScreen(const KitchenTable& table)
    : VisibleSize(engine::Director::getInstance()->getVisibleSize()), table_(table) {}

UpgradeScreen::~UpgradeScreen() = default;

bool UpgradeScreen::init() {
    if (!Layer::init()) return false;
    // the member tables hold twelve items and seven cloches
    if (table_.items.size() >= kItemSlots || table_.cloches.size() >= kClocheSlots) return false;
    // Has to come before the first TouchStatus call, which uses TouchListener without a null
    // check.
    TouchListener = WireTouches(this);

    isUpgrageScreen = true;

    // Positions are laid out for 1024x768. On a 1280x720 view scaleX is 1.25 and scaleY 0.9375, so
    // minscale is 0.9375 and CentreOffsetX is 0.3125 * 515, about 161. When the width is the
    // tighter side, the offset is 0.
    scaleX = VisibleSize.width / 1024;
    scaleY = VisibleSize.height / 768;
    minscale = scaleX > scaleY ? scaleY : scaleX;
    CentreOffsetX = (scaleX - minscale) * 515;

    UpgradeBackground = engine::Sprite::create("upgrage_bg.png");
    UpgradeBackground->setPosition(512 * scaleX, 384 * scaleY);
    // Stretched on each axis separately to cover the view, where minscale would keep the
    // proportions and leave a strip bare.
    UpgradeBackground->setScale(scaleX, scaleY);
    addChild(UpgradeBackground, 0);

    AddHintHands(this, HintHand, minscale, scaleX, scaleY);

    addSprites();

    // Touches stay off until ToolEntry runs half a second later.
    TouchStatus(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { ToolEntry(); }), nullptr));
    schedule(&UpgradeScreen::checkSchedule);
    WireBackKey(this);
    return true;
}

void UpgradeScreen::TouchStatus(bool enabled) {
    TouchListener->setEnabled(enabled);
}

void UpgradeScreen::ToolEntry() {
    EntryCount += 1;
    PraiseCount = 0;
    TouchStatus(true);
}

void UpgradeScreen::checkSchedule(float) {
    engine::SavedSettings& settings = Settings();

    // Resetting RingIndex makes each close count once; otherwise every later frame would switch
    // touches on again, even while something else holds them off.
    if (RingIndex == RingClosed) {
        RingIndex = 0;
        TouchStatus(true);
    }

    // Only the video this screen's free-reward offer asked for is ours; another (a life video the
    // map still waits for) stays pending.
    if (isVideoForDiamond && settings.getBoolForKey("V4VC_VideoAdd")) {
        // Both flags are cleared before the reward popup opens, so the next frame does not open a
        // second one.
        settings.setBoolForKey("V4VC_VideoAdd", false);
        isVideoForDiamond = false;
        if (IsPopupOpen(this)) {
            removeChildByTag(AlertTag);
            // the exit panel switched touches off and will not come back to switch them on
            TouchStatus(true);
        }
        OpenPopup(this, AlertKind::RewardCollect);
    }

    // The wallet is credited at once and DiamonAddNo zeroed in the same call, so no frame pays
    // twice. Only the label waits, and it reads TotalDiamond when the delay ends.
    if (DiamonAddNo > 0) {
        Wallet::AddDiamonds(DiamonAddNo);
        DiamondLabel->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(Delay_Value)),
            engine::CallFunc::create([this] { DiamondLabel->setString(Format("%d", TotalDiamond)); }),
            nullptr));
        DiamonAddNo = 0;
    }
}

void UpgradeScreen::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    // With a popup already up the key does nothing, so panels never stack from here.
    if (IsPopupOpen(this)) return;
    PlayAlertSound("button.mp3");
    // Touches go off while the exit panel is up; checkSchedule restores them on RingClosed. If the
    // panel cannot be created, they come back on right here.
    TouchStatus(false);
    AlertIndexEx = ExitConfirm;
    if (RingAlertExtra* panel = RingAlertExtra::create())
        addChild(panel, RingAlertZOrder, AlertTag);
    else
        TouchStatus(true);
}

void UpgradeScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!touches.empty()) TouchPoint = convertToWorldSpace(touches.front()->getLocation());
}

void UpgradeScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    TouchPoint = convertToWorldSpace(touches.front()->getLocation());
    engine::log("Move: X= %f  and  Y=%f", TouchPoint.x, TouchPoint.y);
    // One-shot: the first touch that ends while the hint is pending hides its hand and switches
    // touches off.
    if (HintTapPending == 1) {
        HintTapPending = 0;
        TouchStatus(false);
        HintHand[1]->setVisible(false);
    }
}
