/*
 * Turns the saved date of the last claim into the day of a seven-day week that is open now, and
 * pays that day's reward once. build settles on one of three states: a fresh week at day 1, a
 * later day with notes on the days let pass, or a page already claimed today. tap moves the view
 * between missed days and the open day, and claim pays the day held in alert.BonusDay. The saved
 * day flags, NextClaimNo, isBonusReset and the claim date carry the week between visits, so build
 * and claim must agree on their form.
 */
#include "game/popups/pages/DailyBonusPage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/DayNumber.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/PanelExit.h"

namespace {

// One day's reward and its places on the panel. The diamonds flag picks both the picture and the
// paying branch in claim, so the two cannot disagree.
struct BonusDayRow {
    int value;
    bool diamonds;
    engine::Vec2 card;  // the day's card; the note of a missed day sits on it too
    engine::Vec2 tick;
};

// [1..7]; odd days pay coins, even days diamonds
constexpr BonusDayRow kBonusDays[8] = {
    {},
    {200, false, {89, 411}, {87, 417}},
    {2, true, {189, 411}, {187, 417}},
    {400, false, {288, 411}, {287, 417}},
    {4, true, {386, 411}, {387, 417}},
    {600, false, {485, 411}, {487, 417}},
    {5, true, {585, 411}, {587, 417}},
    {1000, false, {682, 411}, {687, 417}},
};
constexpr int kWeekDays = 7;
constexpr int kParticleZOrder = 50;

// The saved name of a day's claim flag, such as DayClaimNo3. claim writes the flag and build
// clears it through this one function; a changed text would orphan the claims players have already
// saved.
std::string DayKey(int day) {
    char key[32];
    std::snprintf(key, sizeof key, "DayClaimNo%d", day);
    return key;
}

// Reads the saved flag on each call, so a claim made while the page is open counts at once when
// notes are shown or tapped.
bool Claimed(int day) {
    return SavedProgress(DayKey(day)) == 1;
}

const char* RewardPicture(int day) {
    return kBonusDays[day].diamonds ? "alert_daily_bonus_diamond.png" : "alert_daily_bonus_coin.png";
}

// The sprite starts hidden, so that later steps only switch visibility and need not create cards
// or notes again.
engine::Sprite* AddHidden(engine::Sprite* panel, const char* picture, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    panel->addChild(sprite);
    sprite->setVisible(false);
    sprite->setPosition(at);
    return sprite;
}

// What the day gives, under its name on the card: the reward's picture and the amount the claim
// credits.
void AddReward(engine::Sprite* card, int day) {
    // The icon and the amount are children of the card, placed in its own coordinates, so they
    // appear and vanish with it.
    const float middle = card->getContentSize().width / 2;
    engine::Sprite* icon = engine::Sprite::create(RewardPicture(day));
    icon->setScale(0.6f);
    icon->setPosition(middle, 58);
    card->addChild(icon);
    engine::Label* amount = engine::Label::createWithTTF(Format("%d", ClaimValue[day]), kGameFont, 26);
    amount->setTextColor(engine::Color4B(255, 255, 255, 255));
    amount->enableOutline(engine::Color4B(136, 36, 21, 255), 2);
    amount->setPosition(middle, 20);
    card->addChild(amount);
}

}  // namespace

DailyBonusPage::~DailyBonusPage() {
    isVideoForBonus = false;
}

