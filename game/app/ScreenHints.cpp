/*
 * Shared hint and praise effects that keep no state of their own: the caller passes in its
 * sprites, scales and praise counter. The hint hands are created hidden, and the arrow functions
 * then show, place and animate a single sprite with endless action loops. Bursts, voices and coin
 * sounds play through PlayAlertSound, and a burst can go on to pick a random voice.
 */
#include "game/app/ScreenHints.h"

#include <cstdint>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenKit.h"

const char* const kPraiseVoices[15] = {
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

void AddHintHands(engine::Node* screen, engine::Sprite* (&hands)[7], float minscale, float scaleX,
                  float scaleY) {
    for (int i = 0; i < 7; ++i) {
        hands[i] = engine::Sprite::create("Indication_Hand.png");
        // The first six hands scale evenly, so they keep their proportions; the last one stretches
        // with the screen.
        if (i < 6)
            hands[i]->setScale(static_cast<float>(0.7 * static_cast<double>(minscale)));
        else
            hands[i]->setScale(scaleX, scaleY);
        screen->addChild(hands[i], 16);
        hands[i]->setVisible(false);
    }
}

void ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int rotation, int mode, float scaleX) {
    arrow->setVisible(true);
    // The loops below never end by themselves, so an earlier one has to be dropped or two moves
    // would pull the arrow at once.
    arrow->stopAllActions();
    arrow->setPosition(position);
    arrow->setRotation(static_cast<float>(rotation));
    const float x = position.x;
    const float y = position.y;
    using engine::MoveTo;
    // With x = 100 and scaleX = 2 the arrow visits 80, 100, 120 and 100, so each round starts
    // where the last one ended.
    if (mode == 1) {
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            MoveTo::create(0.4f, {x - 10 * scaleX, y}), MoveTo::create(0.4f, {x, y}),
            MoveTo::create(0.4f, {x + 10 * scaleX, y}), MoveTo::create(0.4f, {x, y}), nullptr)));
    } else if (mode == 2) {
        // This round ends at y + 10, so from the second round on the first step covers 20 points
        // in its 0.2 s.
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(MoveTo::create(0.2f, {x, y - 10}), MoveTo::create(0.2f, {x, y}),
                                     MoveTo::create(0.2f, {x, y + 10}), nullptr)));
    }
}

void ArrowMove1(engine::Sprite* arrow, engine::Vec2 from, engine::Vec2 to, int rotation, int mode) {
    if (mode == 1) {
        arrow->setVisible(true);
        arrow->stopAllActions();
        // The arrow must already stand at `from`: the first one-second move then goes nowhere and
        // serves as the hold before the slide.
        arrow->setPosition(from);
        arrow->setRotation(static_cast<float>(rotation));
        // the way back is a 0 s move: it lands on `from` in the same step a jump would
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(1.0f, from), engine::MoveTo::create(1.0f, to),
            engine::Hide::create(), engine::MoveTo::create(0.0f, from), engine::DelayTime::create(1.0f),
            nullptr)));
    } else if (mode == 2) {
        arrow->stopAllActions();
        arrow->setVisible(false);
        arrow->setPosition(from);
    }
}

void PointTapHint(engine::Sprite* hand, int step, float scaleX, float scaleY) {
    if (!hand) return;
    // Hidden first, so that a step without a hint leaves no hand behind; ArrowMove shows it again
    // for steps 1 and 3.
    hand->setVisible(false);
    if (step == 1) ArrowMove(hand, {654 * scaleX, 535 * scaleY}, 210, 2, scaleX);
    if (step == 3) ArrowMove(hand, {522 * scaleX, 566 * scaleY}, 210, 2, scaleX);
}

void TouchOnNextFrame(engine::Node* screen, std::function<void()> touchOn) {
    // The action runs on the screen itself, so stopping all of the screen's actions before the
    // next frame also drops the callback.
    screen->runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                               engine::CallFunc::create(std::move(touchOn)), nullptr));
}

void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position, int& praiseCount,
                   const char* kindOneBurst) {
    // Other kinds leave before the sound, and without touching the praise counter.
    if (kind != 1 && kind != 2 && kind != 5) return;
    PlayAlertSound("particle.mp3");
    const char* file = kind == 1 ? kindOneBurst : kind == 2 ? "starSuccess.plist" : "Level1_Particle.plist";
    // A burst that can't be created is skipped, while the voice and the counting below still go
    // ahead.
    if (auto* burst = engine::ParticleEffect::create(file)) {
        burst->setPosition(position);
        parent->addChild(burst);
        burst->setGlobalZOrder(1);
    }
    if (kind == 1) PlayPraiseVoice();
    if (kind == 5) {
        // only every third burst speaks, or the praise would never stop
        if (praiseCount == 0) PlayPraiseVoice();
        // The counter runs 0, 1, 2 and back to 0, so starting from 0 the calls 1, 4 and 7 speak.
        // It belongs to the caller and has to live as long as the rhythm should last.
        if (++praiseCount == 3) praiseCount = 0;
    }
}

void PlayPraiseVoice(const char* const (&voices)[15]) {
    // Made unsigned before the modulo so that the index stays within 0..14: a draw of -1 becomes
    // 4294967295 and picks voice 0, where a signed remainder would give -1.
    const auto draw = static_cast<uint32_t>(engine::Director::getInstance()->getRandom()->rand());
    PlayAlertSound(voices[draw % 15]);
}

void PlayCoinSound(int kind, const char* coinSound) {
    if (kind == 1) PlayAlertSound(coinSound);
    if (kind == 99) engine::Director::getInstance()->getAudio()->stopAllEffects();
}
