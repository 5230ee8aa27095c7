/*
 * Declares one wrapper class that holds an inner action, a curve and its parameter, plus small
 * structs that pick the curve for the caller. The structs hold no state: their create calls return
 * a plain ActionEase, so the running code has a single type to deal with. Time reaches the inner
 * action through ActionEase::update.
 */
#pragma once
// Easing wrappers: the inner action's time is bent by a curve.

#include "engine/actions/Action.h"

namespace engine {

// Takes the place of the inner action wherever an ActionInterval is expected. The inner action
// must not be run on its own at the same time, since both would drive the same state.
class ActionEase : public ActionInterval {
public:
    // apply has a case for each of these values, so a new curve needs one there as well; without
    // it, progress passes through unchanged.
    enum class Curve {
        In,
        Out,
        InOut,  // power curves of `rate`
        SineIn,
        SineOut,
        SineInOut,
        ExponentialIn,
        ExponentialOut,
        ExponentialInOut,
        BackIn,
        BackOut,
        BackInOut,
        BounceIn,
        BounceOut,
        BounceInOut,
        ElasticIn,
        ElasticOut,
        ElasticInOut,
    };
    // rate is the exponent for In, Out and InOut, the period for the elastic curves, and unused by
    // the others. A null inner action makes init fail.
    static ActionEase* create(ActionInterval* inner, Curve curve, float rate = 2.0f);
    bool init(ActionInterval* inner, Curve curve, float rate);
    ~ActionEase() override;
    ActionEase* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

    // Depends on its arguments alone, so a curve can be evaluated without an action. It does not
    // clamp t.
    static float apply(Curve curve, float rate, float t);

private:
    // Retained in init and released in the destructor. It stays null when init fails, which is why
    // the destructor checks it.
    ActionInterval* inner_ = nullptr;
    Curve curve_ = Curve::In;
    float rate_ = 2.0f;
};

// The familiar names of the curves.
struct EaseIn {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, ActionEase::Curve::In, rate);
    }
};
// Uses the exponent 1 / rate, so with rate 2 a quarter of the time already gives half the way.
struct EaseOut {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, ActionEase::Curve::Out, rate);
    }
};
struct EaseInOut {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, ActionEase::Curve::InOut, rate);
    }
};
struct EaseSineIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::SineIn); }
};
struct EaseSineOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::SineOut); }
};
struct EaseSineInOut {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, ActionEase::Curve::SineInOut);
    }
};
struct EaseExponentialIn {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, ActionEase::Curve::ExponentialIn);
    }
};
struct EaseExponentialOut {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, ActionEase::Curve::ExponentialOut);
    }
};
// Dips below 0 first, so the target backs away from its goal before it moves forward.
struct EaseBackIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BackIn); }
};
// Runs past 1 and then settles back on it.
struct EaseBackOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BackOut); }
};
struct EaseBackInOut {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, ActionEase::Curve::BackInOut);
    }
};
struct EaseBounceIn {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, ActionEase::Curve::BounceIn);
    }
};
struct EaseBounceOut {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, ActionEase::Curve::BounceOut);
    }
};
struct EaseBounceInOut {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, ActionEase::Curve::BounceInOut);
    }
};
// A smaller period packs more swings into the same duration; it travels in the rate argument.
struct EaseElasticIn {
    static ActionEase* create(ActionInterval* a, float period = 0.3f) {
        return ActionEase::create(a, ActionEase::Curve::ElasticIn, period);
    }
};
struct EaseElasticOut {
    static ActionEase* create(ActionInterval* a, float period = 0.3f) {
        return ActionEase::create(a, ActionEase::Curve::ElasticOut, period);
    }
};
struct EaseElasticInOut {
    static ActionEase* create(ActionInterval* a, float period = 0.3f) {
        return ActionEase::create(a, ActionEase::Curve::ElasticInOut, period);
    }
};

}  // namespace engine
