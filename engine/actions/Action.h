#pragma once
// The base of timed changes to a node. An action is started on a target, stepped by the
// ActionManager every frame, and stopped when done; its time runs from the frame it starts.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // dt: seconds since the last step.
    virtual void step(float dt);
    // t: 0 at the start, 1 at the end.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action that knows how long it takes.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    double getDurationExact() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }

protected:
    double duration_ = 0;
};

// Time-based actions: the elapsed time drives update(elapsed / duration).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    // Moves the action to `elapsed` seconds from its start; composites override it to keep
    // double precision over long runs.
    virtual void advanceTo(double elapsed);

protected:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// Actions that happen at once: update(1) on their first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    bool done_ = false;
};

// Frame times are floats; tolerate rounding so a d-second action ends on the frame where d elapsed.
constexpr double kActionEpsilon = 1e-4;

}  // namespace engine
