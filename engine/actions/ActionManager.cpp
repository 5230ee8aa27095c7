#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    return const_cast<Element*>(std::as_const(*this).find(target));
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    // a node keeps its place in elements_: adding it and the compact are the only moves
    if (!target || target->actionSlot_ == Node::kNoActionSlot) return nullptr;
    return &elements_[target->actionSlot_];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        target->retain();
        target->actionSlot_ = elements_.size();
        elements_.push_back(Element{target, paused, {}});
        e = &elements_.back();
        if (!spareLists_.empty()) {
            e->actions.swap(spareLists_.back());
            spareLists_.pop_back();
        }
    }
    action->retain();
    e->actions.push_back(action);
    ++e->live;
    if (!inFrame_) startedBetweenFrames_.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::drop(Element& element, Action*& slot) {
    Action* action = slot;
    slot = nullptr;
    element.holes = true;
    removed_ = true;
    // gone before its first step: a later action at its address must not take its place there
    if (!startedBetweenFrames_.empty()) std::erase(startedBetweenFrames_, action);
    // Within the update the target keeps its place, so that an action it is given before the
    // update ends runs where it ran before; the update's compact lets it go otherwise.
    if (--element.live == 0 && !updating_) leave(element);
    action->stop();
    action->release();
}

void ActionManager::leave(Element& element) {
    element.target->actionSlot_ = Node::kNoActionSlot;
    leaving_.push_back(element.target);
    element.target = nullptr;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : elements_)
        for (auto& a : e.actions)
            if (a == action) {
                drop(e, a);
                settle();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) {
            drop(*e, a);
            break;
        }
    settle();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) drop(*e, a);
    settle();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a) drop(*e, a);
    settle();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < elements_.size(); ++i)
        for (auto& a : elements_[i].actions)
            if (a) drop(elements_[i], a);
    settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target))
        for (Action* a : e->actions)
            if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    if (const Element* e = find(target))
        for (Action* a : e->actions)
            if (a) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& e : elements_)
        for (Action* a : e.actions)
            if (a) ++n;
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    size_t elementCount = elements_.size();
    for (size_t ei = 0; ei < elementCount; ++ei) {
        if (elements_[ei].paused) continue;
        size_t actionCount = elements_[ei].actions.size();
        for (size_t ai = 0; ai < actionCount; ++ai) {
            Action* action = elements_[ei].actions[ai];
            if (!action) continue;
            // The action's own callbacks may remove it: hold it for the step.
            action->retain();
            bool stepNow = true;
            auto early = std::find(startedBetweenFrames_.begin(), startedBetweenFrames_.end(), action);
            if (early != startedBetweenFrames_.end()) {
                startedBetweenFrames_.erase(early);
                action->step(0);  // its start, at the last frame's time
                stepNow = elements_[ei].actions[ai] == action && !action->isDone();
            }
            if (stepNow) action->step(dt);
            Action*& slot = elements_[ei].actions[ai];
            if (slot == action && action->isDone()) drop(elements_[ei], slot);
            action->release();
        }
    }
    --updating_;
    // Only a removal leaves a hole or a target gone: a frame that removed nothing costs no pass, and
    // one that removed many costs one.
    if (removed_ && !updating_) compact();
    settle();
}

void ActionManager::settle() {
    if (updating_) return;
    // Letting go of a target may destroy it, and its destructor may reach back in here.
    while (!leaving_.empty()) {
        Node* target = leaving_.back();
        leaving_.pop_back();
        target->release();
    }
}

void ActionManager::compact() {
    removed_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& e = elements_[i];
        if (e.target && e.live == 0) leave(e);
        if (!e.target) {
            e.actions.clear();
            if (spareLists_.size() < kSpareLists) spareLists_.push_back(std::move(e.actions));
            continue;
        }
        if (e.holes) {
            e.holes = false;
            e.actions.erase(std::remove(e.actions.begin(), e.actions.end(), nullptr), e.actions.end());
        }
        if (kept != i) {
            elements_[kept] = std::move(e);
            elements_[kept].target->actionSlot_ = kept;
        }
        ++kept;
    }
    elements_.resize(kept);
}

}  // namespace engine
