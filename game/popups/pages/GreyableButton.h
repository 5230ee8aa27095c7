#pragma once
// The buttons of the lives and reward pages that can be greyed out: enabled at opacity 255, off
// at 254 with a greyed picture, and then deaf to taps.

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

// Enabled, hit, shown and running no action.
bool IsEnabledHit(const engine::Sprite* button, engine::Vec2 point);
void GreyButton(engine::Sprite* button, const char* picture);
