/*
 * Plays a timed intro and then replaces itself with the title screen. init starts three
 * independent timelines on the layer: the skeleton, the change of scene and a chain of sounds.
 * They don't wait for each other, so their constants have to be tuned together. Touches are merely
 * remembered and, on release, logged. The remaining methods are cues for sounds, particles and
 * arrows picked by a number, and the sound and particle cues ignore numbers they don't know.
 */
#include "game/leftovers/LoadingScreen.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventListener.h"
#include "engine/director/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/leftovers/CommonEffects.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr float kSkeletonAt = 0.3f;
// Counted from the same start as the sounds, not from the end of the animation; a longer intro
// needs a larger value here.
constexpr float kTitleAt = 8.5f;
constexpr float kTitleFade = 0.5f;
constexpr float kFirstTapAfter = 1.5f;
constexpr float kTapGap = 0.41f;
constexpr float kWhooshGap = 0.5f;
constexpr int kTaps = 8;
constexpr int kWhooshes = 8;

engine::Audio* audio() {
    return engine::Director::getInstance()->getAudio();
}

void playLooping(const char* file) {
    // The id of the started effect is dropped, so such a loop can't be stopped singly;
    // DelaySound(99) ends it along with all other effects.
    audio()->playEffect(file, true, 1, 0, 1);
}

FiniteTimeAction* play(const char* file) {
    // Keeps the pointer and not a copy of the text, so the name must outlive the sequence, as a
    // string literal does.
    return CallFunc::create([file] { playVocla(file); });
}

}  // namespace

engine::Scene* LoadingScreen::createScene() {
    return SceneWithScreen<LoadingScreen>();
}

LoadingScreen* LoadingScreen::create() {
    return engine::createAutoreleased<LoadingScreen>();
}

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    touchListener = WireTouches(this);
    AdmobHelper::hideAd();
    isCBInterShow = -1;

    background = engine::Sprite::create("bg.png");
    background->setPosition(Vec2(512 * scaleX, 384 * scaleY));
    background->setScale(scaleX, scaleY);
    addChild(background);

    addSprites();
    return true;
}

void LoadingScreen::addSprites() {
    // The skeleton is created when the delay is over, so nothing may use it during the first 0.3
    // s.
    runAction(Sequence::create(DelayTime::create(kSkeletonAt), CallFunc::create([this] {
                                   skeleton = engine::Skeleton::createWithJsonFile(
                                       "loading_animation.json", "loading_animation.atlas", 1);
                                   skeleton->setPosition(Vec2(500 * scaleX, -20 * scaleY));
                                   skeleton->setScale(minscale);
                                   addChild(skeleton);
                                   skeleton->setAnimation(0, "animation1", false);
                               }),
                               nullptr));
    runAction(Sequence::create(DelayTime::create(kTitleAt),
                               CallFunc::create([] { ReplaceWithTitle(kTitleFade); }), nullptr));

    // Taps start at 1.5 s and follow every 0.41 s, the last at 4.37 s. Its gap puts the first
    // whoosh at 4.78 s, and seven gaps of 0.5 s put the last at 8.28 s, just before the title at
    // 8.5 s. Changing a count or a gap moves everything after it.
    std::vector<FiniteTimeAction*> sounds{play("Char_jump.mp3"), DelayTime::create(kFirstTapAfter)};
    for (int i = 0; i < kTaps; ++i) {
        sounds.push_back(play("main panel tap.mp3"));
        sounds.push_back(DelayTime::create(kTapGap));
    }
    for (int i = 0; i < kWhooshes; ++i) {
        // The gap goes before each whoosh but the first, so the chain ends on a sound and not on a
        // wait.
        if (i > 0) sounds.push_back(DelayTime::create(kWhooshGap));
        sounds.push_back(play("item go woosh.mp3"));
    }
    runAction(Sequence::createWithVector(sounds));
}

void LoadingScreen::TouchStatus(bool enabled) {
    touchListener->setEnabled(enabled);
}

void LoadingScreen::storeTouch(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchLocation = convertToWorldSpace(touches.front()->getLocation());
}

void LoadingScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    storeTouch(touches);
}

void LoadingScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    storeTouch(touches);
}

void LoadingScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Stored before logging, so the log shows where the finger was lifted.
    storeTouch(touches);
    engine::log("BGLocation=Vec2(%2.0f,%2.0f);", touchLocation.x, touchLocation.y);
}

void LoadingScreen::TouchOff(float seconds) {
    TouchStatus(false);
    // The wait is an action of this layer, so stopping the layer's actions in the meantime would
    // leave touches off.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { TouchStatus(true); }),
                               nullptr));
}

void LoadingScreen::DelaySound(int kind) {
    switch (kind) {
        case 1:
            playLooping("pour_milk.mp3");
            break;
        case 2:
            playLooping("add_powder.mp3");
            break;
        case 3:
            playVocla("yogurt.mp3");
            break;
        case 99:
            // Stops every effect that is playing, not just the two loops started above.
            audio()->stopAllEffects();
            break;
        default:
            break;
    }
}

void LoadingScreen::DelayVocal(int kind) {
    if (kind == 1) playVocla("cut potatos.mp3");
}

void LoadingScreen::soapSound(int kind) {
    if (kind == 1) playVocla("tower_plane_fly.mp3");
}

void LoadingScreen::DelayParticle(int kind, engine::Node* parent, Vec2 position) {
    // Unknown kinds leave before the sound. Kinds 1 and 2 give the burst, 5 the small sparkle, and
    // 1 adds a praise voice.
    if (kind != 1 && kind != 2 && kind != 5) return;
    playVocla("particle.mp3");
    if (kind == 5) {
        SetPartical(parent, "successSparkle_small.plist", position, 0);
        return;
    }
    if (auto* burst = engine::ParticleEffect::create("daquan.plist")) {
        burst->setPosition(position);
        parent->addChild(burst);
        burst->setGlobalZOrder(1);
    }
    if (kind == 1) Apprication();
}

void LoadingScreen::ArrowMove(engine::Sprite* arrow, Vec2 position, int angle, int mode) {
    // The leading :: reaches the free function, which this method's own name hides. Mode 1 is
    // handled here: the arrow swings 60 scaled units to each side, so from x 500 at scaleX 1 it
    // visits 440, 500, 560 and 500 in 1.2 s, for as long as its actions run.
    if (mode != 1) {
        ::ArrowMove(arrow, position, angle, mode, scaleX);
        return;
    }
    ::ArrowMove(arrow, position, angle, 0, scaleX);  // shown, still, in place
    const float x = position.x;
    const float y = position.y;
    using engine::MoveTo;
    arrow->runAction(engine::RepeatForever::create(Sequence::create(
        MoveTo::create(0.3f, Vec2(x - 60 * scaleX, y)), MoveTo::create(0.3f, Vec2(x, y)),
        MoveTo::create(0.3f, Vec2(x + 60 * scaleX, y)), MoveTo::create(0.3f, Vec2(x, y)), nullptr)));
}

// The :: matters here: the arguments are the same, so without it the method would call itself
// without end.
void LoadingScreen::ArrowMove1(engine::Sprite* arrow, Vec2 from, Vec2 to, int angle, int mode) {
    ::ArrowMove1(arrow, from, to, angle, mode);
}
