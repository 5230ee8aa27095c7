#pragma once
// The level header of a restaurant stage: the header picture with the goal icon, reached / target
// numbers and goal bar, the customers-left or clock counter, the condition icons, and the board
// under it that slides down near the end of the stage.

#include <optional>

#include "engine/base/Geometry.h"
#include "game/goals/StageGoal.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

class LevelHeader {
public:
    // The header board and picture on the layer, placed off the screen until SetHeader.
    void Build(engine::Node* layer, bool timed, int conditionNo);
    // Places both pieces and builds what lies on the header.
    // Two condition icons stand at x 506 and `secondIconX`.
    void SetHeader(const std::optional<StageGoal>& goal, int targetKind, int targetValue, int counter,
                   float secondIconX = 555);
    // Shows the reached number and the goal bar for it.
    void Refresh(int reached);
    void ShowCounter(int value);
    // The board slides down to y 688 over 1 s, or back to its home in 0.1 s.
    void SlideBoardDown();
    void BoardBack();

    engine::Sprite* HeaderBoard = nullptr;
    engine::Sprite* HeaderBar = nullptr;
    engine::ProgressBar* HeaderGoalBar = nullptr;
    engine::Sprite* HeaderConditionIcon1 = nullptr;
    engine::Sprite* HeaderConditionIcon2 = nullptr;
    engine::Sprite* HeaderCustomerIcon = nullptr;
    engine::Sprite* HeaderClockIcon = nullptr;
    engine::Sprite* HeaderTargetIcon = nullptr;
    engine::Label* HeaderCounterLabel = nullptr;
    engine::Label* HeaderSlashLabel = nullptr;
    engine::Label* HeaderDoneLabel = nullptr;
    engine::Label* HeaderTargetLabel = nullptr;
    int HeaderConditionCount = 0;
    float HeaderShiftX = 0;
    engine::Vec2 HeaderBoardPos;
    int TargetPercent = 0;

    static constexpr int DoneLabelOffset[5] = {0, 15, 25, 32, 39};
    static constexpr int TargetLabelOffset[5] = {0, 17, 25, 34, 43};

private:
    int targetValue_ = 0;
};

// The offset of a number's label beside the slash by its digit count; counts past the table take
// its last entry.
int DigitOffset(const int (&offsets)[5], int digits);
