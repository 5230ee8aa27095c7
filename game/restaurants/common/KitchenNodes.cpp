/*
 * Small builders for the sprites and actions that kitchens share. Some put a sprite on a layer or
 * assemble a dish; Pop, Squash and PlatePress only return an action, which the caller must run.
 * Those three go through SquashTo, which works from the node's scale at the moment of the call.
 */
#include "game/restaurants/common/KitchenNodes.h"

#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/restaurants/common/StageLayers.h"

engine::Sprite* OnLayer(engine::Node* layer, const std::string& picture, engine::Vec2 at, bool screenScale,
                        int z) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // With scaleX 2 and scaleY 1.5, design point (100, 200) lands at (200, 300).
    sprite->setPosition(at.x * scaleX, at.y * scaleY);
    if (screenScale)
        sprite->setScale(scaleX, scaleY);
    else
        sprite->setScale(minscale);
    layer->addChild(sprite, z);
    return sprite;
}

// Half the content size, without the node's own scale: it suits the placing of a child, not a
// position on the layer.
engine::Vec2 Centre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// The caller gives the scale to end at, so a press begun during another still ends at (x, y). From
// (1, 1) it goes to (1.1, 0.9) and back in 0.11 s.
void Press(engine::Node* node, float x, float y) {
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, x * 1.1f, y * 0.9f),
                                             engine::ScaleTo::create(0.01f, x, y), nullptr));
}

namespace {

// The squash about the node's scale (x, y), back to (x, backY) in `back` s.
engine::FiniteTimeAction* SquashTo(engine::Node* node, bool show, float back, bool keepY) {
    // Read when the action is built, not when it runs: built in mid-squash, it would come back to
    // the squashed scale.
    const float x = node->getScaleX(), y = node->getScaleY();
    std::vector<engine::FiniteTimeAction*> steps;
    if (show) steps.push_back(engine::Show::create());
    steps.push_back(engine::ScaleTo::create(0.1f, x + 0.1f, y - 0.1f));
    // From (0.8, 1) the squash reaches (0.9, 0.9), then returns to (0.8, 1) with keepY and to
    // (0.8, 0.8) without.
    steps.push_back(engine::ScaleTo::create(back, x, keepY ? y : x));
    return engine::Sequence::createWithVector(steps);
}

}  // namespace

engine::FiniteTimeAction* Pop(engine::Node* node, bool show, float back) {
    return SquashTo(node, show, back, true);
}

engine::FiniteTimeAction* Squash(engine::Node* node, bool show, float back) {
    return SquashTo(node, show, back, false);
}

engine::FiniteTimeAction* PlatePress(engine::Node* node) {
    return Squash(node, false, 0.01f);
}

engine::Sprite* DishOnPlate(const std::string& plate, const std::string& dish, int globalZ,
                            const std::string& under) {
    engine::Sprite* base = engine::Sprite::create(plate);
    base->setGlobalZOrder(static_cast<float>(globalZ));
    // `under` goes first so that the dish lies over it; an empty name adds no part.
    for (const std::string* picture : {&under, &dish}) {
        if (picture->empty()) continue;
        engine::Sprite* part = engine::Sprite::create(*picture);
        part->setPosition(Centre(base));
        part->setGlobalZOrder(static_cast<float>(globalZ));
        base->addChild(part);
    }
    // The plate has no parent yet: the caller adds it to a layer.
    return base;
}

// Both points are used as they come, without the screen scaling that OnLayer applies.
engine::Sprite* ThrowAway(engine::Node* layer, const std::string& picture, engine::Vec2 from,
                          engine::Vec2 to) {
    engine::Sprite* thrown = engine::Sprite::create(picture);
    thrown->setPosition(from);
    thrown->setScale(minscale);
    thrown->setGlobalZOrder(kFlyingFoodGlobalZ);
    layer->addChild(thrown, kFlightZ);
    // The sprite removes itself after 0.4 s, so the returned pointer is for use right away, not
    // for keeping.
    thrown->runAction(engine::Sequence::create(engine::JumpTo::create(0.3f, to, 200, 1),
                                               engine::ScaleTo::create(0.1f, 0), engine::RemoveSelf::create(),
                                               nullptr));
    return thrown;
}

engine::Audio* Audio() {
    return engine::Director::getInstance()->getAudio();
}

engine::FiniteTimeAction* Call(std::function<void()> f) {
    return engine::CallFunc::create(std::move(f));
}