void DailyBonusPage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    engine::SavedSettings& settings = Settings();
    // AddReward prints these amounts and claim pays them, so they must be filled in before the
    // cards are made.
    for (int day = 1; day <= kWeekDays; ++day)
        ClaimValue[day] = kBonusDays[day].value;

    const engine::Clock::LocalTime today = engine::Director::getInstance()->getClock()->localTime();
    // A stored day of 0 means no claim in the running week. claim saves the month counted from 0
    // and the year from 1900: 5 March 2024 is kept as 5, 2 and 124, and the sum below adds the 1
    // and the 1900 back.
    int storedDay = SavedClock("BonusStoreDate");
    const int storedMonth = SavedClock("BonusStoreMonth");
    const int storedYear = SavedClock("BonusStoreYear");
    // whole dates: the same day of another month is not today, and a long absence counts in full
    DaysSinceClaim = storedDay == 0 ? 0
                                    : DayNumber(today.year, today.month, today.day) -
                                          DayNumber(storedYear + 1900, storedMonth + 1, storedDay);
    // a clock set back before the claim: claimed today, nothing more to take
    DaysSinceClaim = std::max(DaysSinceClaim, 0);
    engine::log("day is %d", DaysSinceClaim);
    engine::log("store_date is %d", storedDay);
    engine::log("store_month is %d", storedMonth);
    engine::log("store_year is %d", storedYear);

    if (storedDay != 0 && DaysSinceClaim > 0 && settings.getBoolForKey("isBonusReset")) {
        // the week was completed on an earlier day: a new one starts at day 1
        settings.setIntegerForKey("BonusStoreDate", 0);
        for (int day = 1; day <= kWeekDays; ++day)
            settings.setIntegerForKey(DayKey(day), 0);
        // The local copies must be zeroed too, or the code below would treat the new week as a
        // running one: with NextClaimNo back at 1 and three days gone, the page would open on day
        // 3 instead of day 1.
        storedDay = 0;
        DaysSinceClaim = 0;
    }
    // Only a starting value: it is either 0, which matches no note in tap, or replaced below by
    // the note index of the open day.
    alert.BonusOpenDay = DaysSinceClaim;

    for (int day = 1; day <= kWeekDays; ++day) {
        char picture[48];
        std::snprintf(picture, sizeof picture, "alert_daily_bonus_day%d.png", day);
        alert.BonusDayCards[day] = AddHidden(panel, picture, kBonusDays[day].card);
        AddReward(alert.BonusDayCards[day], day);
    }
    // Note n sits on the card of day n + 1, so six notes cover days 2 to 7. tap and
    // showMissedNotes rely on the same shift.
    for (int note = 1; note < kWeekDays; ++note)
        alert.BonusDayNotes[note] =
            AddHidden(panel, "alert_daily_bonus_note1.png", kBonusDays[note + 1].card);

    alert.ChefAnimation =
        engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas", 1);
    if (alert.ChefAnimation) {
        alert.ChefAnimation->setPosition(254, 99);
        // mirrored, facing the cards
        alert.ChefAnimation->setScale(-0.85f, 0.85f);
        alert.ChefAnimation->setAnimation(0, "daily bonus ani", true);
        panel->addChild(alert.ChefAnimation);
    }
    engine::Sprite* rays = engine::Sprite::create("rays.png");
    rays->setPosition(542, 255);
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360)));
    panel->addChild(rays);
    BonusRewardIcon = engine::Sprite::create("alert_daily_bonus_coin.png");
    BonusRewardIcon->setPosition(525, 252);
    panel->addChild(BonusRewardIcon);

    if (storedDay == 0) {
        showDay(alert, 1);
    } else if (DaysSinceClaim > 0) {
        // the day after the last claim, moved on by the days let pass, within the week
        const int next = std::clamp(SavedProgress("NextClaimNo"), 1, kWeekDays);
        // With NextClaimNo at 2, a return after 1 day gives 2 + 1 - 1 = day 2 and nothing missed;
        // after 3 days it gives day 4, with 2 and 3 missed; after 10 days the 11 is cut to day 7,
        // with 2 to 6 missed. A day skipped before the last claim gets no note, as the range
        // starts at next.
        const int day = std::min(kWeekDays, next + DaysSinceClaim - 1);
        MissedFirst = std::max(next, 2);  // day 1 has no note
        MissedLast = day - 1;
        showMissedNotes(alert);
        showDay(alert, day);
        // The index of the open day's own note, which stays hidden because the missed range ends
        // one day earlier: for day 4 it is 3. tap uses it to recognise a touch on that card as the
        // way back.
        alert.BonusOpenDay = day - 1;
    }

    BonusStamp = AddHidden(panel, "alert_daily_bonus_stamp.png", {648, 201});
    alert.BonusVideoButton = AddHidden(panel, "alert_daily_bonus_video_ad.png", {530, 222});
    // A child of the video button, so it shows and hides with it.
    engine::Sprite* videoNote = engine::Sprite::create("alert_daily_bonus_note2.png");
    videoNote->setPosition(48, 79);
    alert.BonusVideoButton->addChild(videoNote, -1);
    const float halfWidth = panel->getContentSize().width / 2;
    alert.BonusClaimButton = engine::Sprite::create("alert_daily_bonus_button1.png");
    alert.BonusClaimButton->setPosition(halfWidth, 76);
    panel->addChild(alert.BonusClaimButton);
    BonusOkButton = AddHidden(panel, "alert_daily_bonus_button2.png", {halfWidth, 76});

    const bool claimedToday = storedDay != 0 && DaysSinceClaim == 0;
    // Once today is claimed, the card on show is the following day's, stamped, with OK in place of
    // the claim button. A week restarted above has storedDay 0 and so does not land here.
    if (claimedToday) {
        const int next = std::clamp(SavedProgress("NextClaimNo"), 1, kWeekDays);
        BonusOkButton->setVisible(true);
        alert.BonusClaimButton->setVisible(false);
        alert.BonusDayCards[next]->setVisible(true);
        BonusStamp->setVisible(true);
        if (kBonusDays[next].diamonds) BonusRewardIcon->setTexture(RewardPicture(next));
    }
    // The week was completed today, and its seven flags are still saved. They have to be cleared
    // before the ticks below are made, which would otherwise show a full week.
    if (claimedToday && settings.getBoolForKey("isBonusReset")) {
        alert.BonusDayCards[1]->setVisible(true);
        for (int day = 1; day <= kWeekDays; ++day)
            settings.setIntegerForKey(DayKey(day), 0);
    }

    for (int day = 1; day <= kWeekDays; ++day) {
        BonusTicks[day] = AddHidden(panel, "right_sign.png", kBonusDays[day].tick);
        if (Claimed(day)) BonusTicks[day]->setVisible(true);
    }
}

