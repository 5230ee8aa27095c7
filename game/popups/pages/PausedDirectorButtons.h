#pragma once
// Buttons of the pages that stand over a paused director (level failed, continue offers, pause).
// A press bounce started just before the director pauses again is frozen half-way; such a button
// must still answer, so a frozen bounce does not count as busy.

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Hit and shown, and running no action, or only actions that the paused director holds still.
bool IsPressableHit(const engine::Node* node, engine::Vec2 point);
// The press bounce from the button's rest scale, dropping a bounce the pause left frozen.
void RestartPressBounce(engine::Node* node);
