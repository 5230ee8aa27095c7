#pragma once
// The goal board of the level-start page: the goal number, the goal kind's picture and one picture
// per extra condition, each with a speech bubble that pops up for two seconds when touched.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LevelStartGoalBoard {
public:
    // Draws the board of the current stage on the page picture, from the published goal flags and
    // ConditionNo; draws nothing when no goal kind is published.
    void build(engine::Sprite* pagePicture);
    // A touch at a point of the page picture: pops the goal bubble when the goal picture is hit
    // and its bubble is not already up.
    void tapGoal(engine::Vec2 point);
    // The same for each condition picture.
    void tapConditions(engine::Vec2 point);

    engine::Label* targetLabel = nullptr;
    engine::Sprite* goalIcon = nullptr;
    engine::Sprite* conditionIcons[3] = {};  // [1..2] by condition slot
    engine::Sprite* goalBubble = nullptr;
    engine::Sprite* conditionBubbles[3] = {};
    engine::Label* goalBubbleLabel = nullptr;
    engine::Label* conditionBubbleLabels[3] = {};
    std::string goalText;
    std::string conditionHints[3];
    int conditionCount = 0;  // condition pictures built, 0..2
};
