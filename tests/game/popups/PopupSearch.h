#pragma once
// Finding what a popup shows: its nodes, the popup wherever its owner put it, a node by picture.

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/popups/AllAlert.h"

namespace popupsearch {

inline void Collect(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    for (engine::Node* child : node->getChildren())
        Collect(child, out);
}

// The node and everything under it.
inline std::vector<engine::Node*> NodesOf(engine::Node* root) {
    std::vector<engine::Node*> all;
    if (root) Collect(root, all);
    return all;
}

// The popup up anywhere in the running scene (the level map keeps it on its own layer), or null.
inline AllAlert* Shown() {
    for (engine::Node* node : NodesOf(engine::Director::getInstance()->getRunningScene()))
        if (auto* a = dynamic_cast<AllAlert*>(node)) return a;
    return nullptr;
}

// The first node under root showing the picture.
inline engine::Node* Showing(engine::Node* root, const std::string& picture) {
    for (engine::Node* node : NodesOf(root))
        if (node->getPictureName() == picture) return node;
    return nullptr;
}

}  // namespace popupsearch
