// The map's input: taps on the header, the menu, gift boxes, level buttons and boards; the drag
// that scrolls the three planes at their own speeds; the back key to the title.

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/map/LevelSelect.h"
#include "game/map/MapTables.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AllAlert.h"
#include "game/popups/OpenPopup.h"

using namespace levelmap;

namespace {

// The menu's open state is kept in the button's opacity, as one step that the eye can't see. An
// action that fades this button would therefore also change what the next tap does.
constexpr uint8_t kMenuClosed = 255;
constexpr uint8_t kMenuOpen = 254;

void playTapSound() {
    engine::Director::getInstance()->getAudio()->playEffect("button.mp3", false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

engine::Vec2 LevelSelect::touchPointOf(const std::vector<engine::Touch*>& touches) const {
    // Only the first finger counts. The callers have to rule out an empty list first, since
    // front() on one is undefined.
    return convertToWorldSpace(touches.front()->getLocation());
}

void LevelSelect::TouchStatus(bool enabled) {
    TouchListener->setEnabled(enabled);
}

void LevelSelect::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    TouchPoint = touchPointOf(touches);
    // The same touch is needed in three spaces: the front plane's for levels, boxes and boards,
    // the header board's for its two buttons, and the plain point for buttons on the layer.
    // Converting through the plane takes in its scroll and scale, so the hit tests need neither.
    const engine::Vec2 mapPoint = FrontPlane->convertToNodeSpace(TouchPoint);
    if (IsPopupOpen(this)) return;
    // A new touch starts the drag from its own point; otherwise the first move would be compared
    // with the end of the previous drag.
    LastScrollPoint = TouchPoint;
    const engine::Vec2 headerPoint = HeaderBoard->convertToNodeSpace(TouchPoint);

    if (IsHit(LifeButton, headerPoint)) {
        playTapSound();
        OpenPopup(this, TotalLife >= kMaxLives ? AlertKind::LifeFull : AlertKind::LifeRefill);
    } else if (IsHit(RewardButton, headerPoint)) {
        playTapSound();
        OpenPopup(this, AlertKind::FreeReward);
    } else if (IsHit(TasksButton, TouchPoint)) {
        playTapSound();
        OpenPopup(this, AlertKind::Achievements);
    } else if (IsHit(VideoButton, TouchPoint)) {
        playTapSound();
        OpenPopup(this, AlertKind::RewardChoice);
    } else if (IsHit(ShopButton, TouchPoint)) {
        playTapSound();
        OpenPopup(this, AlertKind::Shop);
    } else if (IsHit(BoosterButton, TouchPoint)) {
        playTapSound();
        OpenPopup(this, AlertKind::BoosterReward);
    } else if (IsHit(MenuButton, TouchPoint) && MenuButton->getNumberOfRunningActions() == 0) {
        playTapSound();
        const bool open = MenuButton->getOpacity() == kMenuClosed;
        MenuButton->setOpacity(open ? kMenuOpen : kMenuClosed);
        for (int k = 1; k <= 4; ++k)
            MenuEntry[k]->setVisible(open);
    }

    // This loop is not part of the chain above, so it sees the visibility that a tap on the menu
    // button has just set. Entries must not overlap that button, or one tap would open the menu
    // and also choose an entry.
    for (int k = 1; k <= 4; ++k) {
        if (!IsHit(MenuEntry[k], TouchPoint) || !MenuEntry[k]->isVisible()) continue;
        playTapSound();
        switch (k) {
            case 1:
                ReplaceWithTitle(0.25f);
                break;
            case 2:
                OpenPopup(this, AlertKind::RateUs);
                break;
            case 3:
                OpenPopup(this, AlertKind::DailyBonus);
                break;
            case 4:
                OpenPopup(this, AlertKind::Settings);
                break;
        }
    }

    for (int d = 1; d <= kGiftCount; ++d) {
        // The saved key value is read afresh here rather than taken from KeyCount, which dates
        // from when the map was built. With enough keys the tap makes its sound and opens nothing.
        if (!IsHit(GiftBox[d], mapPoint) || !GiftBox[d]->isVisible() || isFindNewJob) continue;
        playTapSound();
        // A box opens only through the level flow, never by a tap.
        if (SavedProgress(Format("KeyValue%d", d)) < KeyNeed[d]) OpenPopup(this, AlertKind::UnlockKey);
    }

    for (int m = 1; m <= kLevelCount; ++m) {
        if (!IsHit(LevelButton[m], mapPoint) || !LevelNoLabel[m]->isVisible()) continue;
        if (TotalLife > 0 && LevelButton[m]->isVisible() && !isFindNewJob) {
            playTapSound();
            LevelNumber = m;
            // Getno keeps the level's number on the whole map, while LevelNumber ends as its
            // number inside the restaurant held in MainLevelNumber.
            Getno = m;
            const LocalLevel local = ToLocalLevel(m);
            MainLevelNumber = local.restaurant;
            LevelNumber = local.level;
            const int stage = stageToPlay(m);
            if (stage > kStageCount) {
                OpenPopup(this, AlertKind::NoMoreJob);
            } else {
                // The stage has to be set before openLevelStart, which opens the popup for
                // whatever stage is selected. A level with its three stages won gives 4 and takes
                // the other branch, leaving SubLevelNumber as it was.
                SubLevelNumber = stage;
                openLevelStart();
            }
        }
        if (TotalLife == 0) {
            playTapSound();
            OpenPopup(this, AlertKind::LifeRefill);
        }
    }

    for (int n = 1; n <= kRestaurantCount; ++n) {
        if (!IsHit(RestaurantBoard[n], mapPoint) || RestaurantBoard[n]->getName() != "UpgradeOpen") continue;
        // a board whose kitchen upgrade screen is not in the game yet does nothing
        SceneFactory upgradeScreen = UpgradeScene(n);
        // The popup test is repeated because an earlier loop may have opened one for this same
        // touch, where a level button or gift box lies over the board. Leaving the map then would
        // throw that popup away.
        if (!upgradeScreen || IsPopupOpen(this)) continue;
        playTapSound();
        AlertNo = static_cast<int>(AlertKind::LevelStart);
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.25f, upgradeScreen()));
    }
}

