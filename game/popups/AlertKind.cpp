/*
 * Maps a popup number to its page's row, which holds the kind, the panel picture and the close
 * button's place. Rows are found by position alone and the kind stored in a row is never compared,
 * so the table order must match the enum's numbering from 1. Adding or moving a page means
 * changing both together.
 */
#include "game/popups/AlertKind.h"

#include <iterator>

namespace {

// The pages that close only through their own buttons keep the close button far off their panel.
constexpr AlertKindInfo kAlertKinds[] = {
    {AlertKind::LevelStart, "alert_start.png", {454, 526}},
    {AlertKind::LevelDone, "alert_done1.png", {450, 530}},
    {AlertKind::LevelFailed, "alert_failed.png", {433, 515}},
    {AlertKind::LifeRefill, "alert_life.png", {482, 536}},
    {AlertKind::LifeFull, "alert_life1.png", {465, 274}},
    {AlertKind::FreeReward, "alert_reward.png", {443, 485}},
    {AlertKind::RewardCollect, "alert_reward_diamond.png", {4600, 2320}},
    {AlertKind::RewardChoice, "alert_reward1.png", {581, 484}},
    {AlertKind::Achievements, "alert_achievement.png", {630, 546}},
    {AlertKind::AchievementDone, "alert_achievement_hint.png", {4600, 2320}},
    {AlertKind::LevelNote, "start_note_board.png", {4600, 2320}},
    {AlertKind::Pause, "alert_pause.png", {4600, 2320}},
    {AlertKind::AddCustomers, "alert_customer_add.png", {512, 382}},
    {AlertKind::AddTime, "alert_time_add.png", {512, 382}},
    {AlertKind::NoMoreJob, "alert_no_more_job.png", {447, 515}},
    {AlertKind::AllLevelsDone, "alert_reset1.png", {4600, 2320}},
    {AlertKind::BoosterReward, "alert_booster_reward.png", {646, 490}},
    {AlertKind::DailyBonus, "alert_daily_bonus.png", {6460, 4900}},
    {AlertKind::UnlockKey, "alert_unlock_key.png", {432, 284}},
    {AlertKind::Settings, "alert_settings.png", {348, 370}},
    {AlertKind::RateUs, "alert_rate_us.png", {546, 383}},
    {AlertKind::Shop, "select_booster.png", {720, 643}},
};

}  // namespace

// Number 4 reads index 3, the LifeRefill row. With 22 rows, 0 and 23 both return an empty
// optional, so callers must test the result before using it.
std::optional<AlertKindInfo> FindAlertKind(int alertNo) {
    if (alertNo < 1 || alertNo > static_cast<int>(std::size(kAlertKinds))) return std::nullopt;
    return kAlertKinds[alertNo - 1];
}
