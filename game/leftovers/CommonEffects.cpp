/*
 * Runs canned actions on scene nodes: scale wobbles, slides, frame animations, sprites and
 * particle bursts. Most helpers build a sequence, hand it to the node and return at once, so the
 * motion plays out over later frames. The slides work as a pair: an exit shifts a node by 900
 * scaled units, and the entry with the same code moves it back by the same amount. Distances and
 * many resting sizes come from the shared factors scaleX, scaleY and minscale. The scale effects
 * use absolute targets, so the node ends at the effect's own final size, whatever size it had
 * before.
 */
#include "game/leftovers/CommonEffects.h"

#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Text.h"

using engine::Vec2;

namespace {

// Multiplied by scaleX or scaleY wherever it is used: with scaleX 0.5 a sideways slide covers 450.
// Exits and entries must share this value, or a node sent out would not return to its old place.
constexpr float kSlideDistance = 900;

// The wobble of a jelly: both axes, five steps of 0.2 s.
struct JellyStep {
    float x, y;
};
// The last step has to be {1, 1}, since the wobble leaves the node at whatever the last row says.
// With factor 0.5 the x scale runs 0.55, 0.5, 0.55, 0.55, 0.5 over one second.
constexpr JellyStep kJellySteps[] = {{1.1f, 1.0f}, {1.0f, 1.1f}, {1.1f, 1.1f}, {1.1f, 1.0f}, {1.0f, 1.0f}};
constexpr float kJellyStepSeconds = 0.2f;

engine::Sequence* jelly(float factor) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (const JellyStep& s : kJellySteps)
        steps.push_back(engine::ScaleTo::create(kJellyStepSeconds, s.x * factor, s.y * factor));
    return engine::Sequence::createWithVector(steps);
}

// Where the exits send a node; codes 1 to 4, else nothing.
bool exitOffset(int direction, Vec2* offset) {
    // The offset is written only for the four known codes, so a caller must test the result before
    // using it.
    switch (direction) {
        case 1:
            *offset = Vec2(-kSlideDistance * scaleX, 0);
            return true;
        case 2:
            *offset = Vec2(kSlideDistance * scaleX, 0);
            return true;
        case 3:
            *offset = Vec2(0, -kSlideDistance * scaleY);
            return true;
        case 4:
            *offset = Vec2(0, kSlideDistance * scaleY);
            return true;
        default:
            return false;
    }
}

// A short squash where the slide lands, from whatever scale the node has by then.
engine::CallFuncN* landing(bool squash) {
    // The scale is read when the slide has ended, not when the sequence is built. The squash
    // starts as an action of its own, so the slide's sequence is over while the squash still has
    // 0.2 s to run: from scale 1 down to 0.95 and back.
    return engine::CallFuncN::create([squash](engine::Node* node) {
        if (!squash) return;
        float s = node->getScale();
        node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, s - 0.05f),
                                                 engine::ScaleTo::create(0.1f, s)));
    });
}

// Drawn over the nodes of other parents too.
void drawAbove(engine::Node* node, int order) {
    node->setGlobalZOrder(static_cast<float>(order));
}

engine::ParticleEffect* addParticle(engine::Node* parent, const std::string& file, Vec2 position, int z) {
    engine::ParticleEffect* effect = engine::ParticleEffect::create(file);
    effect->setPosition(position);
    parent->addChild(effect, z);
    return effect;
}

}  // namespace

// --- node effects

void RoundEffect(engine::Node* parent) {
    // The ring grows from 4 to 13 times its size in 0.8 s and then takes itself off the parent, so
    // the caller has nothing to clean up.
    engine::Sprite* round = engine::Sprite::create("round1.png");
    round->setScale(4 * scaleX, 4 * scaleY);
    round->setPosition(Vec2(512 * scaleX, 384 * scaleY));
    parent->addChild(round);
    drawAbove(round, 50);
    round->runAction(engine::Sequence::create(engine::ScaleTo::create(0.8f, 13 * scaleX, 13 * scaleY),
                                              engine::RemoveSelf::create()));
}

engine::Sprite* CreatSprite(engine::Node* parent, std::string picture, Vec2 position, float scale,
                            int zOrder) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setScale(scale);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

engine::Sprite* CreatSprite(engine::Node* parent, engine::Rect rect, std::string picture, Vec2 position,
                            float scale, int zOrder) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // Cuts the sprite down to one region of the picture; scale and position then apply to that
    // region.
    sprite->setTextureRect(rect);
    sprite->setScale(scale);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

void PlayAnimaion(engine::Node* node, std::string prefix, int first, int last, float secondsPerFrame,
                  int repeat) {
    std::vector<std::string> frames;
    // Both ends count: prefix "a" with 1 to 3 gives a1.png, a2.png and a3.png. At 0.1 s a frame
    // and repeat 2 that plays for 0.6 s. The repeat count must not be negative, because the cast
    // below would turn it into a huge one.
    for (int frame = first; frame <= last; ++frame)
        frames.push_back(prefix + Format("%d.png", frame));
    engine::Animation* animation = engine::Animation::create(frames, secondsPerFrame);
    node->runAction(
        engine::Repeat::create(engine::Animate::create(animation), static_cast<unsigned>(repeat)));
}

void ComeBowlEffect(engine::Sprite* sprite, Vec2 target) {
    sprite->runAction(engine::JumpTo::create(1.0f, target, 200, 1));
}

