#include "game/restaurants/common/RestaurantFrame.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/goals/StageGoalTable.h"
#include "game/popups/AllAlert.h"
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
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    TouchListener = engine::EventListenerTouchAllAtOnce::create();
    TouchListener->onTouchesBegan = [this](const auto& t, engine::Event* e) { onTouchesBegan(t, e); };
    TouchListener->onTouchesMoved = [this](const auto& t, engine::Event* e) { onTouchesMoved(t, e); };
    TouchListener->onTouchesEnded = [this](const auto& t, engine::Event* e) { onTouchesEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(TouchListener, this);

    TotalLocalCoin = 0;
    isLevelDone = false;
    isLevelFail = false;
    isAddMoreCustomerOrTime = false;
    isCondition1Fail = false;
    isCondition2Fail = false;

    BackgroundSprite = engine::Sprite::create(BackgroundPicture());
    BackgroundSprite->setPosition(512 * scaleX, 384 * scaleY);
    BackgroundSprite->setScale(scaleX, scaleY);
    addChild(BackgroundSprite);

    // the goal note publishes the stage's goal flags that the set-up reads
    OpenAlert(static_cast<int>(AlertKind::LevelNote));
    Goal = StageGoalTable::find(MainLevelNumber, LevelNumber, SubLevelNumber);

    for (int i = 0; i < 7; ++i) {
        IndicationHands[i] = engine::Sprite::create("Indication_Hand.png");
        if (i < 6)
            IndicationHands[i]->setScale(minscale * 0.7f);
        else
            IndicationHands[i]->setScale(scaleX, scaleY);
        addChild(IndicationHands[i], 16);
        IndicationHands[i]->setVisible(false);
    }

    addSprites();
    TouchStatus(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { ToolEntry(); }), nullptr));
    schedule(&RestaurantFrame::checkSchedule);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode k, engine::Event* e) { onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void RestaurantFrame::TouchStatus(bool on) {
    TouchListener->setEnabled(on);
}

void RestaurantFrame::ToolEntry() {
    ToolStep += 1;
    PraiseBurstCount = 0;
}

bool RestaurantFrame::AlertUp() const {
    return getChildByTag(AlertTag) != nullptr;
}

void RestaurantFrame::OpenAlert(int kind) {
    if (AlertUp()) return;
    AlertNo = kind;
    if (AllAlert* popup = AllAlert::create()) addChild(popup, AlertZOrder, AlertTag);
}

void RestaurantFrame::PlayEffect(const char* file) {
    engine::Director::getInstance()->getAudio()->playEffect(file, false, 1, 0, 1);
}

void RestaurantFrame::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    if (AlertUp()) return;
    PlayEffect("button.mp3");
    TouchStatus(false);
    AlertIndexEx = kExitConfirm;
    if (RingAlertExtra* panel = RingAlertExtra::create()) addChild(panel, kExitPanelZOrder, AlertTag);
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
    PlayEffect("button.mp3");
    ToolTapped = 1;
    IndicationHands[1]->setVisible(false);
    if (ToolStep == 1)
        ArrowMove(IndicationHands[1], {654 * scaleX, 535 * scaleY}, 210, 2);
    else if (ToolStep == 3)
        ArrowMove(IndicationHands[1], {522 * scaleX, 566 * scaleY}, 210, 2);
}

void RestaurantFrame::ArrowMove(engine::Sprite* sprite, engine::Vec2 at, int rotation, int mode) {
    sprite->setVisible(true);
    sprite->stopAllActions();
    sprite->setPosition(at);
    sprite->setRotation(static_cast<float>(rotation));
    if (mode == 1) {
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(0.4f, {at.x - 10 * scaleX, at.y}), engine::MoveTo::create(0.4f, at),
            engine::MoveTo::create(0.4f, {at.x + 10 * scaleX, at.y}), engine::MoveTo::create(0.4f, at),
            nullptr)));
    } else if (mode == 2) {
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(0.2f, {at.x, at.y - 10}), engine::MoveTo::create(0.2f, at),
            engine::MoveTo::create(0.2f, {at.x, at.y + 10}), nullptr)));
    }
}

void RestaurantFrame::ArrowMove1(engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to, int rotation,
                                 int mode) {
    if (mode == 1) {
        sprite->setVisible(true);
        sprite->stopAllActions();
        sprite->setPosition(from);
        sprite->setRotation(static_cast<float>(rotation));
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(1, from), engine::MoveTo::create(1, to),
            engine::Hide::create(), engine::Place::create(from), engine::DelayTime::create(1), nullptr)));
    } else if (mode == 2) {
        sprite->stopAllActions();
        sprite->setVisible(false);
        sprite->setPosition(from);
    }
}

void RestaurantFrame::HandIndication() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                       engine::CallFunc::create([this] { TouchStatus(true); }), nullptr));
}

void RestaurantFrame::DelayTask(int) {}

void RestaurantFrame::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    const char* file = nullptr;
    if (kind == 1 || kind == 5) file = "Level1_Particle.plist";
    if (kind == 2) file = "starSuccess.plist";
    if (!file) return;
    PlayEffect("particle.mp3");
    if (auto* burst = engine::ParticleEffect::create(file)) {
        burst->setPosition(position);
        parent->addChild(burst);
    }
    if (kind == 1) onFeedBackSound();
    if (kind == 5) {
        if (PraiseBurstCount == 0) onFeedBackSound();
        if (++PraiseBurstCount == 3) PraiseBurstCount = 0;
    }
}

void RestaurantFrame::onFeedBackSound() {
    static constexpr const char* kVoices[15] = {
        "awesome.mp3",   "fantastic.mp3", "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
        "nice work.mp3", "perfect.mp3",   "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
        "very good.mp3", "well done.mp3", "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3",
    };
    const int index = engine::Director::getInstance()->getRandom()->nextInt(0, 14);
    PlayEffect(kVoices[index]);
}
