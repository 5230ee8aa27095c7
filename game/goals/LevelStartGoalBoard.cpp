/*
 * Draws the stage's goal and conditions on the start page and shows a note bubble when one of
 * their icons is tapped. The build creates the number, the icons and, once the icons exist, one
 * hidden bubble on each. The tap methods create nothing but an animation on those bubbles, both
 * through BubblePop, which does nothing when the icon or bubble is null.
 */
#include "game/goals/LevelStartGoalBoard.h"
#include "game/app/GameConstants.h"

#include <cstdio>
#include <optional>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/goals/GoalPictures.h"
#include "game/goals/StageGoalTable.h"

namespace {

constexpr engine::Color4B kBoardText(158, 48, 40, 255);

// goal icon, goal number, condition 1, condition 2 by ConditionNo
struct StartLayout {
    int conditions;
    engine::Vec2 goalIcon, targetLabel, condition1, condition2;
};
constexpr StartLayout kStartLayouts[] = {
    {0, {198, 294}, {281, 294}, {}, {}},
    {1, {125, 294}, {210, 294}, {334, 294}, {}},
    {2, {88, 294}, {172, 294}, {293, 294}, {368, 294}},
};

// Scale 0 hides the bubble until BubblePop scales it up. It is a child of the icon, so its
// position is relative to the icon. The label goes back through the reference so that the caller
// can keep it.
engine::Sprite* Bubble(engine::Sprite* icon, const std::string& text, engine::Label*& label) {
    auto* bubble = engine::Sprite::create("alert_start_note_board.png");
    bubble->setPosition(36, 104);
    bubble->setScale(0);
    icon->addChild(bubble);
    label = engine::Label::createWithTTF(text, kGameFont, 20);
    label->setPosition(104, 70);
    label->setTextColor(kBoardText);
    bubble->addChild(label);
    label->setWidth(200);
    label->setAlignment(engine::TextHAlignment::CENTER);
    return bubble;
}

// Up for two seconds; a touch while it runs does not start it again.
void BubblePop(engine::Sprite* icon, engine::Sprite* bubble, engine::Vec2 point) {
    if (!icon || !bubble || !icon->getBoundingBox().containsPoint(point)) return;
    if (bubble->getNumberOfRunningActions() > 0) return;
    // Runs 2.3 s in all and ends at scale 0, the state from which the next tap starts.
    bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1), engine::DelayTime::create(2),
                                               engine::ScaleTo::create(0.1f, 0), nullptr));
}

}  // namespace

void LevelStartGoalBoard::build(engine::Sprite* pagePicture) {
    // a stage outside the table publishes no goal kind: then there is nothing to draw
    const GoalLook* look = PublishedGoalLook();
    const std::optional<StageGoal> goal = StageGoalTable::find(MainLevelNumber, LevelNumber, SubLevelNumber);
    // Keeps ConditionNo within the three rows of kStartLayouts and returns before any node is
    // created.
    if (!look || !goal || ConditionNo < 0 || ConditionNo > 2) return;
    const int target = LevelTarget[MainLevelNumber][LevelNumber][SubLevelNumber];

    char text[96];
    std::snprintf(text, sizeof text, "%d", target);
    targetLabel = engine::Label::createWithTTF(text, kGameFont, 40);
    targetLabel->setTextColor(kBoardText);
    pagePicture->addChild(targetLabel);

    for (int i = 1; i <= ConditionNo; ++i) {
        const ConditionLook* condition = FindConditionLook(goal->conditions[i - 1]);
        // conditionCount stays at the last condition that had a look; the later loops and
        // tapConditions go only that far.
        if (!condition) break;
        conditionIcons[i] = engine::Sprite::create(condition->picture);
        conditionIcons[i]->setName(condition->name);
        conditionHints[i] = condition->hint;
        conditionCount = i;
    }

    goalIcon = engine::Sprite::create(look->picture);
    // Reuses the buffer after the number's label was made from it. A coin target of 500 gives
    // "Earn 500 coins to complete this level."
    std::snprintf(text, sizeof text, look->sentence, target);
    goalText = text;

    const StartLayout& layout = kStartLayouts[ConditionNo];
    goalIcon->setPosition(layout.goalIcon);
    targetLabel->setPosition(layout.targetLabel);
    if (conditionIcons[1]) conditionIcons[1]->setPosition(layout.condition1);
    if (conditionIcons[2]) conditionIcons[2]->setPosition(layout.condition2);
    for (int i = 1; i <= conditionCount; ++i)
        pagePicture->addChild(conditionIcons[i]);
    pagePicture->addChild(goalIcon);

    goalBubble = Bubble(goalIcon, goalText, goalBubbleLabel);
    for (int i = 1; i <= conditionCount; ++i)
        conditionBubbles[i] = Bubble(conditionIcons[i], conditionHints[i], conditionBubbleLabels[i]);
}

void LevelStartGoalBoard::tapGoal(engine::Vec2 point) {
    BubblePop(goalIcon, goalBubble, point);
}

void LevelStartGoalBoard::tapConditions(engine::Vec2 point) {
    // Each bubble is animated separately, so tapping the second icon does not close the first
    // one's note.
    for (int i = 1; i <= conditionCount; ++i)
        BubblePop(conditionIcons[i], conditionBubbles[i], point);
}
