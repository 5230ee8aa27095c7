#pragma once
// The button of the no-more-job and unlock-key pages: it sends the player to the first level that
// still lacks a star. The level map does the finding once the popup is gone.

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}
class AllAlert;

engine::Sprite* AddFindJobButton(AllAlert& alert, const char* picture, float y);
// True when the tap found the button and the popup left.
bool TapFindJobButton(AllAlert& alert, engine::Sprite* button, engine::Vec2 point);
