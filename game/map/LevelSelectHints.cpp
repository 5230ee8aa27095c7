// The hint and feedback helpers the map shares with the other screens. The map's own flow uses only
// the coin sound after a win; the rest stays available to it.

#include <cstdint>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/map/LevelSelect.h"

namespace {

constexpr const char* kPraiseVoices[] = {
    "awesome.mp3",   "fantastic.mp3", "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
    "nice work.mp3", "perfect.mp3",   "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
    "very good.mp3", "well done.mp3", "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3",
};

engine::Audio* audio() {
    return engine::Director::getInstance()->getAudio();
}

}  // namespace

void LevelSelect::DelaySound(int kind) {
    if (kind == 1) audio()->playEffect("score_coin_star.mp3", false, 1.0f, 0.0f, 1.0f);
    if (kind == 99) audio()->stopAllEffects();
}

void LevelSelect::ToolEntry() {
    ++HintStep;
    PraiseCount = 0;
    TouchStatus(true);
}

void LevelSelect::ToolTapCommon() {
    audio()->playEffect("button.mp3", false, 1.0f, 0.0f, 1.0f);
    HintArmed = 1;
    HintHand[1]->setVisible(false);
    if (HintStep == 1) ArrowMove(HintHand[1], engine::Vec2(654 * scaleX, 535 * scaleY), 210, 2);
    if (HintStep == 3) ArrowMove(HintHand[1], engine::Vec2(522 * scaleX, 566 * scaleY), 210, 2);
}

void LevelSelect::ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int angle, int mode) {
    arrow->setVisible(true);
    arrow->stopAllActions();
    arrow->setPosition(position);
    arrow->setRotation(static_cast<float>(angle));
    const float x = position.x;
    const float y = position.y;
    if (mode == 1) {
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(0.4f, engine::Vec2(x - 10 * scaleX, y)),
                                     engine::MoveTo::create(0.4f, position),
                                     engine::MoveTo::create(0.4f, engine::Vec2(x + 10 * scaleX, y)),
                                     engine::MoveTo::create(0.4f, position), nullptr)));
    } else if (mode == 2) {
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(0.2f, engine::Vec2(x, y - 10)), engine::MoveTo::create(0.2f, position),
            engine::MoveTo::create(0.2f, engine::Vec2(x, y + 10)), nullptr)));
    }
}

void LevelSelect::ArrowMove1(engine::Sprite* arrow, engine::Vec2 from, engine::Vec2 to, int angle, int mode) {
    if (mode == 1) {
        arrow->setVisible(true);
        arrow->stopAllActions();
        arrow->setPosition(from);
        arrow->setRotation(static_cast<float>(angle));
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

void LevelSelect::HandIndication() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                       engine::CallFunc::create([this] { TouchStatus(true); }), nullptr));
}

void LevelSelect::DelayTask(int) {}

void LevelSelect::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    if (kind != 1 && kind != 2 && kind != 5) return;
    audio()->playEffect("particle.mp3", false, 1.0f, 0.0f, 1.0f);
    engine::ParticleEffect* burst =
        engine::ParticleEffect::create(kind == 2 ? "starSuccess.plist" : "Level1_Particle.plist");
    burst->setPosition(position);
    parent->addChild(burst);
    burst->setGlobalZOrder(1);
    if (kind == 1) onFeedBackSound();
    if (kind == 5) {
        // Only every third burst speaks, or the praise would never stop.
        if (PraiseCount == 0) onFeedBackSound();
        if (++PraiseCount == 3) PraiseCount = 0;
    }
}

void LevelSelect::onFeedBackSound() {
    const uint32_t pick = static_cast<uint32_t>(engine::Director::getInstance()->getRandom()->rand()) % 15;
    audio()->playEffect(kPraiseVoices[pick], false, 1.0f, 0.0f, 1.0f);
}
