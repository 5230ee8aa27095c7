/*
 * Hit tests and feedback for popup buttons. The bounce doubles as a lock: while its action runs,
 * the idle test fails, so a second tap within 0.2 s is ignored.
 */
#include "game/popups/AlertButtons.h"

#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Node.h"

bool IsHit(const engine::Node* node, engine::Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

bool IsIdleHit(const engine::Node* node, engine::Vec2 point) {
    // IsHit comes first because it rejects a null node before the later calls dereference it.
    return IsHit(node, point) && node->isVisible() && node->getNumberOfRunningActions() == 0;
}

void PressBounce(engine::Node* node) {
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f),
                                             engine::ScaleTo::create(0.1f, 1.0f), nullptr));
}

void PlayAlertSound(const char* file) {
    engine::Director::getInstance()->getAudio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
