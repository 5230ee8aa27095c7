#include "hosts/headless/SceneDump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Node.h"

namespace headless {

using engine::Node;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

engine::Rect worldBox(const Node* node) {
    engine::Size s = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, s.width, s.height));
}

namespace {

// What the dump and the view read of a node, its children aside; `toWorld` is the node's transform
// to the world.
void readNode(Node* node, const DesignFrame& frame, const engine::AffineTransform& toWorld, ShownNode& out) {
    out.className = node->getClassName();
    out.name = node->getName();
    out.tag = node->getTag();
    out.z = node->getLocalZOrder();
    out.globalZ = node->getGlobalZOrder();
    out.picture = node->getPictureName();
    out.text = node->getDescriptionText();
    out.visible = node->isVisibleInTree();
    out.at = frame.toDesign(toWorld.apply(node->getAnchorPointInPoints()));
    const engine::Size s = node->getContentSize();
    const engine::Rect box = toWorld.applyToRect(engine::Rect(0, 0, s.width, s.height));
    out.box = {frame.toDesign(box.origin), {box.size.width / frame.scaleX, box.size.height / frame.scaleY}};
    out.actions = static_cast<unsigned>(node->getNumberOfRunningActions());
}

// A running transition shows the arriving scene as its last child.
Node* arriving(Node* node) {
    auto* t = dynamic_cast<engine::TransitionScene*>(node);
    return t ? t->getInScene() : nullptr;
}

void writeNode(Writer& w, Node* node, const DesignFrame& frame) {
    ShownNode n;
    readNode(node, frame, node->getNodeToWorldTransform(), n);
    w.StartObject();
    w.Key("class");
    w.String(n.className);
    w.Key("name");
    w.String(n.name.c_str());
    w.Key("tag");
    w.Int(n.tag);
    w.Key("z");
    w.Int(n.z);
    if (n.globalZ != 0) {
        w.Key("globalZ");
        w.Double(n.globalZ);
    }
    w.Key("picture");
    w.String(n.picture.c_str());
    w.Key("text");
    w.String(n.text.c_str());
    w.Key("visible");
    w.Bool(n.visible);
    w.Key("x");
    w.Double(n.at.x);
    w.Key("y");
    w.Double(n.at.y);
    w.Key("box");
    w.StartArray();
    w.Double(n.box.origin.x);
    w.Double(n.box.origin.y);
    w.Double(n.box.size.width);
    w.Double(n.box.size.height);
    w.EndArray();
    w.Key("actions");
    w.Uint(n.actions);
    w.Key("children");
    w.StartArray();
    for (Node* child : node->getChildren())
        writeNode(w, child, frame);
    if (Node* in = arriving(node)) writeNode(w, in, frame);
    w.EndArray();
    w.EndObject();
}

// Draw order: negative z first, the node, then the rest, and the nodes a global z lifts after the
// tree. Only nodes that show something are kept, and of those only the ones showing `picture`
// where one is given.
void collect(Node* node, const std::string* picture, std::vector<Node*>& out, std::vector<Node*>& lifted) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], picture, out, lifted);
    // a node scaled to nothing (a closed card) shows nothing, whatever its visible flag says
    if ((!picture || node->getPictureName() == *picture) && node->isVisibleInTree()) {
        const engine::Size shown = worldBox(node).size;
        if (shown.width > 0 && shown.height > 0) (node->getGlobalZOrder() > 0 ? lifted : out).push_back(node);
    }
    for (; i < children.size(); ++i)
        collect(children[i], picture, out, lifted);
    if (auto* t = dynamic_cast<engine::TransitionScene*>(node))
        collect(t->getInScene(), picture, out, lifted);
}

// The kept nodes in the order they are drawn: the tree's, then the lifted ones by global z.
std::vector<Node*> drawOrder(Node* scene, const std::string* picture) {
    std::vector<Node*> out, lifted;
    if (scene) collect(scene, picture, out, lifted);
    std::stable_sort(lifted.begin(), lifted.end(), [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    out.insert(out.end(), lifted.begin(), lifted.end());
    return out;
}

}  // namespace

std::string dumpScene(Node* scene, const DesignFrame& frame) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("scene");
    if (scene) {
        writeNode(w, scene, frame);
    } else {
        w.Null();
    }
    w.EndObject();
    return buffer.GetString();
}

void SceneView::read(Node* scene, const DesignFrame& frame) {
    used_ = 0;
    path_.clear();
    if (scene) fill(scene, claim(1), frame);
    for (size_t i = 0; i < used_; ++i)
        nodes_[i].children = {nodes_.data() + childRange_[i].first, childRange_[i].second};
}

// `count` nodes side by side, past those read; a node read before keeps its strings' storage.
size_t SceneView::claim(size_t count) {
    const size_t first = used_;
    used_ += count;
    if (nodes_.size() < used_) {
        nodes_.resize(used_);
        childRange_.resize(used_);
    }
    return first;
}

void SceneView::fill(Node* node, size_t at, const DesignFrame& frame) {
    // The node's ancestors are the path the read came down, but for a transition's arriving scene,
    // which hangs elsewhere: its own are read for it and its children.
    std::vector<Ancestor> elsewhere;
    const bool onPath = node->getParent() == (path_.empty() ? nullptr : path_.back().node);
    if (!onPath) {
        elsewhere.swap(path_);
        for (Node* p = node->getParent(); p; p = p->getParent())
            path_.insert(path_.begin(), {p, p->getNodeToParentTransform()});
    }
    // the product Node::getNodeToWorldTransform makes, nearest parent first, each parent's own
    // transform made once for all its children
    const engine::AffineTransform toParent = node->getNodeToParentTransform();
    engine::AffineTransform toWorld = toParent;
    for (auto p = path_.rbegin(); p != path_.rend(); ++p)
        toWorld = p->toParent * toWorld;
    readNode(node, frame, toWorld, nodes_[at]);

    const auto& children = node->getChildren();
    Node* in = arriving(node);
    const size_t first = claim(children.size() + (in ? 1 : 0));
    childRange_[at] = {first, children.size() + (in ? 1 : 0)};
    path_.push_back({node, toParent});
    for (size_t i = 0; i < children.size(); ++i)
        fill(children[i], first + i, frame);
    if (in) fill(in, first + children.size(), frame);
    path_.pop_back();
    if (!onPath) path_.swap(elsewhere);
}

std::vector<Node*> nodesDrawn(Node* scene) {
    return drawOrder(scene, nullptr);
}

std::vector<Node*> nodesShowing(Node* scene, const std::string& picture) {
    const std::vector<Node*> drawn = drawOrder(scene, &picture);
    return {drawn.rbegin(), drawn.rend()};
}

}  // namespace headless
