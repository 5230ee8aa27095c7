#pragma once
// The video buttons of the reward offers: greyed (opacity 254) during the cool-down, and a tap on
// an enabled one asks the host for a video for the reward.

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

// Enabled (opacity 255), hit and running no action.
bool IsVideoButtonHit(const engine::Sprite* button, engine::Vec2 point);
void DisableVideoButton(engine::Sprite* button, const char* picture);
// Press bounce and sound; a video for the reward unless a finished one is still untaken.
void RequestRewardVideo(engine::Sprite* button);
