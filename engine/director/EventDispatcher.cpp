/*
 * Keeps the registered listeners and the touches now down, and hands input to callbacks. Touch
 * calls share one path: it updates the table of active touches, takes the cached listener order,
 * walks a retained copy of it and drops the finished touches. Keys take a shorter path without the
 * table. A touch must begin before its moves or its end count, and a one-by-one listener hears
 * those only if it claimed the touch at its began. Callbacks may add or remove listeners, so
 * liveness is checked again before each delivery.
 */
#include "engine/director/EventDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// A listener sits on one node at a time: a second add is ignored until it has been removed. The
// retain here is matched by the release in removeEventListener. On a node that isn't running yet
// the listener starts paused.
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
    // Claims are bare pointers, so they go before the reference does.
    for (auto& [id, active] : active_)
        active.claimedBy.erase(std::remove(active.claimedBy.begin(), active.claimedBy.end(), listener),
                               active.claimedBy.end());
    // Clearing the flag makes isLive fail, which silences the listener in a dispatch that still
    // holds it. The release comes last because it may destroy the object.
    listener->setRegistered(false);
    listener->setNode(nullptr);
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    // Matches are gathered first because removeEventListener erases from listeners_, which would
    // upset a loop running over it.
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
    if (!spareTouch_.empty()) {
        // The spare touch is outside active_, so the loop above doesn't reach it and its reference
        // is dropped here.
        spareTouch_.mapped().touch->release();
        spareTouch_ = {};
    }
}

// Sets a flag only. The cached order stays valid because isLive looks at the flag on delivery.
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

// Asked right before a callback, as an earlier callback in the same dispatch may have removed,
// disabled or paused this listener or taken its node out of the scene.
bool EventDispatcher::isLive(EventListener* listener) const {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused() &&
           listener->getNode() && listener->getNode()->isRunning();
}

// Returns a reference into the cache, which a callback can cause to be rebuilt; callers copy the
// list before they call anyone. A running scene is expected, which blocked() has checked by then.
const std::vector<EventListener*>& EventDispatcher::orderedListeners(bool touches) {
    Order& cached = touches ? touchOrder_ : keyOrder_;
    if (cached.valid && cached.treeGeneration == Node::getTreeGeneration()) return cached.listeners;
    const Node* scene = Director::getInstance()->getRunningScene();
    // Each listener's way down from the scene, whose lexicographic order is the draw order: only its
    // node's own line of parents is looked at, never their siblings. None for a node not in the scene.
    std::vector<DrawStep>& steps = cached.steps;
    cached.candidates.clear();
    cached.ways.clear();
    steps.clear();
    for (EventListener* l : listeners_) {
        // one-by-one and all-at-once touch listeners share one order
        if ((l->getType() == EventListener::Type::Keyboard) == touches || !l->getNode()) continue;
        // Ways are kept as offsets, not iterators, because steps may reallocate while it grows.
        const size_t begin = steps.size();
        // The node's own step has z2 -1, between a child at z -1 (z2 -2) and one at z 0 (z2 0). So
        // the topmost-first order is the child at z 0, the node, then the child at z -1.
        steps.push_back({});
        const Node* node = l->getNode();
        for (; node != scene && node->getParent(); node = node->getParent())
            steps.push_back({2 * static_cast<int64_t>(node->getLocalZOrder()), node->getOrderOfArrival()});
        if (node != scene) {
            steps.resize(begin);
            continue;
        }
        // The climb gathered steps from the node upwards; comparison has to start at the scene's
        // end.
        std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(begin), steps.end());
        cached.candidates.push_back(l);
        cached.ways.emplace_back(begin, steps.size());
    }
    // The ranges are passed in reverse, b before a, so the way that is drawn later ranks first.
    auto above = [&](size_t a, size_t b) {
        const auto [a0, a1] = cached.ways[a];
        const auto [b0, b1] = cached.ways[b];
        return std::lexicographical_compare(
            steps.begin() + static_cast<std::ptrdiff_t>(b0), steps.begin() + static_cast<std::ptrdiff_t>(b1),
            steps.begin() + static_cast<std::ptrdiff_t>(a0), steps.begin() + static_cast<std::ptrdiff_t>(a1));
    };
    // topmost first; listeners of one node keep the order they were added in (a handful: moved into
    // place one by one, with no sort's buffer)
    std::vector<size_t>& ranked = cached.ranked;
    ranked.clear();
    for (size_t i = 0; i < cached.candidates.size(); ++i)
        ranked.push_back(i);
    if (ranked.size() > 32) {
        std::stable_sort(ranked.begin(), ranked.end(), above);
    } else {
        for (size_t i = 1; i < ranked.size(); ++i) {
            const size_t r = ranked[i];
            size_t j = i;
            // The comparison is strict, so an equal listener stops the shift and listeners of one
            // node keep their order.
            for (; j > 0 && above(r, ranked[j - 1]); --j)
                ranked[j] = ranked[j - 1];
            ranked[j] = r;
        }
    }
    cached.listeners.clear();
    for (size_t r : ranked)
        cached.listeners.push_back(cached.candidates[r]);
    cached.valid = true;
    cached.treeGeneration = Node::getTreeGeneration();
    return cached.listeners;
}

