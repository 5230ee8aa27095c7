/*
 * Runs short cooking animations as chains of timed actions, where one step's callback starts the
 * next. Each public function packs its nodes into a Pour value, starts the first actions and
 * returns at once, while the later steps carry copies of that value. The usual path is hop and
 * tilt, then stream and fill together, then a finish step that bursts stars and sends the tool
 * home and off. Water and sprite pours share one routine each; bottle, flour and the press have
 * their own.
 */
#include "game/leftovers/PouringTools.h"

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/leftovers/CommonEffects.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::RefPtr;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr int kMirroredTag = 999;
const Vec2 kHomeAnchor(0.2f, 0);
constexpr int kExitLeft = 1;
constexpr int kExitRight = 2;

// What one tool scene works on. The steps run frames later and hold their own references: a tool,
// stream or fill that leaves the scene early (a stream's particles end, a screen is cleared) stays
// valid until the last step that names it has gone.
template <class Tool, class Stream>
struct Pour {
    // These members are filled by position in braces, so their order matters: swapping pourAt and
    // home would still compile and send the tool to the wrong place.
    RefPtr<Tool> tool;
    RefPtr<Stream> stream;
    RefPtr<engine::Sprite> fill;
    Vec2 pourAt;
    Vec2 home;
    bool wobble = false;
    bool readsTag = true;  // some members are never mirrored

    bool mirrored() const { return readsTag && tool->getTag() == kMirroredTag; }
};

engine::Audio* audio() {
    return engine::Director::getInstance()->getAudio();
}

void loopSound(const char* file) {
    audio()->playEffect(file, true, 1, 0, 1);
}

// A pour ends by silencing every effect, not only its own loop.
void stopAllSounds() {
    audio()->stopAllEffects();
}

CallFunc* call(std::function<void()> step) {
    return CallFunc::create(std::move(step));
}

engine::JumpTo* hop(float seconds, Vec2 to, float height) {
    return engine::JumpTo::create(seconds, to, height, 1);
}

// The stars at the centre of the fill.
void starBurst(engine::Sprite* fill) {
    engine::Size size = fill->getContentSize();
    Particle(fill, Vec2(size.width / 2, size.height / 2));
}

// The step that sets the fill wobbling when the caller asked for it.
template <class P>
CallFunc* wobbleStep(const P& p) {
    return call([p] {
        if (p.wobble) EffectMove(p.fill.get());
    });
}

// The slide off screen: to the left for a mirrored tool, else to the right.
template <class P>
CallFunc* exitStep(const P& p) {
    // The side is read from the tag when this step runs, not when the pour starts, so a tag
    // changed midway alters the exit but not the tilt.
    return call([p] { CommonExitWithEffect(p.tool.get(), p.mirrored() ? kExitLeft : kExitRight); });
}

using ParticlePour = Pour<engine::Sprite, engine::ParticleEffect>;

// WaterUsed and WaterUsed1: tilt, pour with the water picture, then home and off.
float pourWater(const ParticlePour& p, bool fadeIn) {
    auto finish = [p] {
        // Stopping only ends emission; scale zero hides the particles still in flight.
        p.stream->stopSystem();
        p.stream->setScale(0);
        p.tool->setTexture("water1.png");
        p.tool->runAction(wobbleStep(p));
        stopAllSounds();
        // Uprighting and hopping home take 0.1 + 0.5 = 0.6 s, and the sequence started beside them
        // waits 0.7 s, so the slide off begins after the landing. The anchor changes only once the
        // tool is upright, because it is also the pivot of the rotation.
        p.tool->runAction(Sequence::create(RotateTo::create(0.1f, 0),
                                           call([p] { p.tool->setAnchorPoint(kHomeAnchor); }),
                                           hop(0.5f, p.home, 150)));
        starBurst(p.fill.get());
        p.tool->runAction(Sequence::create(DelayTime::create(0.7f), exitStep(p)));
    };
    auto pourStart = [p, fadeIn, finish] {
        p.stream->resetSystem();
        p.tool->setTexture("water3.png");
        loopSound("pour_milk.mp3");
        // Both end values are absolute, so the caller must hand over a fill that is transparent or
        // scaled down; one already at 255 or 1.0 would show no change during the 2 s.
        engine::FiniteTimeAction* fillUp =
            fadeIn ? static_cast<engine::FiniteTimeAction*>(engine::FadeTo::create(2.0f, 255))
                   : ScaleTo::create(2.0f, 1.0f);
        // The fill's own sequence times the pour: if its actions were stopped here, finish would
        // never run and the tool would stay tilted with the sound looping.
        p.fill->runAction(Sequence::create(fillUp, call(finish)));
    };
    p.tool->runAction(Sequence::create(
        engine::Spawn::create(hop(1.0f, p.pourAt, 100), RotateTo::create(1.0f, p.mirrored() ? 80 : -80)),
        call(pourStart)));
    // 1.0 s of tilt, 2.0 s of filling and the 0.7 s wait put the start of the slide at about 3.7
    // s, 1.5 s before the returned figure.
    return 5.2f;
}