// Puts a day in view and names it in BonusDay, the day that claim pays. It hides no other card, so
// it relies on build having just made them all hidden.
void DailyBonusPage::showDay(AllAlert& alert, int day) {
    alert.BonusDayCards[day]->setVisible(true);
    alert.BonusDay = day;
    BonusRewardIcon->setTexture(RewardPicture(day));
}

// Only shows notes and hides none, so a caller that opens a missed day must hide that day's note
// afterwards. MissedFirst is at least 2, which keeps the note index at 1 or more.
void DailyBonusPage::showMissedNotes(AllAlert& alert) {
    for (int day = MissedFirst; day <= MissedLast; ++day)
        if (!Claimed(day)) alert.BonusDayNotes[day - 1]->setVisible(true);
}

void DailyBonusPage::tap(AllAlert& alert, engine::Vec2 point) {
    for (int note = 1; note < kWeekDays; ++note) {
        const int day = note + 1;
        engine::Sprite* sprite = alert.BonusDayNotes[note];
        if (!IsHit(sprite, point) || Claimed(day)) continue;
        if (sprite->isVisible()) {
            // a missed day opens on its video
            alert.BonusVideoButton->setVisible(true);
            // Brings back the note of a missed day opened before this one. The tapped note is
            // hidden after this call, or it would be shown again.
            showMissedNotes(alert);
            for (int card = 2; card <= kWeekDays; ++card)
                alert.BonusDayCards[card]->setVisible(false);
            sprite->setVisible(false);
            alert.BonusDayCards[day]->setVisible(true);
            BonusStamp->setVisible(false);
            BonusRewardIcon->setTexture(RewardPicture(day));
            // The first missed day opened records which button it replaced; on a move from one
            // missed day to another both buttons are already hidden.
            if (!MissedDayOpen) {
                if (alert.BonusClaimButton->isVisible()) {
                    alert.BonusClaimButton->setVisible(false);
                    HiddenButton = 1;
                } else if (BonusOkButton->isVisible()) {
                    BonusOkButton->setVisible(false);
                    HiddenButton = 2;
                }
                MissedDayOpen = true;
            }
            alert.BonusDay = day;
        } else if (note == alert.BonusOpenDay) {
            // back to the day in view
            MissedDayOpen = false;
            // Opening a missed day moved BonusDay, so it must return to the day in view before the
            // claim button does, or claim would pay the missed day.
            alert.BonusDay = day;
            alert.BonusVideoButton->setVisible(false);
            showMissedNotes(alert);
            for (int card = 2; card <= kWeekDays; ++card)
                alert.BonusDayCards[card]->setVisible(false);
            alert.BonusDayCards[day]->setVisible(true);
            BonusRewardIcon->setTexture(RewardPicture(day));
            if (HiddenButton == 1) {
                alert.BonusClaimButton->setVisible(true);
                BonusStamp->setVisible(false);
            } else if (HiddenButton == 2) {
                BonusOkButton->setVisible(true);
                BonusStamp->setVisible(true);
            }
        }
    }

    if (IsIdleHit(alert.BonusClaimButton, point)) {
        claim(alert);
    } else if (IsIdleHit(BonusOkButton, point)) {
        PlayAlertSound("button.mp3");
        PressBounce(BonusOkButton);
        // not a close: AlertNo keeps 18
        LeaveByPanel(alert);
    } else if (IsIdleHit(alert.BonusVideoButton, point)) {
        PlayAlertSound("button.mp3");
        PressBounce(alert.BonusVideoButton);
        // While a report of an earlier video still stands, no new one is requested and the bonus
        // purpose is not set.
        if (!Settings().getBoolForKey("V4VC_VideoAdd")) {
            isVideoForBonus = true;
            AdmobHelper::loadAdcolony_Reward();
        }
    }
}

