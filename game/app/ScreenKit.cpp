/*
 * Hit tests of growing strictness, with the bounce and grey state they depend on. A running action
 * marks a button as busy, and its opacity tells whether it is enabled.
 */
#include "game/app/ScreenKit.h"

#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

bool IsHit(const engine::Node* node, engine::Vec2 point) {
    // A null node is never hit, which lets the stricter tests use the node after this check.
    return node && node->getBoundingBox().containsPoint(point);
}

bool IsIdleHit(const engine::Node* node, engine::Vec2 point) {
    return IsHit(node, point) && node->isVisible() && node->getNumberOfRunningActions() == 0;
}

void PressBounce(engine::Node* node) {
    // The bounce ends at scale 1 whatever the node had before.
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f),
                                             engine::ScaleTo::create(0.1f, 1.0f), nullptr));
}

void PlayAlertSound(const char* file) {
    engine::Director::getInstance()->getAudio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool IsPressableHit(const engine::Node* node, engine::Vec2 point) {
    if (!IsHit(node, point) || !node->isVisible()) return false;
    return node->getNumberOfRunningActions() == 0 || engine::Director::getInstance()->isPaused();
}

void RestartPressBounce(engine::Node* node) {
    // Stopping comes first, or the old bounce would go on changing the scale set here.
    node->stopAllActions();
    node->setScale(1);
    PressBounce(node);
}

bool IsEnabledHit(const engine::Sprite* button, engine::Vec2 point) {
    return IsIdleHit(button, point) && button->getOpacity() == 255;
}

void GreyButton(engine::Sprite* button, const char* picture) {
    button->setTexture(picture);
    // 254 looks like full opacity but fails IsEnabledHit; enabling the button again takes 255.
    button->setOpacity(254);
}
