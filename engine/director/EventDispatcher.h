#pragma once
// Delivers touches and keys to the listeners of the running scene, topmost node first. A one-by-one
// listener that claims a touch and swallows it keeps it from every listener below. Nothing is
// delivered while a scene transition runs.

#include <cstdint>
#include <map>
#include <span>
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
    using TouchPoints = std::span<const std::pair<int, Vec2>>;
    void touchesBegan(TouchPoints touches);
    void touchesMoved(TouchPoints touches);
    void touchesEnded(TouchPoints touches);
    void touchesCancelled(TouchPoints touches);
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& t) { touchesBegan(TouchPoints(t)); }
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& t) { touchesMoved(TouchPoints(t)); }
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& t) { touchesEnded(TouchPoints(t)); }
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& t) { touchesCancelled(TouchPoints(t)); }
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

    using ActiveTouches = std::map<int, ActiveTouch>;

    // Touch (or key) listeners of the running scene, topmost node first; worked out again only after
    // a tree or the listeners changed (a tap in a still scene walks no tree), and then from the
    // listeners' own lines of parents, not from their siblings.
    const std::vector<EventListener*>& orderedListeners(bool touches);
    void dispatchTouches(Phase phase, TouchPoints touches);
    ActiveTouches::iterator startTouch(int id, Vec2 location);
    void endTouch(ActiveTouches::iterator it);
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
    bool blocked() const;
    bool isLive(EventListener* listener) const;

    // One step of the way down from the scene to a listener's node: a branch drawn at its z, then in
    // the order its nodes came; the node itself last, between its negative-z children and the rest.
    struct DrawStep {
        int64_t z2 = -1;  // twice the z-order, odd for the node itself
        unsigned arrival = 0;
        auto operator<=>(const DrawStep&) const = default;
    };
    struct Order {
        std::vector<EventListener*> listeners;
        bool valid = false;
        uint64_t treeGeneration = 0;
        // kept for the next time the order is worked out
        std::vector<EventListener*> candidates;
        std::vector<DrawStep> steps;                  // every candidate's way down, one after another
        std::vector<std::pair<size_t, size_t>> ways;  // each candidate's [begin, end) in steps
        std::vector<size_t> ranked;
    };

    std::vector<EventListener*> listeners_;
    Order touchOrder_, keyOrder_;
    ActiveTouches active_;
    // An ended touch with its Touch when nobody else holds that, for the next one to begin; and the
    // last dispatch's lists. A dispatch from inside a listener finds them taken and makes its own.
    ActiveTouches::node_type spareTouch_;
    std::vector<ActiveTouch*> touchesBuffer_;
    std::vector<RefPtr<EventListener>> heldBuffer_;
    std::vector<Touch*> openBuffer_;
    bool enabled_ = true;
};

}  // namespace engine
