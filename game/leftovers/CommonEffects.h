#pragma once
// The common effect and sound helpers every screen of the old template could call: node effects,
// slides in and out, sprites and star bursts, sound cues, the interstitial alternation, store links
// and the coin purse. Free functions on the frame thread; nodes are the scene graph's, not owned.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
class Skeleton;
}  // namespace engine

// --- node effects
void RoundEffect(engine::Node* parent);
engine::Sprite* CreatSprite(engine::Node* parent, std::string picture, engine::Vec2 position, float scale,
                            int zOrder);
// `rect` in the picture's pixels.
engine::Sprite* CreatSprite(engine::Node* parent, engine::Rect rect, std::string picture,
                            engine::Vec2 position, float scale, int zOrder);
// Frames are the prefix followed by "%d.png" for first..last.
void PlayAnimaion(engine::Node* node, std::string prefix, int first, int last, float secondsPerFrame,
                  int repeat);
void ComeBowlEffect(engine::Sprite* sprite, engine::Vec2 target);
void JallyEffet_Add_Child(engine::Node* node);
void JallyEffet(engine::Node* node, int repeat);
void TapEffect(engine::Node* node);
void EffectUsedScale(engine::Sprite* sprite);
void EffectSpoon(engine::Sprite* sprite);
void EffectSpoonStop(engine::Sprite* sprite, bool restartWobble);
void EffectMove(engine::Sprite* sprite);

// --- slides: direction 1 left, 2 right, 3 bottom, 4 top (entry: 5 from the left with a hop);
// any other code does nothing
void CommonExitEffect(engine::Node* node, int direction);
void CommonExitWithEffect(engine::Node* node, int direction);
void CommonEntryEffect(engine::Node* node, int direction, bool landingSquash);

// --- particles
void Particle(engine::Node* parent, engine::Vec2 position);
void SetPartical(engine::Node* parent, std::string particleFile, engine::Vec2 position, int zOrder);
void SetParticl(engine::Node* parent, std::string particleFile, engine::Vec2 position, bool withSound);
// Seconds of one play of the named animation, also written to the log.
float DurationAnimaion(engine::Skeleton* skeleton, std::string animation);

// --- sounds (never muted by a saved switch)
void PutSound();
void TapSound();
void playVocla(std::string file);
// Plays the file `repeat` times, `gap` seconds apart, unless the running scene is busy with an action.
void SFXSound(std::string file, float gap, int repeat);
void Apprication();
void FryOilSFX();
void FryOilSFXStop();

// --- ads, links and coins
// Every second request loads an interstitial; every call hides the banner.
void ShowAd(bool ignored, bool request);
void ShowAd(int, int);
void SetttingPanel(engine::Node*);
void Rateus();
void Moarapp();
// Spends `price` of the saved "CoinCount" on the item whose saved bool is `itemKey`.
bool CheckCoin(int price, std::string itemKey);
