#pragma once
// The hint and praise helpers of the screen template that the level map, the popup layer, the
// restaurants and the kitchen upgrade screens all carry under the same member names. Each
// screen's members are one-line calls of these, with the screen's own counters and scales.

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The praise voices, picked by a random number modulo 15.
extern const char* const kPraiseVoices[15];

// The screen's seven hint hands, hidden at z-order 16: hands 0..5 at 0.7 x minscale, hand 6 at the
// screen's own (scaleX, scaleY).
void AddHintHands(engine::Node* screen, engine::Sprite* (&hands)[7], float minscale, float scaleX,
                  float scaleY);

// ArrowMove: shows the arrow at `position` with `rotation`; mode 1 bobs it sideways (10 x scaleX),
// mode 2 up and down (10 points, unscaled); other modes leave it still.
void ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int rotation, int mode, float scaleX);
// ArrowMove1: mode 1 slides the arrow from `from` to `to` forever (show, hold 1 s, slide 1 s, hide,
// back to `from`, wait 1 s); mode 2 stops it, hidden at `from`; other modes do nothing.
void ArrowMove1(engine::Sprite* arrow, engine::Vec2 from, engine::Vec2 to, int rotation, int mode);
// ToolTapCommon after its button sound: hides the hand, and at hint step 1 or 3 points it (mode 2,
// rotation 210) at design (654, 535) or (522, 566).
void PointTapHint(engine::Sprite* hand, int step, float scaleX, float scaleY);
// HandIndication: `touchOn` runs after a 0 s delay on the screen, that is on the next frame.
void TouchOnNextFrame(engine::Node* screen, std::function<void()> touchOn);

// DelayParticle: kinds 1, 2 and 5 play "particle.mp3" and add a burst to `parent` at `position`,
// drawn at global z-order 1 above the screen ("starSuccess.plist" for kind 2, "Level1_Particle.plist"
// for kind 5, `kindOneBurst` for kind 1); kind 1 then praises, kind 5 praises on the first of every
// three (`praiseCount` counts them); other kinds do nothing.
void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position, int& praiseCount,
                   const char* kindOneBurst = "Level1_Particle.plist");
// onFeedBackSound: one voice of the table, by a random number modulo 15.
void PlayPraiseVoice(const char* const (&voices)[15] = kPraiseVoices);
// DelaySound of the map and the restaurants: kind 1 plays `coinSound`, kind 99 stops every effect,
// any other kind does nothing.
void PlayCoinSound(int kind, const char* coinSound);
