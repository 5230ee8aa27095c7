/*
 * Runs a timed change from the running scene to an incoming one. init retains both scenes, onEnter
 * enters the incoming one and schedules a callback that adds up the elapsed time, and once the
 * duration is reached finish hands over to the Director. The two subclasses differ in visit, which
 * turns progress into the picture for the current moment.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

bool TransitionScene::init(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    duration_ = duration;
    in_ = incoming;
    in_->retain();
    // The outgoing scene is whichever one runs when init is called; it may be null, so each later
    // use checks for it.
    out_ = Director::getInstance()->getRunningScene();
    if (out_) out_->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

double TransitionScene::progress() const {
    return duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            // The small allowance keeps rounding in the summed frame times from costing one more
            // frame.
            if (elapsed_ + 1e-4 >= duration_) finish();
        },
        0, "transition");
}

void TransitionScene::finish() {
    // Both the timer and an outside caller can get here; the Director must be told only once.
    if (finished_) return;
    finished_ = true;
    unschedule("transition");
    Director::getInstance()->finishTransition(this);
}

void TransitionScene::onExit() {
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    color_ = color;
    return TransitionScene::init(duration, scene);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
                           Color3B parentColor) {
    // Out to the colour over the first half, in from it over the second.
    double p = progress();
    Scene* shown = p < 0.5 ? out_ : in_;
    if (shown) shown->visit(renderer, parent, parentOpacity, parentColor);
    // A quarter of the way through, cover is 0.5 and alpha 127; it reaches 255 at halfway, hiding
    // the swap of scenes.
    double cover = p < 0.5 ? p * 2 : (1 - p) * 2;
    renderer.drawSolid(parent, getContentSize(), Color4B(color_, static_cast<uint8_t>(cover * 255)));
}

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards) {
    return createAutoreleased<TransitionPageTurn>(duration, scene, backwards);
}

bool TransitionPageTurn::init(float duration, Scene* scene, bool backwards) {
    backwards_ = backwards;
    return TransitionScene::init(duration, scene);
}

void TransitionPageTurn::visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
                               Color3B parentColor) {
    // A simple turn: the leaving page folds towards its left edge over the arriving one.
    double p = progress();
    in_->visit(renderer, parent, parentOpacity, parentColor);
    if (!out_) return;
    AffineTransform fold = parent;
    // At progress 0.25 the page is 0.75 of its width going forwards and 0.25 going backwards.
    float squeeze = static_cast<float>(backwards_ ? p : 1 - p);
    fold.a *= squeeze;
    fold.b *= squeeze;
    out_->visit(renderer, fold, parentOpacity, parentColor);
}

}  // namespace engine
