/*
 * Each class stores just what its one effect needs, and update carries that effect out. They
 * inherit a duration of 0, so a Sequence passes through them within the frame that reaches them.
 */
#pragma once
// Actions that happen at once, mostly as steps of a Sequence.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    // There is no setting to carry over, so a copy is simply a new action.
    Show* clone() const override { return create(); }
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    void update(float) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }
    void update(float) override;
};

// Sets an absolute position in one go, without regard to where the node was.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        position_ = position;
        return true;
    }
    Place* clone() const override { return create(position_); }
    void update(float) override;

private:
    Vec2 position_;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        cleanup_ = cleanup;
        return true;
    }
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float) override;

private:
    bool cleanup_ = true;
};

// Calls a function that takes no arguments; an empty function is accepted and does nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function) {
        function_ = std::move(function);
        return true;
    }
    // Copies the callable: values it captured are duplicated, while captured pointers and
    // references still lead to the same objects.
    CallFunc* clone() const override { return create(function_); }
    void update(float) override;

private:
    std::function<void()> function_;
};

// Like CallFunc, but the function receives the current target, so one function can serve several
// nodes.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function) {
        function_ = std::move(function);
        return true;
    }
    CallFuncN* clone() const override { return create(function_); }
    void update(float) override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