// The id must not be active, which dispatchTouches sees to by ending an old touch first. Reusing
// the spare map node with a new key saves allocating both the node and the Touch.
EventDispatcher::ActiveTouches::iterator EventDispatcher::startTouch(int id, Vec2 location) {
    if (spareTouch_.empty()) {
        Touch* touch = new Touch();
        touch->setTouchInfo(id, location);
        return active_.emplace(id, ActiveTouch{touch, false, {}}).first;
    }
    spareTouch_.key() = id;
    ActiveTouch& active = spareTouch_.mapped();
    active.touch->setTouchInfo(id, location);
    active.swallowed = false;
    active.claimedBy.clear();
    return active_.insert(std::move(spareTouch_)).position;
}

void EventDispatcher::endTouch(ActiveTouches::iterator it) {
    ActiveTouches::node_type ended = active_.extract(it);
    // A count of 1 means only the dispatcher holds the Touch. If a listener retained it, reuse
    // would change it under that holder, so it is released instead.
    if (spareTouch_.empty() && ended.mapped().touch->getReferenceCount() == 1) {
        spareTouch_ = std::move(ended);
        return;
    }
    ended.mapped().touch->release();
}

void EventDispatcher::dispatchTouches(Phase phase, TouchPoints points) {
    std::vector<ActiveTouch*> touches = std::move(touchesBuffer_);
    touches.clear();
    for (auto& [id, location] : points) {
        auto it = active_.find(id);
        if (phase == Phase::Began) {
            // A began for an id still down replaces the old touch, so its claims and swallowed
            // flag don't leak into the new one.
            if (it != active_.end()) endTouch(it);
            it = startTouch(id, location);
        } else {
            // A move or end for an id with no began is dropped.
            if (it == active_.end()) continue;
            it->second.touch->moveTo(location);
        }
        // Pointers into a std::map stay valid while other touches come and go.
        touches.push_back(&it->second);
    }

    // The table is kept up even while delivery is blocked. A touch begun then has no claims, so
    // its later moves can reach all-at-once listeners but no one-by-one listener.
    if (!blocked() && !touches.empty()) {
        // One-by-one and all-at-once listeners together, topmost first.
        const std::vector<EventListener*>& ordered = orderedListeners(true);
        // The references keep listeners alive when a callback removes them, and the copy is
        // unaffected by a rebuilt order.
        std::vector<RefPtr<EventListener>> held = std::move(heldBuffer_);
        held.clear();
        held.reserve(ordered.size());
        for (EventListener* l : ordered)
            held.emplace_back(l);
        std::vector<Touch*> open = std::move(openBuffer_);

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
                        // Only began looks at the swallowed flag here; later phases go by the
                        // claim, so the listener that swallowed a touch still gets its moves and
                        // its end.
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
                open.clear();
                // With touches 1 and 2 down and 1 swallowed by a button above, this listener gets
                // a list holding only 2.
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
            // Each listener gets its own Event, and the check follows all of its touches: stopping
            // cuts off the listeners below, not this one's remaining touches.
            if (event.isStopped()) break;
        }
        // Clearing drops the references now but keeps the capacity for the next dispatch.
        held.clear();
        heldBuffer_ = std::move(held);
        openBuffer_ = std::move(open);
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Ids are looked up again, since a callback may itself have dispatched input and ended
        // some of them.
        for (auto& [id, location] : points) {
            auto it = active_.find(id);
            if (it != active_.end()) endTouch(it);
        }
    }
    touchesBuffer_ = std::move(touches);
}

void EventDispatcher::touchesBegan(TouchPoints t) {
    dispatchTouches(Phase::Began, t);
}
void EventDispatcher::touchesMoved(TouchPoints t) {
    dispatchTouches(Phase::Moved, t);
}
void EventDispatcher::touchesEnded(TouchPoints t) {
    dispatchTouches(Phase::Ended, t);
}
void EventDispatcher::touchesCancelled(TouchPoints t) {
    dispatchTouches(Phase::Cancelled, t);
}

// Keys have no claims: a release goes to live listeners whether or not they heard the press, from
// the top down until one stops the event.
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
