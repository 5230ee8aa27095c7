#pragma once
// The level map: the hub scene between the title, the restaurants and the kitchen upgrades. It
// shows the 145 level buttons on three scrolling planes, runs the lives clock, credits rewards,
// offers the next level after a win and opens the next restaurant through its gift box.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/EventListener.h"
#include "engine/scene/Layer.h"
#include "game/app/SavedMoment.h"
#include "game/app/StoreWriteMark.h"
#include "game/app/TaskNotices.h"

namespace engine {
class Event;
class Label;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

enum class AlertKind;

class LevelSelect : public engine::Layer {
public:
    // A new scene holding a new map; every entry into the map builds one.
    static engine::Scene* createScene();
    static LevelSelect* create();

    LevelSelect();
    bool init() override;
    const char* getClassName() const override { return "LevelSelect"; }

    // Header, level buttons, boards and gift boxes, from the saved progress.
    void addSprites();
    // The per-frame poll of the hand-over flags.
    void checkSchedule(float dt);

    // Input.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void TouchStatus(bool enabled);

    // Lives clock.
    void CalculateTime();
    void StoreTime();
    void AddLife();
    void AddCalulatedLife();
    void LifeAddAction();

    // Progression.
    void OpenLevelPlayAlert();
    void GiftBoxOpenAction();
    void SetLevelNumber();
    void CheckLevel1Done();
    void CheckLevel2Done();
    void CheckLevel3Done();
    void CheckLevel4Done();
    void CheckLevel5Done();

    // Hints and feedback.
    void ToolTapCommon();
    void ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int angle, int mode);
    void ToolEntry();
    void HandIndication();
    void ArrowMove1(engine::Sprite* arrow, engine::Vec2 from, engine::Vec2 to, int angle, int mode);
    void DelaySound(int kind);
    void DelayTask(int kind);
    void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position);
    void onFeedBackSound();

    // --- scene and header
    engine::Size VisibleSize;
    float scaleX = 0;
    float scaleY = 0;
    float minscale = 0;
    engine::EventListenerTouchAllAtOnce* TouchListener = nullptr;
    int StageDiamondReward[4] = {};  // [1..3] by stage
    engine::Sprite* BackPlane = nullptr;
    engine::Sprite* MiddlePlane = nullptr;
    engine::Sprite* FrontPlane = nullptr;
    engine::Sprite* BackPiece[6] = {};        // [1..5]
    engine::Sprite* MiddlePiece[8] = {};      // [1..7]
    engine::Sprite* FrontPiece[14] = {};      // [1..13]
    engine::Sprite* RestaurantBoard[6] = {};  // [1..5] by restaurant
    engine::Sprite* BoardLight[6] = {};       // [1..5]
    engine::Sprite* HintHand[7] = {};         // [0..6]
    engine::Sprite* HeaderBoard = nullptr;
    engine::Label* LifeLabel = nullptr;
    engine::Label* LifeMaxLabel = nullptr;
    engine::Label* CoinLabel = nullptr;
    engine::Label* DiamondLabel = nullptr;
    engine::Sprite* LifeButton = nullptr;
    engine::Sprite* RewardButton = nullptr;
    engine::Sprite* MenuButton = nullptr;
    engine::Sprite* MenuEntry[5] = {};  // [1..4] home, rate us, daily bonus, settings
    engine::Sprite* TasksButton = nullptr;
    engine::Sprite* VideoButton = nullptr;
    engine::Sprite* ShopButton = nullptr;
    engine::Sprite* BoosterButton = nullptr;

    // --- level buttons, boards and gift boxes ([1..145] by global level, [1..4] by gift box)
    engine::Sprite* LevelButton[146] = {};
    engine::Sprite* LevelStar[146] = {};
    engine::Label* LevelNoLabel[146] = {};
    int ButtonPosX[146] = {};
    int ButtonPosY[146] = {};
    int KeyNeed[5] = {};
    int KeyCount[5] = {};
    engine::Label* BoardKeyLabel[5] = {};
    engine::Sprite* GiftBox[5] = {};
    engine::Sprite* GiftBoxOverlay[5] = {};
    engine::Sprite* GiftBoxLid[5] = {};
    engine::Sprite* GiftBoxIcon[5] = {};
    engine::Label* GiftBoxLabel[5] = {};
    int TodayDay = 0;
    int StoredDay = 0;

    // --- poll
    bool isAllLevelAlertShown = false;
    PendingTaskWatch TasksDue;  // the tasks due for their notice

    // --- input
    engine::Vec2 TouchPoint;
    engine::Vec2 LastScrollPoint;

    // --- lives clock
    int NowHour = 0;
    int NowMin = 0;
    int NowSec = 0;
    int StoreHour = 0;
    int StoreMin = 0;
    int StoreSec = 0;
    int ElapsedHour = 0;
    int ElapsedMin = 0;
    bool isLifeLogDone = false;
    engine::Clock::LocalTime LocalNow;  // the local time of second LocalNowAt
    int64_t LocalNowAt = 0;
    bool LocalNowRead = false;
    MomentValues LifeClockSaved;   // the saved clock as last read,
    StoreWriteMark LifeClockRead;  // when it was read

    // --- progression
    int GiftBoxNo = 0;

    // --- hints
    int HintStep = 0;
    int PraiseCount = 0;
    int HintArmed = 0;

private:
    // The start popup of the selected stage; a stage outside 1..3 never gets one (a finished level
    // gets the no-more-job page instead).
    bool openLevelStart();
    void buildHeader();
    void buildLevelButtons();
    void buildBoards();
    void buildGiftBoxes();
    void startWinSequence();
    void creditStageReward();
    void offerNextLevel();
    // The restaurant-end check of restaurant r (1..4).
    void checkRestaurantDone(int r);
    void unlockNextRestaurant(int r);
    void finishGiftBox(int n);
    // The stage to play of open level g by its saved "LevelValue%d": 1..3, or 4 once all three
    // are won. An open level always has its first stage, whatever the store holds.
    static int stageToPlay(int g);
    // Selects global level g: LevelNumber, Getno, SubLevelNumber and the restaurant.
    void selectLevel(int g);
    // Selects a level that has fewer than three stars: it has a stage left to play.
    void selectUnfinishedLevel(int g);
    // The first level from `first` up to "WhichLevel" with fewer than 3 stars, or 0.
    int findUnfinishedLevel(int first) const;
    void refreshCoinLabel();
    void refreshDiamondLabel();
    void refreshLifeLabel();
    void addHeaderSparkle();
    // The daily bonus falls due on a later date than the one it was last opened on.
    bool isBonusDue() const;
    // Today's date as the day the daily bonus was opened.
    static void storeBonusDate();
    engine::Vec2 touchPointOf(const std::vector<engine::Touch*>& touches) const;
};
