#pragma once
// The one way a screen opens a popup of the popup layer: AlertNo names the kind, the popup is
// added to the owner under AlertTag at AlertZOrder, and while one is up no second one opens.

enum class AlertKind;
struct StageResult;

namespace engine {
class Node;
}

// A popup (the tag-999 child) is up on the owner.
bool IsPopupOpen(const engine::Node* owner);
// Opens popup `kind` on the owner; false (nothing opened) while one is up or when the popup
// cannot be built.
bool OpenPopup(engine::Node* owner, AlertKind kind);
// The end of a stage: publishes the result and opens the level-done page (a won stage) or the
// level-failed page. While a popup is up nothing happens, the result is not published, and the
// answer is false.
bool OpenStageEndPopup(engine::Node* owner, const StageResult& result);