void LevelSelect::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    TouchPoint = touchPointOf(touches);
    if (IsPopupOpen(this)) return;

    // Only the front plane is held to limits; the others follow it, which keeps their offsets to
    // one another consistent. The limit is tested before the step, so the front plane can come to
    // rest up to one step past it.
    float direction = 0;
    if (LastScrollPoint.x > TouchPoint.x) {
        if (FrontPlane->getPositionX() > kFrontLeftmost * scaleX) direction = -1;
    } else if (LastScrollPoint.x < TouchPoint.x) {
        if (FrontPlane->getPositionX() < kFrontRightmost * scaleX) direction = 1;
    }
    // At a limit the last scroll point is kept. If it is 500 and the finger goes on left to 300,
    // coming back to 400 still counts as left; the map turns once the finger passes 500.
    if (direction == 0) return;
    // One fixed step per move event, however far the finger went.
    BackPlane->setPositionX(BackPlane->getPositionX() + direction * kBackStep * scaleX);
    MiddlePlane->setPositionX(MiddlePlane->getPositionX() + direction * kMiddleStep * scaleX);
    FrontPlane->setPositionX(FrontPlane->getPositionX() + direction * kFrontStep * scaleX);
    LastScrollPoint = TouchPoint;
}

void LevelSelect::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    TouchPoint = touchPointOf(touches);
    engine::log("Move: X= %f  and  Y=%f", TouchPoint.x, TouchPoint.y);
    if (IsPopupOpen(this)) return;
    // A hint armed by ToolTapCommon ends with the first touch released. Touches then stay off
    // until ToolEntry or HandIndication turns them on again.
    if (HintArmed == 1) {
        HintArmed = 0;
        TouchStatus(false);
        HintHand[1]->setVisible(false);
    }
}

void LevelSelect::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    playTapSound();
    // The key code is not looked at, so any released key that reaches this method leaves the map.
    // Touches go off first, so that a tap during the half-second change of scene can't start a
    // level or open a popup.
    TouchStatus(false);
    // A popup left up would keep its video flags; close it the usual way first.
    if (IsPopupOpen(this)) {
        isVideoForDiamond = false;
        isVideoForLife = false;
        removeChildByTag(AlertTag);
        AlertNo = 0;
    }
    ReplaceWithTitle(0.5f);
}
