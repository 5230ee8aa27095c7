#include "engine/director/EventDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Where a node is drawn within `scene`, as a key whose lexicographic order is the draw order: from the
// scene down, the branch's place in its parent's drawing (the negative-z children, the parent itself,
// then the rest), and last the node's own place among its children. Only the node's own line of
// parents is looked at, never the whole tree. False when the node is not in `scene`.
bool drawKey(const Node* node, const Node* scene, std::vector<int>& key) {
    key.clear();
    auto negatives = [](const Node* n) {
        const auto& children = n->getChildren();  // sorted by z
        return static_cast<int>(std::partition_point(children.begin(), children.end(),
                                                     [](const Node* c) { return c->getLocalZOrder() < 0; }) -
                                children.begin());
    };
    key.push_back(negatives(node));
    for (const Node* child = node; child != scene; child = child->getParent()) {
        const Node* parent = child->getParent();
        if (!parent) return false;
        const auto& siblings = parent->getChildren();
        const int index =
            static_cast<int>(std::find(siblings.begin(), siblings.end(), child) - siblings.begin());
        key.push_back(child->getLocalZOrder() < 0 ? index : index + 1);
    }
    std::reverse(key.begin(), key.end());
    return true;
}
}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->isRegistered()) return;
    listener->retain();
    listener->setNode(node);
    listener->setRegistered(true);
    listener->setPaused(!node->isRunning());
    listeners_.push_back(listener);
    touchOrder_.valid = keyOrder_.valid = false;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    touchOrder_.valid = keyOrder_.valid = false;
    for (auto& [id, active] : active_)
        active.claimedBy.erase(std::remove(active.claimedBy.begin(), active.claimedBy.end(), listener),
                               active.claimedBy.end());
    listener->setRegistered(false);
    listener->setNode(nullptr);
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->getNode() == node) doomed.push_back(l);
    for (EventListener* l : doomed)
        removeEventListener(l);
    if (recursive)
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty())
        removeEventListener(listeners_.back());
    for (auto& [id, active] : active_)
        active.touch->release();
    active_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
    for (EventListener* l : listeners_)
        if (l->getNode() == node) l->setPaused(true);
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
    for (EventListener* l : listeners_)
        if (l->getNode() == node) l->setPaused(false);
}

bool EventDispatcher::blocked() const {
    Director* director = Director::getInstance();
    return !enabled_ || !director->getRunningScene() || director->isInTransition();
}

bool EventDispatcher::isLive(EventListener* listener) const {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused() &&
           listener->getNode() && listener->getNode()->isRunning();
}

const std::vector<EventListener*>& EventDispatcher::orderedListeners(bool touches) {
    Order& cached = touches ? touchOrder_ : keyOrder_;
    if (cached.valid && cached.treeGeneration == Node::getTreeGeneration()) return cached.listeners;
    const Node* scene = Director::getInstance()->getRunningScene();
    std::vector<std::pair<std::vector<int>, EventListener*>> found;
    found.reserve(listeners_.size());
    std::vector<int> key;
    for (EventListener* l : listeners_) {
        // one-by-one and all-at-once touch listeners share one order
        if ((l->getType() == EventListener::Type::Keyboard) == touches) continue;
        if (l->getNode() && drawKey(l->getNode(), scene, key)) found.emplace_back(key, l);
    }
    // topmost first; listeners of one node keep the order they were added in
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    cached.listeners.clear();
    for (auto& [o, l] : found)
        cached.listeners.push_back(l);
    cached.valid = true;
    cached.treeGeneration = Node::getTreeGeneration();
    return cached.listeners;
}

