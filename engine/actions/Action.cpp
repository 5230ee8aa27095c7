/*
 * Turns frame times into progress: step adds up elapsed seconds, advanceTo converts them to a
 * fraction from 0 to 1, and update receives it. startWithTarget must run first, because it sets
 * the target and resets the clock.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(double duration) {
    duration_ = std::max(0.0, duration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kActionEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    // The first step ignores dt, so the action begins at elapsed 0 however long that frame took.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    advanceTo(elapsed_);
}

void ActionInterval::advanceTo(double elapsed) {
    double t = duration_ > 0 ? elapsed / duration_ : 1.0;
    // With duration 1, an elapsed time of 0.99995 already snaps to 1, in agreement with isDone.
    if (elapsed + kActionEpsilon >= duration_) t = 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace engine
