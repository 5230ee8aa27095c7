/*
 * Picks the picture and texts of a goal or a condition from two constant tables. The goal is
 * chosen by the global target flags, the condition by a search on its value. Both functions return
 * pointers to static rows, which the caller must not free.
 */
#include "game/goals/GoalPictures.h"

#include "game/app/GameState.h"

namespace {

// Each sentence serves as a printf format with one int, so it needs exactly one %d.
constexpr GoalLook kGoalLooks[] = {
    {TargetKind::Coin, "alert_start_icon2.png", "Earn %d coins to complete this level."},
    {TargetKind::Plate, "alert_start_icon3.png", "Serve %d dishes to complete this level."},
    {TargetKind::Like, "alert_start_icon4.png", "Collect %d Likes to complete this level."},
};

constexpr ConditionLook kConditionLooks[] = {
    {LevelCondition::Timer, "alert_start_icon1.png", "Timer", "Maximun Time of this level."},
    {LevelCondition::Dustbin, "alert_start_icon5.png", "Dustbin", "Don't throw away food."},
    {LevelCondition::Burn, "alert_start_icon6.png", "Burn", "Don't burn out food."},
    {LevelCondition::Angry, "alert_start_icon7.png", "Angry",
     "Don\u2019t angry any customers and let nobody leaves."},
};

}  // namespace

const GoalLook* PublishedGoalLook() {
    // The indexes rely on the order of kGoalLooks, so reordering that table means changing these
    // lines too.
    if (isCoinTarget) return &kGoalLooks[0];
    if (isPlateTarget) return &kGoalLooks[1];
    if (isLikeTarget) return &kGoalLooks[2];
    return nullptr;
}

const ConditionLook* FindConditionLook(LevelCondition condition) {
    for (const ConditionLook& look : kConditionLooks)
        if (look.condition == condition) return &look;
    return nullptr;
}
