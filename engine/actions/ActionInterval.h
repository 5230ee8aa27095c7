/*
 * Splits the work between two hooks of the base class: simple actions implement update with a
 * fraction, while Sequence, Spawn and Repeat also override advanceTo to follow seconds. The
 * settings given at creation are kept apart from the state read in startWithTarget, and clone
 * passes on just the settings, so a copy of a running action begins afresh. Actions must be
 * started before they are updated.
 */
#pragma once
// The time-based actions: composition (Sequence, Spawn, Repeat, RepeatForever), waiting, and
// changes of position, scale, rotation, opacity and tint over a duration.

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// The list form of Sequence::create and Spawn::create ends at the first null, as the game writes it.
inline void appendAction(std::vector<FiniteTimeAction*>& list, bool& ended, FiniteTimeAction* action) {
    // ended is shared by all calls for one list, so create(a, nullptr, b) keeps a alone.
    if (!action) ended = true;
    if (!ended) list.push_back(action);
}
// Takes a literal nullptr, whose deduced type is std::nullptr_t rather than an action pointer.
inline void appendAction(std::vector<FiniteTimeAction*>&, bool& ended, std::nullptr_t) {
    ended = true;
}

// Its duration is the sum of its children's durations, fixed at init; changing a child's duration
// later does not update it.
class Sequence : public ActionInterval {
public:
    template <class... A>
    static Sequence* create(A... actions) {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        (appendAction(list, ended, actions), ...);
        return createWithVector(list);
    }
    // Unlike create, this form skips null entries and goes on with those behind them.
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double elapsed) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    // Index of the child whose turn it is; it equals the list size once all have finished.
    size_t current_ = 0;
    bool currentStarted_ = false;
    // Seconds taken up by the finished children, which is the start time of the current one.
    double offset_ = 0;
};

// Runs its children at the same time and lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A... actions) {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        (appendAction(list, ended, actions), ...);
        return createWithVector(list);
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double elapsed) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    // Runs parallel to actions_, so both must keep the same length.
    std::vector<bool> finished_;
};

// Runs one action a fixed number of times, reusing the same object for each round.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    void update(float t) override;
    void advanceTo(double elapsed) override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    // Completed rounds, from 0 up to times_; also the index of the round in progress.
    unsigned done_ = 0;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // The action reports no end of its own, so it runs until it is stopped from outside. As a
    // child of a Sequence it would count as one round, because parents go by duration.
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    // An ActionInterval rather than a FiniteTimeAction, because the surplus is worked out from
    // getElapsed.
    ActionInterval* inner_ = nullptr;
};

// Changes nothing on the node; the inherited clock alone makes it last.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    void update(float) override {}
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    // The position written by the last update; a difference from the node's current position is
    // movement from elsewhere.
    Vec2 previous_;
};

// Reuses MoveBy::update and merely works out delta_ from the target position at each start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

// A move along a straight line with arcs added to y. A negative height bends them the other way.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

// Keeps the landing point in end_, since delta_ is worked out anew at each start.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Absolute scales in ScaleTo, but factors in ScaleBy, which shares these fields and the
    // inherited init.
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    // Signed difference, already adjusted to the shorter way round.
    float delta_ = 0;
};

// Turns by a signed amount from the rotation at the start, so the sign sets the direction.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0;
    float start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255;
    // Read from the node at each start; the default is replaced before the first update.
    uint8_t from_ = 255;
};

// FadeTo with the end fixed at 255. It has its own clone so that the copy is a FadeIn as well.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

// Blends red, green and blue separately from the node's colour at the start; opacity is left
// alone.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, Color3B to);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

}  // namespace engine
