#pragma once
// Steps every running action once a frame, target by target in the order they first ran an
// action. Targets and actions are retained while they run.

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);
    // The Director marks its frames: an action started between frames (by input) starts at the
    // time of the last frame, so the next frame's time counts for it.
    void setInFrame(bool inFrame) { inFrame_ = inFrame; }

private:
    struct Element {
        Node* target = nullptr;  // null once it left, until the compact
        bool paused = false;
        std::vector<Action*> actions;  // null once removed, compacted after the frame's update
        bool holes = false;            // a null is waiting for the compact
        size_t live = 0;               // actions not null
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Stops and releases the slot's action and leaves the slot null, for the next compact. Outside
    // the update the last action's target leaves the manager at once; within it, at its compact.
    void drop(Element& element, Action*& slot);
    // The target leaves the manager (no look finds it) and is let go by settle().
    void leave(Element& element);
    // Lets go of the targets that left, unless an update runs (it does so at its end).
    void settle();
    void compact();

    std::vector<Element> elements_;
    // the action lists of targets that left, emptied, their room kept for the next targets
    std::vector<std::vector<Action*>> spareLists_;
    static constexpr size_t kSpareLists = 32;
    std::vector<Action*> startedBetweenFrames_;
    std::vector<Node*> leaving_;  // targets whose last action left, still held
    int updating_ = 0;
    bool removed_ = false;  // an action left since the last compact
    bool inFrame_ = false;
};

}  // namespace engine
