/*
 * Ties a node to the callbacks for one kind of input. The type fixed at construction tells the
 * dispatcher which subclass to cast to and whether the listener belongs in the touch or the key
 * order. Callbacks are public fields, and an empty one is skipped.
 */
#pragma once
// Listeners for touches and keys, attached to a node: they hear only while the node is in the
// running scene, in scene-graph order, topmost first.

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

    // owned by the dispatcher
    void setNode(Node* node) { node_ = node; }
    // Separate from enabled_, so resuming a node doesn't switch on a listener that was disabled.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    void setRegistered(bool r) { registered_ = r; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    // Not retained; the dispatcher sets it on registration and clears it on removal.
    Node* node_ = nullptr;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    bool init() { return true; }

    // The list is refilled for the next listener, so copy it to keep it past the call.
    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }
    // Counts only when onTouchBegan returns true; a declined touch goes on to the listeners below.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // Returning true claims the touch; without that none of the three callbacks below is called
    // for it.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

class EventKeyboard {
public:
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_ESCAPE, KEY_BACKSPACE, KEY_ENTER, KEY_SPACE };
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