// Pays the day in alert.BonusDay, saves it as claimed and sets the page up for the day after. The
// claim button is hidden early because tap takes hits only on shown buttons, so a second tap
// cannot pay again.
void DailyBonusPage::claim(AllAlert& alert) {
    const int day = alert.BonusDay;
    // the claim button is never up without a day in view
    if (day < 1 || day > kWeekDays) return;
    engine::SavedSettings& settings = Settings();
    alert.BonusClaimButton->setVisible(false);
    BonusOkButton->setVisible(true);
    // The first claim of a new week ends the reset state; left true, it would make the next day's
    // build wipe the flags and start at day 1 again. Day 7 sets it back to true further down, so
    // this line must come first.
    settings.setBoolForKey("isBonusReset", false);
    PlayAlertSound("button.mp3");
    PressBounce(alert.BonusClaimButton);

    for (int card = 1; card <= kWeekDays; ++card)
        alert.BonusDayCards[card]->setVisible(false);
    BonusTicks[day]->setVisible(true);
    settings.setIntegerForKey(DayKey(day), 1);

    if (day < kWeekDays) {
        alert.BonusDayCards[day + 1]->setVisible(true);
        BonusStamp->setVisible(true);
        alert.BonusOpenDay = day + 1;
        settings.setIntegerForKey("NextClaimNo", day + 1);
    } else {
        // the week is complete
        alert.BonusDayCards[1]->setVisible(true);
        BonusStamp->setVisible(true);
        BonusRewardIcon->setTexture(RewardPicture(1));
        alert.BonusVideoButton->setVisible(false);
        // Only the pictures are cleared here: the saved flags stay at 1 until build finds
        // isBonusReset set.
        for (int tick = 1; tick <= kWeekDays; ++tick)
            BonusTicks[tick]->setVisible(false);
        for (int note = 1; note < kWeekDays; ++note)
            alert.BonusDayNotes[note]->setVisible(false);
        settings.setBoolForKey("isBonusReset", true);
        settings.setIntegerForKey("NextClaimNo", 1);
    }

    engine::ParticleEffect* burst = engine::ParticleEffect::create("finish1.plist");
    // The burst is a child of alert and not of the panel, so its scale and position need the
    // screen factors applied here.
    burst->setScale(alert.scaleX, alert.scaleY);
    alert.addChild(burst, kParticleZOrder);
    if (!kBonusDays[day].diamonds) {
        burst->setPosition(490 * alert.scaleX, 735 * alert.scaleY);
        burst->setTexture("coin_particle.png");
        // The amount is passed on through CoinAddNo; this method changes no balance itself.
        CoinAddNo = ClaimValue[day];
        // the next day pays diamonds
        if (day < kWeekDays) BonusRewardIcon->setTexture(RewardPicture(day + 1));
    } else {
        const engine::Vec2 at(656 * alert.scaleX, 735 * alert.scaleY);
        burst->setPosition(at);
        burst->setTexture("diamond_particle.png");
        // The target is the place where the burst already stands, so the move serves as a
        // one-second wait before it is hidden.
        burst->runAction(
            engine::Sequence::create(engine::MoveTo::create(1.0f, at), engine::Hide::create(), nullptr));
        DiamonAddNo = ClaimValue[day];
        Delay_Value = 1;
        // Diamond days are even, 6 at the latest, so day + 1 stays inside the table without the
        // check that the coin branch needs for day 7.
        BonusRewardIcon->setTexture(RewardPicture(day + 1));
    }

    const engine::Clock::LocalTime today = engine::Director::getInstance()->getClock()->localTime();
    // With today saved, opening the page again on the same date gives 0 days since the claim,
    // which keeps build from offering another one.
    settings.setIntegerForKey("BonusStoreDate", today.day);
    settings.setIntegerForKey("BonusStoreMonth", today.month - 1);
    settings.setIntegerForKey("BonusStoreYear", today.year - 1900);
}
