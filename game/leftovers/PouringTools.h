#pragma once
// The kitchen-tool scenes of the effect unit: a tool hops over a bowl and tilts, pours while the
// bowl's content grows or fades in, bursts stars on it, hops home and slides off. A tool tagged 999
// is mirrored where the member reads the tag. Each starts its actions and returns a fixed figure.
// Points are in the tool's parent space; the steps keep the tool, stream and fill alive until they ran.
// An action started by a step begins on the next frame, so each such link adds a frame to the times.

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
class ParticleEffect;
}  // namespace engine

// Shake-pours from a bottle in two bursts.
float BottleUsed(engine::Node* tool, engine::Vec2 pourAt, engine::ParticleEffect* stream,
                 engine::Sprite* fill, engine::Vec2 home, bool wobble);
float WaterUsed(engine::Sprite* tool, engine::Vec2 pourAt, engine::ParticleEffect* stream,
                engine::Sprite* fill, engine::Vec2 home, bool wobble, bool ignored);
// Always tilts left and leaves right; the fill fades in.
float WaterUsed1(engine::Sprite* tool, engine::Vec2 pourAt, engine::ParticleEffect* stream,
                 engine::Sprite* fill, engine::Vec2 home, bool wobble);
float FlourUsed(engine::Sprite* tool, engine::Vec2 pourAt, engine::ParticleEffect* stream,
                engine::Sprite* fill, engine::Vec2 home, bool wobble);
float OilUsed(engine::Sprite* tool, engine::Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill,
              engine::Vec2 home, bool wobble);
float CreamUsed(engine::Sprite* tool, engine::Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill,
                engine::Vec2 home, bool wobble);
float MilkUsed(engine::Sprite* tool, engine::Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill,
               engine::Vec2 home, bool wobble);
// Presses instead of pouring: no tilt and no looping sound.
float EffectUsedMove(engine::Node* tool, engine::Vec2 pourAt, engine::Sprite* stream, engine::Sprite* fill,
                     engine::Vec2 home, bool wobble);
