#pragma once
// The seven-day bonus: one claim a day, coins on odd days and diamonds on even ones, missed days
// that a video still makes claimable, and a new week after day 7.

#include "game/popups/AlertPage.h"

namespace engine {
class Sprite;
}

class DailyBonusPage : public AlertPage {
public:
    // A missed-day video still pending is nobody's once the page is gone.
    ~DailyBonusPage() override;
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    int DaysSinceClaim = 0;
    engine::Sprite* BonusTicks[8] = {};  // [1..7]
    engine::Sprite* BonusRewardIcon = nullptr;
    engine::Sprite* BonusStamp = nullptr;
    engine::Sprite* BonusOkButton = nullptr;
    bool MissedDayOpen = false;
    int HiddenButton = 0;  // 1 the claim button, 2 the OK button, hidden for a missed day
    // The days the player let pass before the day in view (none when first > last, as when no day
    // was missed: the notes then start at day 2, never at the note before the first).
    int MissedFirst = 2;
    int MissedLast = 1;

private:
    void showDay(AllAlert& alert, int day);
    void showMissedNotes(AllAlert& alert);
    void claim(AllAlert& alert);
};
