#pragma once
// How a kitchen places its sprites: on the layer at a design point scaled to the screen.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A sprite on the layer at design point `at` times (scaleX, scaleY); drawn for the whole frame
// (`screenScale`) it takes (scaleX, scaleY) as its scale, else minscale.
engine::Sprite* OnLayer(engine::Node* layer, const std::string& picture, engine::Vec2 at, bool screenScale,
                        int z);
// The centre of a node in its own points.
engine::Vec2 Centre(const engine::Node* node);
