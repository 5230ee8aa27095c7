// The popup's feedback sounds, particles, ads and hint arrows and hands.

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"

namespace {

constexpr const char* kPraiseVoices[15] = {
    "awesome.mp3",             // 0
    "fantastic.mp3",           // 1
    "how ameing.mp3",          // 2
    "have a so much fun.mp3",  // 3
    "impressive.mp3",          // 4
    "nice work.mp3",           // 5
    "perfect.mp3",             // 6
    "thank you.mp3",           // 7
    "wonderful.mp3",           // 8
    "superb.mp3",              // 9
    "very good.mp3",           // 10
    "well done.mp3",           // 11
    "nice going.mp3",          // 12
    "mind blowing.mp3",        // 13
    "marvelous.mp3",           // 14
};

}  // namespace

void AllAlert::DelaySound(int) {
    PlayAlertSound("score_coin_star.mp3");
}

void AllAlert::loadAds() {
    AdmobHelper::loadAdmob();
}

void AllAlert::onFeedBackSound() {
    const auto draw = static_cast<unsigned>(engine::Director::getInstance()->getRandom()->rand());
    PlayAlertSound(kPraiseVoices[draw % 15]);
}

void AllAlert::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    if (kind != 1 && kind != 2 && kind != 5) return;
    PlayAlertSound("particle.mp3");
    if (auto* burst =
            engine::ParticleEffect::create(kind == 2 ? "starSuccess.plist" : "Level1_Particle.plist")) {
        burst->setPosition(position);
        parent->addChild(burst);
    }
    if (kind == 1) onFeedBackSound();
    if (kind == 5) {
        // the voice comes with the first of every three bursts
        if (FeedbackSoundCount == 0) onFeedBackSound();
        if (++FeedbackSoundCount == 3) FeedbackSoundCount = 0;
    }
}

void AllAlert::ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int rotation, int mode) {
    arrow->setVisible(true);
    arrow->stopAllActions();
    arrow->setPosition(position);
    arrow->setRotation(static_cast<float>(rotation));
    const float x = position.x;
    const float y = position.y;
    using engine::MoveTo;
    if (mode == 1) {
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            MoveTo::create(0.4f, {x - 10 * scaleX, y}), MoveTo::create(0.4f, {x, y}),
            MoveTo::create(0.4f, {x + 10 * scaleX, y}), MoveTo::create(0.4f, {x, y}), nullptr)));
    } else if (mode == 2) {
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(MoveTo::create(0.2f, {x, y - 10}), MoveTo::create(0.2f, {x, y}),
                                     MoveTo::create(0.2f, {x, y + 10}), nullptr)));
    }
}

void AllAlert::ArrowMove1(engine::Sprite* arrow, engine::Vec2 start, engine::Vec2 end, int rotation,
                          int mode) {
    if (mode == 1) {
        arrow->setVisible(true);
        arrow->stopAllActions();
        arrow->setPosition(start);
        arrow->setRotation(static_cast<float>(rotation));
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(1.0f, start), engine::MoveTo::create(1.0f, end),
            engine::Hide::create(), engine::Place::create(start), engine::DelayTime::create(1.0f), nullptr)));
    } else if (mode == 2) {
        arrow->stopAllActions();
        arrow->setVisible(false);
        arrow->setPosition(start);
    }
}

void AllAlert::HandIndication() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                       engine::CallFunc::create([this] { TouchStatus(true); }), nullptr));
}

void AllAlert::ToolTapCommon() {
    PlayAlertSound("button.mp3");
    engine::Sprite* hand = HintHands[1];
    hand->setVisible(false);
    if (TutorialStep == 1) ArrowMove(hand, {654 * scaleX, 535 * scaleY}, 210, 2);
    if (TutorialStep == 3) ArrowMove(hand, {522 * scaleX, 566 * scaleY}, 210, 2);
}
