#include "game/popups/OpenPopup.h"

#include "engine/scene/Node.h"
#include "game/app/GameState.h"
#include "game/goals/StageResult.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AllAlert.h"

bool IsPopupOpen(const engine::Node* owner) {
    return owner->getChildByTag(AlertTag) != nullptr;
}

bool OpenPopup(engine::Node* owner, AlertKind kind) {
    // one popup at a time, however many steps of a tap or a frame ask for one
    if (IsPopupOpen(owner)) return false;
    AlertNo = static_cast<int>(kind);
    AllAlert* popup = AllAlert::create();
    if (!popup) return false;
    owner->addChild(popup, AlertZOrder, AlertTag);
    return true;
}

bool OpenStageEndPopup(engine::Node* owner, const StageResult& result) {
    if (IsPopupOpen(owner)) return false;
    PublishStageResult(result);
    return OpenPopup(owner, result.won ? AlertKind::LevelDone : AlertKind::LevelFailed);
}
