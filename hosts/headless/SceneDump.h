#pragma once
// Writes what a scene shows as JSON, in the 1024 x 768 design frame, reads the same as plain nodes
// for a reader in the same process, lists the nodes it draws in their order and finds nodes by
// picture.

#include <cstddef>
#include <span>
#include <string>
#include <utility>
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

// One node with the fields dumpScene writes for it, in the design frame.
struct ShownNode {
    const char* className = "";
    std::string name;
    int tag = 0;
    int z = 0;
    float globalZ = 0;
    std::string picture;
    std::string text;
    bool visible = false;  // in the tree
    engine::Vec2 at;       // the anchor point ("x", "y")
    engine::Rect box;      // the world box
    unsigned actions = 0;  // running
    std::span<const ShownNode> children;
};

// A scene as dumpScene writes it, without the text: a player that looks ten times a second reads
// the nodes where it would parse the dump. Read again and again, it keeps its nodes' storage.
class SceneView {
public:
    SceneView() = default;
    // the children point into the view's own nodes
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    SceneView(SceneView&&) = default;
    SceneView& operator=(SceneView&&) = default;

    void read(engine::Node* scene, const DesignFrame& frame);
    // The scene's node; null when none runs.
    const ShownNode* root() const { return used_ ? &nodes_[0] : nullptr; }

private:
    size_t claim(size_t count);
    void fill(engine::Node* node, size_t at, const DesignFrame& frame);

    std::vector<ShownNode> nodes_;
    std::vector<std::pair<size_t, size_t>> childRange_;  // first and count, while reading
    // the nodes above the one being read, the scene first, with their transforms to their parents
    struct Ancestor {
        engine::Node* node;
        engine::AffineTransform toParent;
    };
    std::vector<Ancestor> path_;
    size_t used_ = 0;
};

// Visible nodes that show something (not scaled to nothing), in the order the engine draws them:
// the tree's order, then the nodes a global z lifts, lowest first.
std::vector<engine::Node*> nodesDrawn(engine::Node* scene);
// Those of them showing `picture`, topmost first.
std::vector<engine::Node*> nodesShowing(engine::Node* scene, const std::string& picture);
// The node's box in world space.
engine::Rect worldBox(const engine::Node* node);

}  // namespace headless
