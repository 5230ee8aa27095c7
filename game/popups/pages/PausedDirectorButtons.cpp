/*
 * Tests and restarts button presses under a paused director; stopping the old actions and
 * resetting the scale keeps a half-finished bounce from becoming the new starting size.
 */
#include "game/popups/pages/PausedDirectorButtons.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "game/popups/AlertButtons.h"

bool IsPressableHit(const engine::Node* node, engine::Vec2 point) {
    if (!IsHit(node, point) || !node->isVisible()) return false;
    return node->getNumberOfRunningActions() == 0 || engine::Director::getInstance()->isPaused();
}

void RestartPressBounce(engine::Node* node) {
    node->stopAllActions();
    node->setScale(1);
    PressBounce(node);
}