void EventDispatcher::dispatchTouches(Phase phase, const std::vector<std::pair<int, Vec2>>& points) {
    std::vector<ActiveTouch*> touches;
    for (auto& [id, location] : points) {
        auto it = active_.find(id);
        if (phase == Phase::Began) {
            if (it != active_.end()) {
                it->second.touch->release();
                active_.erase(it);
            }
            Touch* touch = new Touch();
            touch->setTouchInfo(id, location);
            it = active_.emplace(id, ActiveTouch{touch, false, {}}).first;
        } else {
            if (it == active_.end()) continue;
            it->second.touch->moveTo(location);
        }
        touches.push_back(&it->second);
    }

    if (!blocked() && !touches.empty()) {
        // One-by-one and all-at-once listeners together, topmost first.
        const std::vector<EventListener*>& ordered = orderedListeners(true);
        std::vector<RefPtr<EventListener>> held;
        held.reserve(ordered.size());
        for (EventListener* l : ordered)
            held.emplace_back(l);

        for (auto& holder : held) {
            EventListener* l = holder.get();
            if (!isLive(l)) continue;
            Event event;
            event.setCurrentTarget(l->getNode());
            if (l->getType() == EventListener::Type::TouchOneByOne) {
                auto* one = static_cast<EventListenerTouchOneByOne*>(l);
                for (ActiveTouch* t : touches) {
                    if (!isLive(l)) break;
                    if (phase == Phase::Began) {
                        if (t->swallowed) continue;
                        if (one->onTouchBegan && one->onTouchBegan(t->touch, &event)) {
                            t->claimedBy.push_back(l);
                            if (one->isSwallowTouches()) t->swallowed = true;
                        }
                    } else {
                        if (std::find(t->claimedBy.begin(), t->claimedBy.end(), l) == t->claimedBy.end())
                            continue;
                        if (phase == Phase::Moved && one->onTouchMoved) one->onTouchMoved(t->touch, &event);
                        if (phase == Phase::Ended && one->onTouchEnded) one->onTouchEnded(t->touch, &event);
                        if (phase == Phase::Cancelled && one->onTouchCancelled)
                            one->onTouchCancelled(t->touch, &event);
                    }
                }
            } else {
                auto* all = static_cast<EventListenerTouchAllAtOnce*>(l);
                std::vector<Touch*> open;
                for (ActiveTouch* t : touches)
                    if (!t->swallowed) open.push_back(t->touch);
                if (open.empty()) continue;
                switch (phase) {
                    case Phase::Began:
                        if (all->onTouchesBegan) all->onTouchesBegan(open, &event);
                        break;
                    case Phase::Moved:
                        if (all->onTouchesMoved) all->onTouchesMoved(open, &event);
                        break;
                    case Phase::Ended:
                        if (all->onTouchesEnded) all->onTouchesEnded(open, &event);
                        break;
                    case Phase::Cancelled:
                        if (all->onTouchesCancelled) all->onTouchesCancelled(open, &event);
                        break;
                }
            }
            if (event.isStopped()) break;
        }
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (auto& [id, location] : points) {
            auto it = active_.find(id);
            if (it == active_.end()) continue;
            it->second.touch->release();
            active_.erase(it);
        }
    }
}

void EventDispatcher::touchesBegan(const std::vector<std::pair<int, Vec2>>& t) {
    dispatchTouches(Phase::Began, t);
}
void EventDispatcher::touchesMoved(const std::vector<std::pair<int, Vec2>>& t) {
    dispatchTouches(Phase::Moved, t);
}
void EventDispatcher::touchesEnded(const std::vector<std::pair<int, Vec2>>& t) {
    dispatchTouches(Phase::Ended, t);
}
void EventDispatcher::touchesCancelled(const std::vector<std::pair<int, Vec2>>& t) {
    dispatchTouches(Phase::Cancelled, t);
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    if (blocked()) return;
    const std::vector<EventListener*>& ordered = orderedListeners(false);
    std::vector<RefPtr<EventListener>> held;
    held.reserve(ordered.size());
    for (EventListener* l : ordered)
        held.emplace_back(l);
    for (auto& holder : held) {
        auto* k = static_cast<EventListenerKeyboard*>(holder.get());
        if (!isLive(k)) continue;
        Event event;
        event.setCurrentTarget(k->getNode());
        auto& callback = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::keyPressed(EventKeyboard::KeyCode key) {
    dispatchKey(key, true);
}
void EventDispatcher::keyReleased(EventKeyboard::KeyCode key) {
    dispatchKey(key, false);
}

}  // namespace engine
