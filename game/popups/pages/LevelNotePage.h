#pragma once
// The chef's note that opens a stage: the goal number, the goal's picture and the stage's
// conditions slide in, shake and slide out; then the note ends by itself and tells the
// restaurant to start the stage (isLevelStart). It takes no taps.

#include "engine/base/Geometry.h"
#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LevelNotePage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    // The note's end: the stage may start, the popup goes.
    void FinishLevelNote(AllAlert& alert);

    engine::Label* GoalTargetLabel = nullptr;
    engine::Sprite* GoalIcon = nullptr;
    engine::Sprite* ConditionIcon[3] = {};  // [1..2]
    // rest points of GoalIcon, GoalTargetLabel, ConditionIcon 1 and 2
    engine::Vec2 NoteHomes[4];
};
