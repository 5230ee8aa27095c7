#pragma once
// Placing a kitchen's pictures: a sprite on the layer at a design point, at full screen scale or
// the uniform minscale, the centre of a node's picture for what sits on it, and a served dish's
// flight onto its order icon.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

engine::Sprite* OnLayer(engine::Node* layer, const std::string& picture, engine::Vec2 at, bool screenScale,
                        int z);
engine::Vec2 Centre(const engine::Node* node);
// The served dish flies from the finger (a world point) onto its order icon; the icon shrinks away.
void FlyToIcon(engine::Sprite* flying, engine::Sprite* board, engine::Sprite* icon, engine::Vec2 worldFrom);
