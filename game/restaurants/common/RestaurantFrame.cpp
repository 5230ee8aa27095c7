#include "game/restaurants/common/RestaurantFrame.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/promo/RingAlertExtra.h"

namespace {

constexpr int kExitConfirm = 51;
constexpr int kExitPanelZOrder = 101;
// The notes stand over the kitchen and the flights, under the popups.
constexpr int kDimZOrder = 100;
constexpr int kNoteZOrder = 101;

}  // namespace

bool RestaurantFrame::init() {
    if (!Layer::init()) return false;
    TouchListener = WireTouches(this);

    TotalLocalCoin = 0;
    isLevelDone = false;
    isLevelFail = false;
    isAddMoreCustomerOrTime = false;
    isCondition1Fail = false;
    isCondition2Fail = false;
    // a video that ended after its offer closed, or in an earlier run, answers no offer of this
    // stage: left standing, the first offer would take it as a free continue
    isVideoForContinue = false;
    if (Settings().getBoolForKey("V4VC_VideoAdd")) Settings().setBoolForKey("V4VC_VideoAdd", false);

    BackgroundSprite = engine::Sprite::create(BackgroundPicture());
    BackgroundSprite->setPosition(512 * scaleX, 384 * scaleY);
    BackgroundSprite->setScale(scaleX, scaleY);
    addChild(BackgroundSprite);

    // the goal note publishes the stage's goal flags that the set-up reads
    OpenPopup(this, AlertKind::LevelNote);
    Goal = StageGoalTable::find(MainLevelNumber, LevelNumber, SubLevelNumber);

    AddHintHands(this, IndicationHands, minscale, scaleX, scaleY);

    addSprites();
    PreparePictures();
    TouchStatus(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { ToolEntry(); }), nullptr));
    schedule(&RestaurantFrame::checkSchedule);

    WireBackKey(this);
    return true;
}

void RestaurantFrame::PreparePictures() {
    std::vector<std::string> pictures;
    Customers.Pictures(pictures);
    Flights.Pictures(pictures);
    KitchenPictures(pictures);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (!cache) return;
    prepared_.reserve(pictures.size());
    for (const std::string& picture : pictures)
        if (!picture.empty()) prepared_.emplace_back(cache->addImage(picture));
}

void RestaurantFrame::TouchStatus(bool on) {
    TouchListener->setEnabled(on);
}

void RestaurantFrame::ToolEntry() {
    ToolStep += 1;
    PraiseBurstCount = 0;
}

bool RestaurantFrame::AlertUp() const {
    return IsPopupOpen(this);
}

void RestaurantFrame::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    if (AlertUp()) return;
    PlayAlertSound("button.mp3");
    TouchStatus(false);
    AlertIndexEx = kExitConfirm;
    RingAlertExtra* panel = RingAlertExtra::create();
    if (!panel) return;
    addChild(panel, kExitPanelZOrder, AlertTag);
    if (ExitPanelPausesKitchen && !pausedForExitPanel_) {
        pausedForExitPanel_ = true;
        PauseAction();
        // the layer's own timed steps too (arrivals, serves under way); its poll goes on
        engine::Director::getInstance()->getActionManager()->pauseTarget(this);
    }
}

void RestaurantFrame::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!touches.empty()) TouchPoint = convertToNodeSpace(touches.front()->getLocation());
}

void RestaurantFrame::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    TouchPoint = convertToNodeSpace(touches.front()->getLocation());
    engine::log("Move: X= %f  and  Y=%f", static_cast<double>(TouchPoint.x),
                static_cast<double>(TouchPoint.y));
    if (ToolTapped == 1) {
        ToolTapped = 0;
        TouchStatus(false);
        IndicationHands[1]->setVisible(false);
    }
}

int RestaurantFrame::RegularCustomers() const {
    return LevelNumber >= 0 && LevelNumber < 60 ? CustomerCount[LevelNumber] : 0;
}

void RestaurantFrame::BuildFailNote() {
    BlackScreen = engine::Sprite::create("black_screen.png");
    BlackScreen->setPosition(512 * scaleX, 384 * scaleY);
    BlackScreen->setScale(scaleX, scaleY);
    BlackScreen->setOpacity(150);
    BlackScreen->setVisible(false);
    addChild(BlackScreen, kDimZOrder);

    FailNote = engine::Sprite::create("alert_note.png");
    FailNote->setPosition(512 * scaleX, 384 * scaleY);
    FailNote->setScale(minscale);
    FailNote->setVisible(false);
    addChild(FailNote, kNoteZOrder);
    auto* chef = engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas");
    chef->setPosition(130, 16);
    chef->setAnimation(0, "level note failed ani", true);
    chef->setScaleX(-1);
    FailNote->addChild(chef);
    FailLabel = engine::Label::createWithTTF("Write Fail Text Here", "Arial_Rounded_MT_Bold.ttf", 30,
                                             engine::Size(300, 0), engine::TextHAlignment::CENTER);
    FailLabel->setPosition(390, 140);
    FailLabel->setTextColor(engine::Color4B(158, 48, 40, 255));
    FailNote->addChild(FailLabel);
}

// --- pause and resume

void RestaurantFrame::PauseAction() {
    engine::Director::getInstance()->getAudio()->pauseEffect(static_cast<unsigned>(soundply));
    Customers.Pause(true);
    PauseStations(true);
}

void RestaurantFrame::ResumeAction() {
    engine::Director::getInstance()->getAudio()->resumeEffect(static_cast<unsigned>(soundply));
    Customers.Pause(false);
    PauseStations(false);
}

// --- template hint and praise helpers (the screen template's; no flow of the stage calls them)

void RestaurantFrame::ToolTapCommon() {
    PlayAlertSound("button.mp3");
    ToolTapped = 1;
    PointTapHint(IndicationHands[1], ToolStep, scaleX, scaleY);
}

void RestaurantFrame::ArrowMove(engine::Sprite* sprite, engine::Vec2 at, int rotation, int mode) {
    ::ArrowMove(sprite, at, rotation, mode, scaleX);
}

void RestaurantFrame::ArrowMove1(engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to, int rotation,
                                 int mode) {
    ::ArrowMove1(sprite, from, to, rotation, mode);
}

void RestaurantFrame::HandIndication() {
    TouchOnNextFrame(this, [this] { TouchStatus(true); });
}

void RestaurantFrame::DelayTask(int) {}

void RestaurantFrame::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    ::DelayParticle(kind, parent, position, PraiseBurstCount);
}

void RestaurantFrame::onFeedBackSound() {
    PlayPraiseVoice();
}
