#pragma once
// The button idiom every popup page shares: a hit is the node's bounding box (in its parent's
// space) holding the point, a button acts only while it runs no action, and a pressed button
// bounces to 0.9 and back over 0.2 s.

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The point, in the node's parent's space, lies in the node's bounding box.
bool IsHit(const engine::Node* node, engine::Vec2 point);
// Hit, shown and running no action.
bool IsIdleHit(const engine::Node* node, engine::Vec2 point);
void PressBounce(engine::Node* node);
// A popup sound: once, pitch 1, pan 0, gain 1.
void PlayAlertSound(const char* file);
