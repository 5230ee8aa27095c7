#pragma once
// What the tests read off a running game and how they poke it, written once: nodes by the picture
// they show, a screen's layer in the running scene, log lines, host calls, taps on nodes, frames
// stepped while a web answer comes, and popups opened through the game's own door.

#include <rapidjson/document.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AllAlert.h"
#include "game/popups/OpenPopup.h"
#include "hosts/headless/HeadlessGame.h"

namespace testsupport {

// --- nodes

inline void CollectNodes(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    for (engine::Node* child : node->getChildren())
        CollectNodes(child, out);
}

// The node and everything under it, in scene-graph order.
inline std::vector<engine::Node*> NodesOf(engine::Node* root) {
    std::vector<engine::Node*> all;
    if (root) CollectNodes(root, all);
    return all;
}

// The first node under root (itself included) showing the picture, or null.
inline engine::Node* Showing(engine::Node* root, const std::string& picture) {
    for (engine::Node* node : NodesOf(root))
        if (node->getPictureName() == picture) return node;
    return nullptr;
}

// The node and all its parents are visible.
inline bool IsShown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The first node of class T anywhere in the running scene, or null.
template <class T>
T* FindInScene() {
    for (engine::Node* node : NodesOf(engine::Director::getInstance()->getRunningScene()))
        if (auto* found = dynamic_cast<T*>(node)) return found;
    return nullptr;
}

// The running scene's own layer of class T (a direct child), or null while another scene runs.
template <class T>
T* RunningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The design point at the centre of a node, as a tap would hit it.
inline engine::Vec2 CentreOf(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Taps the centre of a node as the player would.
inline void TapNode(headless::HeadlessGame& game, const engine::Node* node) {
    const engine::Vec2 centre = CentreOf(node);
    game.tap(centre.x, centre.y);
}

// --- log and host calls

inline bool LogHas(const std::string& line) {
    for (const std::string& l : engine::Log::lines())
        if (l == line) return true;
    return false;
}

inline bool LogContains(const std::string& part) {
    for (const std::string& l : engine::Log::lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

inline bool LogHasPrefix(const std::string& prefix) {
    for (const std::string& l : engine::Log::lines())
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

// The string arguments of every host call of the method, oldest first (other arguments as "").
inline std::vector<std::vector<std::string>> HostCalls(headless::HeadlessGame& game,
                                                       const std::string& method) {
    rapidjson::Document doc;
    doc.Parse(game.dump("calls").c_str());
    std::vector<std::vector<std::string>> out;
    for (const auto& c : doc.GetArray()) {
        if (method != c["method"].GetString()) continue;
        std::vector<std::string> args;
        for (const auto& a : c["args"].GetArray())
            args.push_back(a.IsString() ? a.GetString() : "");
        out.push_back(args);
    }
    return out;
}

inline int HostCallCount(headless::HeadlessGame& game, const std::string& method) {
    return static_cast<int>(HostCalls(game, method).size());
}

// --- time

// Steps frames, giving the web worker a moment of real time between them, until `done` holds or
// `frames` have passed. Returns whether it held.
inline bool StepUntil(headless::HeadlessGame& game, const std::function<bool()>& done, int frames = 1200) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        game.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// --- the game's own doors

// Today's daily bonus counts as taken, so that no map opens it on its own.
inline void TakeTodaysBonus(headless::HeadlessGame& game) {
    game.setBool("isToadayBonus", true);
    const engine::Clock::LocalTime today = engine::Director::getInstance()->getClock()->localTime();
    game.setInt("StoreDate", today.day);
    game.setInt("StoreMonth", today.month - 1);
    game.setInt("Storeyear", today.year - 1900);
}

// Opens popup `kind` on the owner through OpenPopup; the popup, or null when none opened.
inline AllAlert* OpenPopupOn(engine::Node* owner, int kind) {
    if (!OpenPopup(owner, static_cast<AlertKind>(kind))) return nullptr;
    return dynamic_cast<AllAlert*>(owner->getChildByTag(AlertTag));
}

}  // namespace testsupport
