#pragma once
// The popup layer: one layer for all 22 popup kinds, opened through OpenPopup (OpenPopup.h).
// The frame (dim layer, panel, opening, close button, level header, touch dispatch, close and poll)
// lives here; each kind's page is an AlertPage of its own file, chosen by MakeAlertPage.

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/EventListener.h"
#include "engine/scene/Layer.h"
#include "game/goals/LevelFailedGoalBoard.h"
#include "game/goals/LevelStartGoalBoard.h"
#include "game/popups/AlertKind.h"

namespace engine {
class Event;
class Label;
class ProgressBar;
class Skeleton;
class Sprite;
class Touch;
}  // namespace engine

class AlertPage;

class AllAlert : public engine::Layer {
public:
    // Builds the page of AlertNo; null when AlertNo names no kind (1..22) or the layer fails.
    static AllAlert* create();
    AllAlert();
    ~AllAlert() override;
    bool init() override;
    const char* getClassName() const override { return "AllAlert"; }

    // Switches the popup's touch input on or off.
    void TouchStatus(bool on);
    // A full-screen shade (the frame's own, and the shades pages put over their panel).
    engine::Sprite* AddDim(int zOrder);
    // The per-frame poll: closed promotion popup, finished videos, the lives video button.
    void checkSchedule(float dt);
    // Closes the popup (end of the close button's animation): flags cleared, back to the map
    // after level done or failed, AlertNo 0.
    void ClosePopup();

    void addSprites();
    void ToolEntry();
    // Publishes the current stage's goal into the shared flags and this popup's tables.
    void SetCommonTarget();
    // The goal board of the level-start page.
    void SetAllTareget();
    // The goal board of the level-failed page.
    void SetFailTareget();

    // Feedback and hint helpers.
    void DelaySound(int which);
    void loadAds();
    void onFeedBackSound();
    void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position);
    void ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int rotation, int mode);
    void ArrowMove1(engine::Sprite* arrow, engine::Vec2 start, engine::Vec2 end, int rotation, int mode);
    void HandIndication();
    void ToolTapCommon();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // --- frame fields (pages read and write them)
    engine::Size VisibleSize;
    int TutorialStep = 0;
    int FeedbackSoundCount = 0;
    int MonthDays[12] = {};
    float scaleX = 0;
    float scaleY = 0;
    float minscale = 0;
    engine::Vec2 LastTouch;
    engine::Sprite* DimLayer = nullptr;
    engine::Sprite* HintHands[7] = {};
    engine::Sprite* Panel = nullptr;
    engine::Sprite* CloseButton = nullptr;
    engine::Label* LevelLabel = nullptr;
    engine::Label* StageLabel = nullptr;
    engine::EventListenerTouchAllAtOnce* TouchListener = nullptr;

    // --- goal of the stage, filled by SetCommonTarget ([1..4] by digit count)
    int DigitShiftLeft[5] = {};
    int DigitShiftRight[5] = {};
    int KeyStarNo = 0;
    LevelStartGoalBoard StartBoard;
    LevelFailedGoalBoard FailBoard;

    // --- page fields that the frame or several pages touch (null or 0 until a page builds them)
    engine::Sprite* VideoButton = nullptr;
    engine::Label* CoinLabel = nullptr;
    engine::Sprite* DoubleCoinButton = nullptr;
    int BonusDay = 0;
    int BonusOpenDay = 0;
    engine::Sprite* BonusDayCards[8] = {};  // [1..7]
    engine::Sprite* BonusDayNotes[7] = {};  // [1..6], note j over the card of day j + 1
    engine::Sprite* BonusVideoButton = nullptr;
    engine::Sprite* BonusClaimButton = nullptr;
    engine::Sprite* MysteryPanel = nullptr;
    engine::Sprite* MysteryButton = nullptr;
    engine::Sprite* MysteryShade = nullptr;
    engine::Skeleton* ChefAnimation = nullptr;

    // --- life and video countdowns (pages/AlertCountdown.cpp)
    // Turns the stored start of the page's wait into the time still to wait.
    void CalculateTime();
    void CheckLifeAdTime(float dt);
    void CheckDiamondAdTime(float dt);
    // A new 30-minute life wait from now.
    void LifeWaitRestart();
    int WaitMinutes = 0;
    int CurrentHour = 0;
    int CurrentMin = 0;
    int CurrentSec = 0;
    int StoredHour = 0;
    int StoredMin = 0;
    int StoredSec = 0;
    int CountMin = 0;
    int CountSec = 0;  // 60..1 while whole minutes remain; 0 only at 0:00
    bool CountdownDone = false;
    engine::Label* MinuteLabel = nullptr;
    engine::Label* SecondLabel = nullptr;
    engine::ProgressBar* HeartBar = nullptr;
    engine::Sprite* CoinVideoButton = nullptr;

private:
    std::unique_ptr<AlertPage> page_;
};
