/*
 * Plays the opening note of a stage as a set of timed slides. build reads the goal number from
 * LevelTarget, picks one of three layouts by ConditionNo and gives each shown node its own
 * sequence through Play. A separate sequence on the popup waits for the layout's showTime and then
 * calls FinishLevelNote. The slides and that timer are not linked, so showTime alone decides when
 * the note ends.
 */
#include "game/popups/pages/LevelNotePage.h"
#include "game/app/GameConstants.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/goals/StageGoalTable.h"
#include "game/popups/AllAlert.h"

namespace {

constexpr float kRowY = 100;
constexpr engine::Vec2 kExit{1200, 100};

// One element's rest x and its timing: entry delay, hold, exit time.
struct NoteElement {
    // Times are in seconds. Play adds a 0.3 s slide and a 0.3 s shake, so the goal icon of the
    // second layout needs 0.9 + 0.3 + 0.3 + 2.2 + 0.2 = 3.9 s, within its showTime of 4.3 s.
    float x, entry, hold, exit;
};
// By ConditionNo: goal icon, goal number, condition 1, condition 2 (x 0: not shown), and the
// time after which the note ends.
struct NoteLayout {
    NoteElement goalIcon, goalNumber, condition1, condition2;
    float showTime;
};
constexpr NoteLayout kLayouts[3] = {
    {{462, 0.6f, 2.2f, 0.2f}, {519, 0.3f, 2.0f, 0.2f}, {}, {}, 3.2f},
    {{379, 0.9f, 2.2f, 0.2f}, {442, 0.6f, 2.1f, 0.2f}, {647, 0.3f, 2.0f, 0.2f}, {}, 4.3f},
    {{379, 1.2f, 2.3f, 0.2f},
     {442, 0.9f, 2.2f, 0.2f},
     {647, 0.6f, 2.0f, 0.1f},
     {747, 0.3f, 2.0f, 0.2f},
     5.2f},
};

// The coin flag wins over the plate flag, and the last picture is the fallback when neither is
// set.
const char* GoalPicture() {
    if (isCoinTarget) return "start_icon2.png";
    if (isPlateTarget) return "start_icon3.png";
    return "start_icon4.png";
}

// Slides in from the left, shakes once, rests, slides out to the right.
engine::Vec2 Play(engine::Node* node, const NoteElement& e) {
    const engine::Vec2 home{e.x, kRowY};
    node->setPosition(-e.x, kRowY);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(e.entry), engine::MoveTo::create(0.3f, home),
                                 engine::RotateTo::create(0.1f, -10), engine::RotateTo::create(0.1f, 10),
                                 engine::RotateTo::create(0.1f, 0), engine::DelayTime::create(e.hold),
                                 engine::MoveTo::create(e.exit, kExit), nullptr));
    return home;
}

}  // namespace

void LevelNotePage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    // Each index is clamped, so a selection outside 0..5, 0..199 or 0..9 reads the nearest border
    // entry. StageGoalTable::find below gets the unclamped numbers.
    const int target = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                                  [std::clamp(SubLevelNumber, 0, 9)];
    char text[16];
    std::snprintf(text, sizeof text, "%d", target);
    GoalTargetLabel = engine::Label::createWithTTF(text, kGameFont, 40);
    GoalTargetLabel->setTextColor(engine::Color4B(158, 48, 40, 255));
    panel->addChild(GoalTargetLabel);
    GoalTargetLabel->setAnchorPoint({0, 0.5f});

    GoalIcon = engine::Sprite::create(GoalPicture());

    // every listed condition gets its icon; only the first ConditionNo are shown
    const std::optional<StageGoal> goal = StageGoalTable::find(MainLevelNumber, LevelNumber, SubLevelNumber);
    // conditions counts from 0 and ConditionIcon from 1, hence the i - 1. Without a goal both
    // icons stay null.
    if (goal)
        for (int i = 1; i <= goal->conditionCount && i <= 2; ++i) {
            char picture[32];
            std::snprintf(picture, sizeof picture, "start_icon%d.png",
                          static_cast<int>(goal->conditions[i - 1]));
            ConditionIcon[i] = engine::Sprite::create(picture);
        }
    panel->addChild(GoalIcon);

    const NoteLayout& layout = kLayouts[std::clamp(ConditionNo, 0, 2)];
    NoteHomes[0] = Play(GoalIcon, layout.goalIcon);
    NoteHomes[1] = Play(GoalTargetLabel, layout.goalNumber);
    const NoteElement* conditions[3] = {nullptr, &layout.condition1, &layout.condition2};
    for (int i = 1; i <= std::clamp(ConditionNo, 0, 2); ++i) {
        // ConditionNo and the goal table are separate sources, so a slot to be shown may have no
        // icon.
        if (!ConditionIcon[i]) continue;
        panel->addChild(ConditionIcon[i]);
        NoteHomes[1 + i] = Play(ConditionIcon[i], *conditions[i]);
    }

    alert.runAction(engine::Sequence::create(
        engine::DelayTime::create(layout.showTime),
        engine::CallFunc::create([this, &alert] { FinishLevelNote(alert); }), nullptr));
}

void LevelNotePage::FinishLevelNote(AllAlert& alert) {
    // Removing the popup may drop its last reference while its own action is still running this
    // method; the local reference holds it until the return.
    const engine::RefPtr<AllAlert> keepAlive(&alert);
    isLevelStart = true;
    alert.removeFromParent();
}
