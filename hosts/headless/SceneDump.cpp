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

void writeNode(Writer& w, Node* node, const DesignFrame& frame) {
    w.StartObject();
    w.Key("class");
    w.String(node->getClassName());
    w.Key("name");
    w.String(node->getName().c_str());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("z");
    w.Int(node->getLocalZOrder());
    if (node->getGlobalZOrder() != 0) {
        w.Key("globalZ");
        w.Double(node->getGlobalZOrder());
    }
    std::string picture = node->getPictureName();
    w.Key("picture");
    w.String(picture.c_str());
    std::string text = node->getDescriptionText();
    w.Key("text");
    w.String(text.c_str());
    w.Key("visible");
    w.Bool(node->isVisibleInTree());
    engine::Vec2 at = frame.toDesign(node->convertToWorldSpace(node->getAnchorPointInPoints()));
    w.Key("x");
    w.Double(at.x);
    w.Key("y");
    w.Double(at.y);
    engine::Rect box = worldBox(node);
    engine::Vec2 origin = frame.toDesign(box.origin);
    w.Key("box");
    w.StartArray();
    w.Double(origin.x);
    w.Double(origin.y);
    w.Double(box.size.width / frame.scaleX);
    w.Double(box.size.height / frame.scaleY);
    w.EndArray();
    w.Key("actions");
    w.Uint(static_cast<unsigned>(node->getNumberOfRunningActions()));
    w.Key("children");
    w.StartArray();
    for (Node* child : node->getChildren())
        writeNode(w, child, frame);
    // A running transition shows the arriving scene as its child.
    if (auto* t = dynamic_cast<engine::TransitionScene*>(node)) writeNode(w, t->getInScene(), frame);
    w.EndArray();
    w.EndObject();
}

// Draw order: negative z first, the node, then the rest, and the nodes a global z lifts after the
// tree; reversed at the end for topmost first.
void collect(Node* node, const std::string& picture, std::vector<Node*>& out, std::vector<Node*>& lifted) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], picture, out, lifted);
    // a node scaled to nothing (a closed card) shows nothing, whatever its visible flag says
    if (node->getPictureName() == picture && node->isVisibleInTree()) {
        const engine::Size shown = worldBox(node).size;
        if (shown.width > 0 && shown.height > 0) (node->getGlobalZOrder() > 0 ? lifted : out).push_back(node);
    }
    for (; i < children.size(); ++i)
        collect(children[i], picture, out, lifted);
    if (auto* t = dynamic_cast<engine::TransitionScene*>(node))
        collect(t->getInScene(), picture, out, lifted);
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

std::vector<Node*> nodesShowing(Node* scene, const std::string& picture) {
    std::vector<Node*> out, lifted;
    if (scene) collect(scene, picture, out, lifted);
    std::stable_sort(lifted.begin(), lifted.end(), [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    out.insert(out.end(), lifted.begin(), lifted.end());
    return {out.rbegin(), out.rend()};
}

}  // namespace headless
