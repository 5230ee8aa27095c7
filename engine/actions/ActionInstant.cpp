/*
 * Applies a single change to the target, or calls a function, when update runs. The fraction
 * passed to update is ignored, so the effect is the same whether the call comes from
 * ActionInstant::step or from a composite that finishes its child with update(1). Once stop has
 * cleared the target, the actions that change a node do nothing.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    // Reads the state at the moment it runs, so two toggles in a row cancel out.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}
void CallFunc::update(float) {
    if (function_) {
        // The function may drop the last reference to this action's sequence: hold a copy.
        auto fn = function_;
        fn();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}
void CallFuncN::update(float) {
    if (function_) {
        // The copy keeps the callable alive during the call, as in CallFunc.
        auto fn = function_;
        fn(target_);
    }
}

}  // namespace engine
