/*
 * Builds the goal line and the conditions of the failed page from the current stage's globals. The
 * build first checks that a goal kind, a table entry and a supported condition count exist, then
 * creates labels and icons, places them by the layout for ConditionNo, and adds the marks last.
 * The order matters: the two numbers take their place from the slash and the marks from the icons,
 * so those must be positioned first.
 */
#include "game/goals/LevelFailedGoalBoard.h"
#include "game/app/GameConstants.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/goals/GoalPictures.h"
#include "game/goals/StageGoalTable.h"

namespace {

constexpr engine::Color4B kBoardText(158, 48, 40, 255);
constexpr engine::Color4B kShortText(255, 0, 0, 255);

// goal icon, condition icon 1, condition icon 2 and "/" by ConditionNo; a negative x of "/"
// stands for half the panel's width
struct FailLayout {
    int conditions;
    engine::Vec2 goalIcon, condition1, condition2, slash;
};
constexpr FailLayout kFailLayouts[] = {
    {0, {162, 185}, {}, {}, {268, 185}},
    {1, {123, 195}, {351, 195}, {}, {-1, 195}},
    {2, {86, 195}, {294, 195}, {365, 195}, {180, 195}},
};

std::string Number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

engine::Label* BoardLabel(const std::string& text, float size, engine::Color4B color) {
    auto* label = engine::Label::createWithTTF(text, kGameFont, size);
    label->setTextColor(color);
    return label;
}

// The shift tables cover one to four digits; longer numbers take the four-digit shift.
int DigitShift(const int (&shift)[5], const std::string& text) {
    // Element 0 of a shift array is not used. "57" takes shift[2], and a five-character number
    // takes shift[4].
    return shift[std::clamp(static_cast<int>(text.size()), 1, 4)];
}

}  // namespace

void LevelFailedGoalBoard::build(engine::Sprite* panel, const int (&digitShiftLeft)[5],
                                 const int (&digitShiftRight)[5]) {
    const GoalLook* look = PublishedGoalLook();
    const std::optional<StageGoal> goal = StageGoalTable::find(MainLevelNumber, LevelNumber, SubLevelNumber);
    // Returns before any node is made, so the panel and the members stay as they were. The range
    // check also guards the index into kFailLayouts.
    if (!look || !goal || ConditionNo < 0 || ConditionNo > 2) return;
    const int target = LevelTarget[MainLevelNumber][LevelNumber][SubLevelNumber];
    const std::string reached = Number(DoneTargetValue);
    const std::string goalNumber = Number(target);

    // a four-digit goal shrinks the whole line; the reached number's length never does
    const float size = goalNumber.size() == 4 ? 27 : 30;
    // Red means fewer than the goal were reached; 400 of 400 keeps the board colour.
    GoalReachedLabel = BoardLabel(reached, size, DoneTargetValue < target ? kShortText : kBoardText);
    panel->addChild(GoalReachedLabel);
    GoalSlashLabel = BoardLabel("/", size, kBoardText);
    panel->addChild(GoalSlashLabel);
    GoalTargetLabel = BoardLabel(goalNumber, size, kBoardText);
    panel->addChild(GoalTargetLabel);

    int shown = 0;
    for (int k = 1; k <= ConditionNo; ++k) {
        const ConditionLook* condition = FindConditionLook(goal->conditions[k - 1]);
        // The list ends at the first condition without a look, so shown can be less than
        // ConditionNo, while the layout still goes by ConditionNo.
        if (!condition) break;
        ConditionIcon[k] = engine::Sprite::create(condition->picture);
        shown = k;
    }
    GoalIcon = engine::Sprite::create(look->picture);

    const FailLayout& layout = kFailLayouts[ConditionNo];
    GoalIcon->setPosition(layout.goalIcon);
    panel->addChild(GoalIcon);
    if (ConditionIcon[1]) {
        ConditionIcon[1]->setPosition(layout.condition1);
        panel->addChild(ConditionIcon[1]);
    }
    if (ConditionIcon[2]) {
        ConditionIcon[2]->setPosition(layout.condition2);
        panel->addChild(ConditionIcon[2]);
    }
    // With one condition the slash is centred by the panel's width; with none or two it takes the
    // fixed x, 268 or 180.
    const float slashX = layout.slash.x < 0 ? panel->getContentSize().width / 2 : layout.slash.x;
    GoalSlashLabel->setPosition(slashX, layout.slash.y);

    const float x = GoalSlashLabel->getPositionX();
    const float y = GoalSlashLabel->getPositionY();
    // The shifts depend on text length, so a longer number can be moved further from the slash:
    // "57" uses digitShiftLeft[2], "1200" uses digitShiftLeft[4].
    GoalReachedLabel->setPosition(x - static_cast<float>(DigitShift(digitShiftLeft, reached)), y);
    GoalTargetLabel->setPosition(x + static_cast<float>(DigitShift(digitShiftRight, goalNumber)), y);

    // Element 0 is a filler so that k means the same condition here as in ConditionIcon and
    // ConditionMark.
    const bool broken[3] = {false, isCondition1Fail, isCondition2Fail};
    for (int k = 1; k <= shown; ++k) {
        ConditionMark[k] = engine::Sprite::create("alert_failed_sign1.png");
        ConditionMark[k]->setPosition(ConditionIcon[k]->getPositionX() + 3,
                                      ConditionIcon[k]->getPositionY() - 50);
        panel->addChild(ConditionMark[k]);
    }
    for (int k = 1; k <= shown; ++k) {
        if (!broken[k]) continue;
        ConditionMark[k]->setTexture("alert_failed_sign2.png");
        // One pulse shrinks to 0.9 and returns to 1.0 in 0.6 s, then repeats; marks of kept
        // conditions stay still with the first picture.
        ConditionMark[k]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.3f, 0.9f), engine::ScaleTo::create(0.3f, 1.0f), nullptr)));
    }
}