void JallyEffet_Add_Child(engine::Node* node) {
    // Ends at scale 1, while JallyEffet ends at minscale; choose by the node's resting size.
    node->runAction(jelly(1));
}

void JallyEffet(engine::Node* node, int repeat) {
    // Each round finishes at minscale, so the next one starts from the same size; three rounds
    // take three seconds.
    node->runAction(engine::Repeat::create(jelly(minscale), static_cast<unsigned>(repeat)));
}

void TapEffect(engine::Node* node) {
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.1f * minscale),
                                             engine::ScaleTo::create(0.3f, minscale)));
}

void EffectUsedScale(engine::Sprite* sprite) {
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f),
                                               engine::ScaleTo::create(0.2f, 0.95f),
                                               engine::ScaleTo::create(0.2f, 1.0f)));
}

void EffectSpoon(engine::Sprite* sprite) {
    // Runs until the sprite's actions are stopped, which EffectSpoonStop does.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f, 0.95f), engine::ScaleTo::create(0.2f, 0.95f, 1.0f),
        engine::ScaleTo::create(0.2f, 1.0f))));
}

void EffectSpoonStop(engine::Sprite* sprite, bool restartWobble) {
    sprite->stopAllActions();
    // The stop can catch the sprite in the middle of a squash, so its scale is put back by hand.
    sprite->setScale(1.0f);
    if (restartWobble) EffectMove(sprite);
}

void EffectMove(engine::Sprite* sprite) {
    sprite->stopAllActions();
    // Read after the stop, so the point is fixed while the moves are built. Both moves aim at
    // absolute points around it, so the wobble doesn't drift however long it runs.
    Vec2 at = sprite->getPosition();
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(0.5f, Vec2(at.x + 2, at.y - 2)), engine::MoveTo::create(0.5f, at))));
}

// --- slides

void CommonExitEffect(engine::Node* node, int direction) {
    Vec2 offset;
    // Jumps there in one step, with no action; CommonExitWithEffect takes 0.8 s over the same
    // distance.
    if (exitOffset(direction, &offset)) node->setPosition(node->getPosition() + offset);
}

void CommonExitWithEffect(engine::Node* node, int direction) {
    Vec2 offset;
    if (!exitOffset(direction, &offset)) return;
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0), engine::MoveBy::create(0.8f, offset)));
}

void CommonEntryEffect(engine::Node* node, int direction, bool landingSquash) {
    // Each vector is the reverse of the exit with the same code: exit 1 moves a node by -900 and
    // entry 1 by +900. The entry is relative, so the node must already stand off its final place
    // by that much.
    const Vec2 fromLeft(kSlideDistance * scaleX, 0), fromRight(-kSlideDistance * scaleX, 0);
    const Vec2 fromBelow(0, kSlideDistance * scaleY), fromAbove(0, -kSlideDistance * scaleY);
    // The slide takes 1.5 s, the hop in place 1 s and the pause 0.2 s, so the landing comes 2.7 s
    // after the start. The captures by reference are used up before this function returns, as
    // landing copies its flag.
    auto hopIn = [&](Vec2 by) {
        return engine::Sequence::create(
            engine::EaseBackIn::create(engine::MoveBy::create(1.5f, by)),
            engine::EaseBackOut::create(engine::JumpBy::create(1.0f, Vec2(0, 0), 80, 1)),
            engine::DelayTime::create(0.2f), landing(landingSquash));
    };
    auto riseOrDrop = [&](Vec2 by) {
        return engine::Sequence::create(engine::DelayTime::create(0.2f),
                                        engine::EaseBackInOut::create(engine::MoveBy::create(1.0f, by)),
                                        engine::DelayTime::create(0.2f), landing(landingSquash));
    };
    switch (direction) {
        case 1:
            // This entry has no landing step, so landingSquash has no effect on it; code 5 comes
            // from the same side with the hop and the squash.
            node->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f),
                                         engine::EaseBackIn::create(engine::MoveBy::create(1.0f, fromLeft)),
                                         engine::DelayTime::create(0.2f), engine::CallFunc::create([] {})));
            break;
        case 2:
            node->runAction(hopIn(fromRight));
            break;
        case 3:
            node->runAction(riseOrDrop(fromBelow));
            break;
        case 4:
            node->runAction(riseOrDrop(fromAbove));
            break;
        case 5:
            node->runAction(hopIn(fromLeft));
            break;
        default:
            break;
    }
}

// --- particles

void Particle(engine::Node* parent, Vec2 position) {
    playVocla("particle.mp3");
    engine::ParticleEffect* stars = addParticle(parent, "starParticle.plist", position, 0);
    drawAbove(stars, 1);
}

void SetPartical(engine::Node* parent, std::string particleFile, Vec2 position, int zOrder) {
    // Added at order 0 and then moved to zOrder, which is the order that counts in the end.
    engine::ParticleEffect* effect = addParticle(parent, particleFile, position, 0);
    effect->setLocalZOrder(zOrder);
}

void SetParticl(engine::Node* parent, std::string particleFile, Vec2 position, bool withSound) {
    addParticle(parent, particleFile, position, 50);
    if (withSound) playVocla("particle.mp3");
}

float DurationAnimaion(engine::Skeleton* skeleton, std::string animation) {
    auto duration = static_cast<float>(skeleton->getAnimationDuration(animation));
    engine::log("%f", duration);
    return duration;
}