// OilUsed, CreamUsed and MilkUsed: a stream sprite shown and hidden, the tool set upright at once.
struct SpriteTilt {
    float seconds;
    const char* pouringPicture;  // null: the tool keeps its picture while pouring
    const char* donePicture;
};

float pourFromSprite(const Pour<engine::Sprite, engine::Sprite>& p, const SpriteTilt& tilt) {
    auto finish = [p, tilt] {
        p.tool->runAction(wobbleStep(p));
        p.stream->setVisible(false);
        stopAllSounds();
        p.tool->setRotation(0);
        p.tool->setTexture(tilt.donePicture);
        starBurst(p.fill.get());
        p.tool->setAnchorPoint(kHomeAnchor);
        p.tool->runAction(Sequence::create(hop(0.5f, p.home, 150), exitStep(p)));
    };
    auto pourStart = [p, tilt, finish] {
        p.stream->setVisible(true);
        if (tilt.pouringPicture) p.tool->setTexture(tilt.pouringPicture);
        loopSound("pour_milk.mp3");
        p.fill->runAction(Sequence::create(ScaleTo::create(2.0f, 1.0f), call(finish)));
    };
    p.tool->runAction(
        Sequence::create(engine::Spawn::create(hop(tilt.seconds, p.pourAt, 100),
                                               RotateTo::create(tilt.seconds, p.mirrored() ? 80 : -80)),
                         call(pourStart)));
    // For oil, 1.0 + 2.0 + 0.5 = 3.5 s is when the slide starts; cream and milk tilt in 0.5 s, so
    // theirs starts at 3.0 s.
    return 3.5f;
}

}  // namespace

float BottleUsed(engine::Node* tool, Vec2 pourAt, engine::ParticleEffect* stream, engine::Sprite* fill,
                 Vec2 home, bool wobble) {
    const Pour<engine::Node, engine::ParticleEffect> p{tool, stream, fill, pourAt, home, wobble};
    // Flips tilt and shake together: an ordinary tool turns -130 degrees and shakes to the right,
    // a mirrored one turns 130 and shakes to the left.
    const float d = p.mirrored() ? -1.0f : 1.0f;
    auto finish = [p] {
        p.stream->setScale(0);
        p.stream->stopSystem();
        starBurst(p.fill.get());
        p.tool->setAnchorPoint(kHomeAnchor);
        p.tool->runAction(Sequence::create(RotateTo::create(0.1f, 0), hop(0.5f, p.home, 150)));
        p.tool->runAction(Sequence::create(DelayTime::create(0.7f), exitStep(p)));
    };
    // Each burst: the powder runs for 0.2 s, then stops through a 0.3 s shake.
    auto burst = Sequence::create(call([p] {
                                      loopSound("add_powder.mp3");
                                      p.stream->resetSystem();
                                  }),
                                  engine::MoveTo::create(0.2f, pourAt), call([p] {
                                      p.stream->stopSystem();
                                      stopAllSounds();
                                  }),
                                  engine::MoveTo::create(0.3f, pourAt + Vec2(20 * d * scaleX, 20 * scaleY)));
    // The 1.0 s hop, two bursts of 0.5 s and a 0.2 s rest bring finish at 2.2 s. In the first
    // burst the tool is already at pourAt, so the 0.2 s move only spends time; in the second it
    // carries the tool back from the shake offset.
    tool->runAction(
        Sequence::create(engine::Spawn::create(RotateTo::create(1.0f, -130 * d), hop(1.0f, pourAt, 100)),
                         engine::Repeat::create(burst, 2), DelayTime::create(0.2f), call(finish)));
    // Runs beside the tool's sequence with no link between them: the fade starts at 1.5 s and the
    // wobble comes at 2.5 s, when finish has already sent the tool on its way. Changing the burst
    // lengths means adjusting these delays too.
    fill->runAction(Sequence::create(DelayTime::create(1.5f), call([p] {
                                         p.fill->runAction(engine::FadeIn::create(1.0f));
                                         p.tool->runAction(
                                             Sequence::create(DelayTime::create(1.0f), wobbleStep(p)));
                                     })));
    return 3.3f;
}

float WaterUsed(engine::Sprite* tool, Vec2 pourAt, engine::ParticleEffect* stream, engine::Sprite* fill,
                Vec2 home, bool wobble, bool) {
    return pourWater(ParticlePour{tool, stream, fill, pourAt, home, wobble}, false);
}

