/*
 * Runs actions by turning elapsed time into values written to the target node. The simple actions
 * record the node's state in startWithTarget and compute from that record in update, so a restart
 * picks up the state of that moment. Sequence, Spawn and Repeat work on absolute elapsed seconds
 * in advanceTo and finish a child with update(1) followed by stop. RepeatForever steps its inner
 * action instead and carries surplus time into the next round. The composites retain their
 * children in init and release them in their destructors.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// --- Sequence: children one after another, on elapsed time, so every instant child fires once.

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        // Null entries are skipped and add no time. An empty list gives duration 0, so the
        // sequence is done on its first step.
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        total += a->getDurationExact();
    }
    return initWithDuration(total);
}

Sequence::~Sequence() {
    for (auto* a : actions_)
        a->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Children hold running state, so the copy needs its own.
    for (auto* a : actions_)
        copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return createWithVector(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Going back to the first child here is what lets Repeat and RepeatForever run the same
    // sequence again.
    current_ = 0;
    currentStarted_ = false;
    offset_ = 0;
}

void Sequence::stop() {
    // Children before current_ were stopped when they finished and later ones have not started, so
    // at most one needs stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Reached when a parent action drives this one by fraction; step goes straight to advanceTo
    // and avoids the rounding of a float fraction.
    advanceTo(t * duration_);
}

void Sequence::advanceTo(double elapsed) {
    // One long frame can finish several children. With lengths 1, 0 and 2 and elapsed 1.5, the
    // first ends, the second fires with its update(1), and the third receives 0.5 / 2 = 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_];
        if (!currentStarted_) {
            // A child starts when its turn comes, so it records the node as the children before it
            // left it.
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        double d = child->getDurationExact();
        double local = elapsed - offset_;
        // A child of length 0 takes this branch as soon as it is reached, which also keeps the
        // division below away from zero.
        if (local + kActionEpsilon >= d) {
            // The final update must come before stop, because stop clears the child's target.
            child->update(1);
            child->stop();
            offset_ += d;
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // The previous child may end up to kActionEpsilon early, which makes local slightly
        // negative; max holds it at 0.
        child->update(static_cast<float>(std::max(0.0, local) / d));
        break;
    }
}

// --- Spawn: children side by side.

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        // The longest child sets the duration; shorter ones finish earlier and then stay
        // untouched.
        longest = std::max(longest, a->getDurationExact());
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    for (auto* a : actions_)
        a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto* a : actions_)
        copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return createWithVector(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before any is updated, so they record the same state of the node.
    for (auto* a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    advanceTo(t * duration_);
}

void Spawn::advanceTo(double elapsed) {
    // With children of 1 and 2 seconds and elapsed 1.5, the first gets update(1) and stop, the
    // second 0.75. On later frames the finished flag skips the first, so an instant child fires
    // once per run.
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        double d = actions_[i]->getDurationExact();
        if (elapsed + kActionEpsilon >= d) {
            actions_[i]->update(1);
            actions_[i]->stop();
            finished_[i] = true;
        } else {
            actions_[i]->update(static_cast<float>(std::max(0.0, elapsed) / d));
        }
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    // A count of 0 gives duration 0, and the inner action is then not started at all.
    return initWithDuration(action->getDurationExact() * times);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Once all rounds are done the inner action has already been stopped.
    if (done_ < times_) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    // Completion goes by rounds rather than time, so a body of length 0 still gets its full count.
    return done_ >= times_;
}

void Repeat::step(float dt) {
    // This path leaves the clock alone and counts rounds: a count of 3 takes three steps.
    if (inner_->getDurationExact() <= 0) {
        // An instant body runs once per frame, so a huge count cannot hang the frame.
        if (done_ < times_) {
            inner_->update(1);
            inner_->stop();
            if (++done_ < times_) inner_->startWithTarget(target_);
        }
        return;
    }
    ActionInterval::step(dt);
}

void Repeat::update(float t) {
    advanceTo(t * duration_);
}

void Repeat::advanceTo(double elapsed) {
    double d = inner_->getDurationExact();
    if (d <= 0) return;
    while (done_ < times_) {
        // Multiplying by the round count avoids the error a running sum would build up. With d =
        // 0.5, 3 rounds and elapsed 1.2, two rounds finish and the third receives 0.2 / 0.5 = 0.4.
        double local = elapsed - d * done_;
        if (local + kActionEpsilon >= d) {
            inner_->update(1);
            inner_->stop();
            // Restarts just when a round is left, so the inner action ends up stopped after the
            // last one.
            if (++done_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>(std::max(0.0, local) / d));
        break;
    }
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    // The duration is that of one round and does not end the action, since isDone stays false.
    return initWithDuration(action->getDurationExact());
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    // The inner action keeps the clock here; this object's own elapsed time does not advance.
    inner_->step(dt);
    if (inner_->isDone()) {
        // Must be read before the restart, which sets the inner elapsed time to 0. With a round of
        // 1 second and 1.1 elapsed, the next round begins at 0.1 and the loop keeps its rhythm.
        double surplus = inner_->getElapsed() - inner_->getDurationExact();
        inner_->startWithTarget(target_);
        inner_->step(0);  // the restart's first tick
        // A separate step is needed because the first one after a start ignores dt. There is at
        // most one restart per call; a surplus longer than a round is worked off in later calls.
        if (surplus > 0) inner_->step(static_cast<float>(surplus));
    }
}

// --- DelayTime

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    // create takes a float, so a finer duration set through setDuration is rounded in the copy.
    return create(static_cast<float>(duration_));
}

// --- MoveBy / MoveTo: relative, so another action moving the node at the same time adds up.

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(static_cast<float>(duration_), delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ starts equal to the current position, so the first update sees no outside
    // movement.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 current = target_->getPosition();
    // Anything that moved the node since the last update shifts the starting point. With delta 100
    // and t = 0.5 the node is at 50; if another action pushes it to 60, start_ becomes 10 and t =
    // 0.6 gives 70 instead of 60.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    // delta_ has to wait for startWithTarget, because it depends on where the node is then.
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(static_cast<float>(duration_), end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is fixed at the start, so if something else moves the node meanwhile, it ends
    // away from end_ by that amount.
    delta_ = end_ - target->getPosition();
}

// --- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // At least one jump, so a count of 0 or less still gives an arc.
    jumps_ = std::max(1, jumps);
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(static_cast<float>(duration_), delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // frac is the position within the current jump: with 2 jumps, t = 0.25 gives 0.5, the top of
    // the first.
    double frac = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    if (t >= 1.0f) frac = 0;  // every jump lands
    // 4 * frac * (1 - frac) is 0 at both ends of a jump and 1 in the middle, so the arc peaks at
    // height_ above the straight line.
    float y = static_cast<float>(height_ * 4 * frac * (1 - frac)) + delta_.y * t;
    float x = delta_.x * t;
    Vec2 current = target_->getPosition();
    // Takes in outside movement the same way as MoveBy::update.
    start_ += current - previous_;
    Vec2 next = start_ + Vec2(x, y);
    target_->setPosition(next);
    previous_ = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    // The zero delta is a placeholder until startWithTarget knows the distance.
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(static_cast<float>(duration_), end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

// --- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(static_cast<float>(duration_), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Computed from the recorded start, so scale changes made by others during the run are
    // overwritten.
    target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const {
    return create(static_cast<float>(duration_), endX_, endY_);
}

void ScaleBy::startWithTarget(Node* target) {
    // Skips ScaleTo::startWithTarget, which would treat the end values as absolute scales.
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Here endX_ is a factor: from scale 2 with factor 1.5 the delta is 3 - 2 = 1.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(static_cast<float>(duration_), end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The shorter way round.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = end_ - start_;
    // From 350 to 10 the difference is -340, which becomes 20. The node therefore finishes at 370,
    // the same direction as 10 but not the same number.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(static_cast<float>(duration_), delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The rotation is kept whole and the delta is not shortened, so 720 degrees makes two full
    // turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- FadeTo / FadeIn / FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(static_cast<float>(duration_), to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // The difference is computed as an int, so fading down works although both ends are unsigned.
    // From 255 to 0 at t = 0.5 the value 127.5 rounds to 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (to_ - from_) * static_cast<double>(t))));
}

FadeIn* FadeIn::create(float duration) {
    // Fades from whatever opacity the node has at the start, so a node already at 255 shows no
    // change.
    return createAutoreleased<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const {
    return create(static_cast<float>(duration_));
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return create(static_cast<float>(duration_));
}

// --- TintTo

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createAutoreleased<TintTo>(duration, Color3B{red, green, blue});
}

bool TintTo::init(float duration, Color3B to) {
    to_ = to;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    // The start colour is left out, since the copy reads its own when started.
    return create(static_cast<float>(duration_), to_.r, to_.g, to_.b);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](uint8_t a, uint8_t b) {
        // Blends one channel with the rounding used in FadeTo: from 200 to 100 at t = 0.25 gives
        // 175.
        return static_cast<uint8_t>(std::lround(a + (b - a) * static_cast<double>(t)));
    };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

}  // namespace engine
