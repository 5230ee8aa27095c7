#pragma once
// Delivers touches and keys to the listeners of the running scene, topmost node first. A one-by-one
// listener that claims a touch and swallows it keeps it from every listener below. Nothing is
// delivered while a scene transition runs.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/director/EventListener.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The host's input: points in node units of the visible size, y up.
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);
    void keyPressed(EventKeyboard::KeyCode key);
    void keyReleased(EventKeyboard::KeyCode key);

    size_t listenerCount() const { return listeners_.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct ActiveTouch {
        Touch* touch = nullptr;
        bool swallowed = false;
        std::vector<EventListener*> claimedBy;  // one-by-one listeners that took its began
    };

    // Touch (or key) listeners of the running scene, topmost node first; worked out again only after
    // a tree or the listeners changed (a tap in a still scene walks no tree).
    const std::vector<EventListener*>& orderedListeners(bool touches);
    void dispatchTouches(Phase phase, const std::vector<std::pair<int, Vec2>>& touches);
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
    bool blocked() const;
    bool isLive(EventListener* listener) const;

    struct Order {
        std::vector<EventListener*> listeners;
        bool valid = false;
        uint64_t treeGeneration = 0;
    };

    std::vector<EventListener*> listeners_;
    Order touchOrder_, keyOrder_;
    std::map<int, ActiveTouch> active_;
    bool enabled_ = true;
};

}  // namespace engine