float WaterUsed1(engine::Sprite* tool, Vec2 pourAt, engine::ParticleEffect* stream, engine::Sprite* fill,
                 Vec2 home, bool wobble) {
    // The inner false turns off reading the tag; the outer true picks the fade over the growth.
    return pourWater(ParticlePour{tool, stream, fill, pourAt, home, wobble, false}, true);
}

float FlourUsed(engine::Sprite* tool, Vec2 pourAt, engine::ParticleEffect* stream, engine::Sprite* fill,
                Vec2 home, bool wobble) {
    const ParticlePour p{tool, stream, fill, pourAt, home, wobble};
    auto finish = [p] {
        p.stream->stopSystem();
        p.stream->setVisible(false);
        p.tool->runAction(wobbleStep(p));
        stopAllSounds();
        p.tool->setAnchorPoint(kHomeAnchor);
        p.tool->runAction(Sequence::create(RotateTo::create(0.1f, 0), hop(0.5f, p.home, 150)));
        starBurst(p.fill.get());
        p.tool->runAction(Sequence::create(DelayTime::create(0.7f), exitStep(p)));
    };
    // Here the tool's slow rise of 100 units is the clock for finish, and the fill grows beside it
    // for the same 2.5 s; with unequal durations the stars would burst too early or too late.
    auto pourStart = [p, finish] {
        p.tool->runAction(
            Sequence::create(engine::MoveTo::create(2.5f, p.pourAt + Vec2(0, 100)), call(finish)));
        loopSound("add_powder.mp3");
        p.stream->resetSystem();
        p.fill->runAction(ScaleTo::create(2.5f, 1.0f));
    };
    tool->runAction(Sequence::create(
        engine::Spawn::create(hop(1.0f, pourAt, 100), RotateTo::create(1.0f, p.mirrored() ? 75 : -75)),
        DelayTime::create(0.5f), call(pourStart)));
    // 1.0 tilt + 0.5 rest + 2.5 pour + 0.7 wait = 4.7 s, the moment the slide begins.
    return 4.7f;
}

float OilUsed(engine::Sprite* tool, Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill, Vec2 home,
              bool wobble) {
    return pourFromSprite({tool, stream, fill, pourAt, home, wobble}, {1.0f, "oil_3.png", "oil_1.png"});
}

float CreamUsed(engine::Sprite* tool, Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill, Vec2 home,
                bool wobble) {
    return pourFromSprite({tool, stream, fill, pourAt, home, wobble, false}, {0.5f, nullptr, "cream_1.png"});
}

float MilkUsed(engine::Sprite* tool, Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill, Vec2 home,
               bool wobble) {
    return pourFromSprite({tool, stream, fill, pourAt, home, wobble, false}, {0.5f, nullptr, "milk_1.png"});
}

float EffectUsedMove(engine::Node* tool, Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill, Vec2 home,
                     bool wobble) {
    const Pour<engine::Node, engine::Sprite> p{tool, stream, fill, pourAt, home, wobble};
    auto finish = [p] {
        starBurst(p.fill.get());
        p.tool->runAction(wobbleStep(p));
        p.tool->setAnchorPoint(kHomeAnchor);
        p.tool->runAction(Sequence::create(hop(0.5f, p.home, 150), exitStep(p)));
    };
    // The stream sprite's drop ends at 0.5 + 1.0 = 1.5 s, and the zero-length fade hides it just
    // as the fill's own 1.5 s wait ends and its swelling starts.
    auto press = [p, finish] {
        Vec2 at = p.stream->getPosition();
        p.stream->runAction(Sequence::create(DelayTime::create(0.5f),
                                             engine::MoveTo::create(1.0f, at + Vec2(0, -150)),
                                             engine::FadeTo::create(0, 0)));
        p.fill->runAction(Sequence::create(DelayTime::create(1.5f), call([] { playVocla("whoo_came.mp3"); }),
                                           ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.2f, 0.95f),
                                           ScaleTo::create(0.2f, 1.0f), call(finish)));
    };
    tool->setAnchorPoint(Vec2(0.5f, 0.2f));
    // The squeeze cuts the height to 85 percent and returns to minscale, whatever scale the tool
    // came with. Press starts at 0.9 s and finish follows 2.4 s later, at 3.3 s.
    tool->runAction(Sequence::create(hop(0.5f, Vec2(pourAt.x, pourAt.y - 60 * scaleY), 100),
                                     ScaleTo::create(0.2f, minscale, 0.85f * minscale),
                                     ScaleTo::create(0.2f, minscale), call(press)));
    return 3.9f;
}
