#pragma once
// Writes what a scene shows as JSON, in the 1024 x 768 design frame, and finds nodes by picture.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace headless {

struct DesignFrame {
    float scaleX = 1;  // visible width / 1024
    float scaleY = 1;  // visible height / 768
    engine::Vec2 toDesign(engine::Vec2 p) const { return {p.x / scaleX, p.y / scaleY}; }
    engine::Vec2 toVisible(engine::Vec2 p) const { return {p.x * scaleX, p.y * scaleY}; }
};

std::string dumpScene(engine::Node* scene, const DesignFrame& frame);
// Visible nodes showing `picture` (not scaled to nothing), topmost first.
std::vector<engine::Node*> nodesShowing(engine::Node* scene, const std::string& picture);
// The node's box in world space.
engine::Rect worldBox(const engine::Node* node);

}  // namespace headless
