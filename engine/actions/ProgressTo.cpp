/*
 * Moves a ProgressBar's percentage linearly between two values as progress runs from 0 to 1.
 * ProgressTo reuses that path and differs only in taking its starting value from the bar when it
 * starts; on other kinds of node both leave the percentage alone.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressBar.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    from_ = from;
    to_ = to;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(static_cast<float>(duration_), from_, to_);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (fromCurrent_)
        if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->getPercentage();
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 20 + 60 * 0.5 = 50.
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    fromCurrent_ = true;
    // The 0 only fills the slot until startWithTarget reads the bar.
    return ProgressFromTo::init(duration, 0, percentage);
}

// The inherited clone would return a ProgressFromTo with its start already fixed; this copy reads
// the bar again when it starts.
ProgressTo* ProgressTo::clone() const {
    return create(static_cast<float>(duration_), to_);
}

}  // namespace engine
