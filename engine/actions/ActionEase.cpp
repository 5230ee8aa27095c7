/*
 * Bends the progress of a wrapped action: the wrapper keeps the clock, and update passes the
 * fraction through apply before handing it to the inner action. The inner action is started and
 * stopped along with the wrapper but is not stepped, so its own elapsed time plays no part.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between them. At t =
// 1 the last gives 0.015625 + 0.984375 = 1.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A decaying sine around 1. The shift of a quarter period makes the formula start at 0, while the
// early return gives an exact 1 at the end, where the decay still leaves a small remainder. period
// is a divisor and must not be 0.
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
}  // namespace

float ActionEase::apply(Curve curve, float rate, float t) {
    constexpr float kBack = 1.70158f;
    switch (curve) {
        case Curve::In:
            return std::pow(t, rate);
        case Curve::Out:
            return std::pow(t, 1 / rate);
        case Curve::InOut:
            // Doubling t splits the curve into two mirrored halves: with rate 2, t = 0.75 becomes
            // 1.5 and gives 1 - 0.5 * 0.25 = 0.875.
            t *= 2;
            return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
        case Curve::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Curve::SineOut:
            return std::sin(t * kPi / 2);
        case Curve::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Curve::ExponentialIn:
            // The power alone would give about 0.001 at t = 0, so the end point is set by hand.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Curve::ExponentialOut:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Curve::ExponentialInOut:
            if (t == 0 || t == 1) return t;
            t *= 2;
            return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Curve::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        case Curve::BackOut:
            t -= 1;
            return t * t * ((kBack + 1) * t + kBack) + 1;
        case Curve::BackInOut: {
            constexpr float k = kBack * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((k + 1) * t - k));
            t -= 2;
            return 0.5f * (t * t * ((k + 1) * t + k) + 2);
        }
        case Curve::BounceIn:
            // An "in" curve is the "out" curve turned round: 1 - f(1 - t).
            return 1 - bounceOut(1 - t);
        case Curve::BounceOut:
            return bounceOut(t);
        case Curve::BounceInOut:
            return t < 0.5f ? 0.5f * (1 - bounceOut(1 - 2 * t)) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
        case Curve::ElasticIn:
            // For the elastic curves rate is the period of the swing, not an exponent.
            return 1 - elasticOut(1 - t, rate);
        case Curve::ElasticOut:
            return elasticOut(t, rate);
        case Curve::ElasticInOut:
            return t < 0.5f ? 0.5f * (1 - elasticOut(1 - 2 * t, rate))
                            : 0.5f * elasticOut(2 * t - 1, rate) + 0.5f;
    }
    return t;
}

ActionEase* ActionEase::create(ActionInterval* inner, Curve curve, float rate) {
    return createAutoreleased<ActionEase>(inner, curve, rate);
}

bool ActionEase::init(ActionInterval* inner, Curve curve, float rate) {
    if (!inner) return false;
    inner_ = inner;
    inner_->retain();
    curve_ = curve;
    rate_ = rate;
    // The wrapper takes over the exact double duration, so both agree on the length.
    return initWithDuration(inner->getDurationExact());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

ActionEase* ActionEase::clone() const {
    // The inner action is cloned too, because a shared one would mix the running state of two
    // wrappers.
    return create(static_cast<ActionInterval*>(inner_->clone()), curve_, rate_);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is forced to exactly 1. Before it, a curve may leave the range 0 to 1: BackIn at 0.5
    // gives about -0.088.
    inner_->update(t >= 1 ? 1 : apply(curve_, rate_, t));
}

}  // namespace engine
