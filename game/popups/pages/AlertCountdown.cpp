// The popup's wall-clock countdown: the wait left from a stored start time, the one-second ticks
// of the lives and reward pages and the restart of the life wait. A start saved with its day counts
// real time; one saved without it (an older store) is read by the hour and minute alone.

#include "game/popups/pages/AlertCountdown.h"
#include "game/app/GameConstants.h"
#include "game/app/SavedMoment.h"
#include "game/app/SavedValues.h"
#include "game/app/Wallet.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AllAlert.h"

namespace {

// The animated fill stops short of full; CheckLifeAdTime sets 100 when the wait is really over.
constexpr float kHeartFull = 98;

engine::Clock::LocalTime Now() {
    return engine::Director::getInstance()->getClock()->localTime();
}

// The popup kind comes from the global AlertNo, so the shared countdown code acts for whichever
// kind is set there at the time of the call.
bool On(AlertKind kind) {
    return AlertNo == static_cast<int>(kind);
}

// Either label may be missing and is then skipped. Values up to 9 get a leading zero, so 4 minutes
// shows as "04:".
void ShowCount(AllAlert& alert) {
    char text[16];
    if (alert.SecondLabel) {
        std::snprintf(text, sizeof text, alert.CountSec <= 9 ? "0%d" : "%d", alert.CountSec);
        alert.SecondLabel->setString(text);
    }
    if (alert.MinuteLabel) {
        std::snprintf(text, sizeof text, alert.CountMin <= 9 ? "0%d:" : "%d:", alert.CountMin);
        alert.MinuteLabel->setString(text);
    }
}

// One tick: false while the countdown still runs.
bool Tick(AllAlert& alert) {
    // A running countdown keeps CountSec between 1 and 60. From 4 min 1 s a tick shows 04:00 and
    // stores 3 and 60, so the next one shows 03:59. It must not start from 0 and 0: the seconds
    // would go negative and miss the end.
    alert.CountSec -= 1;
    ShowCount(alert);
    if (alert.CountSec == 0 && alert.CountMin >= 1) {
        alert.CountMin -= 1;
        alert.CountSec = 60;
    }
    return alert.CountSec == 0 && alert.CountMin == 0;
}

}  // namespace

void FillHeart(AllAlert& alert) {
    if (!alert.HeartBar) return;
    // Whole minutes only: with 20 left, (30 - 20) * 100 / 30 gives 33 percent, and the bar then
    // fills toward 98 over 1200 seconds.
    const int percent = (kLifeWaitMinutes - alert.CountMin) * 100 / kLifeWaitMinutes;
    alert.HeartBar->setPercentage(static_cast<float>(percent));
    alert.HeartBar->runAction(engine::ProgressFromTo::create(static_cast<float>(alert.CountMin * 60),
                                                             static_cast<float>(percent), kHeartFull));
}

void AddCountdownLabels(AllAlert& alert, const char* minutes, engine::Vec2 minuteAt, engine::Vec2 secondAt) {
    auto label = [&](const char* text, engine::Vec2 at) {
        engine::Label* made = engine::Label::createWithTTF(text, kGameFont, 30);
        made->setTextColor(engine::Color4B(158, 48, 40, 255));
        made->setPosition(at);
        alert.Panel->addChild(made);
        return made;
    };
    // ShowCount writes through these pointers; a CalculateTime run before they are set leaves the
    // labels at their first text until the next tick.
    alert.MinuteLabel = label(minutes, minuteAt);
    alert.SecondLabel = label("00", secondAt);
}

void EnableRewardVideoButtons(AllAlert& alert) {
    const char* picture = On(AlertKind::FreeReward) ? "alert_reward_button.png" : "alert_reward1_button.png";
    // A page may have only one of the two buttons, so a null one is passed over.
    for (engine::Sprite* button : {alert.VideoButton, alert.CoinVideoButton}) {
        if (!button) continue;
        button->setTexture(picture);
        button->setOpacity(255);
    }
}

void RunVideoCooldownGate(AllAlert& alert) {
    engine::SavedSettings& settings = Settings();
    if (settings.getBoolForKey("DisplayAdTime") && !settings.getBoolForKey("ShowVideoForDiamond")) {
        alert.CalculateTime();
        // CalculateTime leaves CountSec at 0 only when no time is left, so the seconds alone tell
        // whether ticks are needed.
        if (alert.CountSec != 0) alert.schedule(&AllAlert::CheckDiamondAdTime, 1.0f);
    } else {
        EnableRewardVideoButtons(alert);
    }
    if (alert.CountMin == 0 && alert.CountSec == 0) EnableRewardVideoButtons(alert);
}

// Works out the time left from the saved start and WaitMinutes, which must be set beforehand. The
// life popup reads kLifeClock, every other kind kVideoClock.
void AllAlert::CalculateTime() {
    const engine::Clock::LocalTime now = Now();
    CurrentHour = now.hour;
    CurrentMin = now.minute;
    CurrentSec = now.second;

    engine::SavedSettings& settings = Settings();
    const bool life = On(AlertKind::LifeRefill);
    const SavedMoment& start = life ? kLifeClock : kVideoClock;
    StoredHour = SavedClock(start.hourKey);
    StoredMin = SavedClock(start.minKey);
    StoredSec = SavedClock(start.secKey);

    Target_min = 0;
    Target_sec = 0;
    engine::log("current hour  is %d", CurrentHour);
    engine::log("current min  is %d", CurrentMin);
    engine::log("current sec  is %d", CurrentSec);
    engine::log("store hour  is %d", StoredHour);
    engine::log("store min  is %d", StoredMin);
    engine::log("store sec  is %d", StoredSec);

    Target_min = StoredMin + WaitMinutes;
    Target_sec = StoredSec;
    // Without a saved day, the end is a minute of the hour. Start 10:50 plus 30 gives 80: at 10:55
    // that leaves 25 minutes, while at 11:05 it becomes 20 and leaves 15.
    if (CurrentHour != StoredHour) {
        engine::log("target min1 is%d", Target_min);
        if (Target_min >= 60) Target_min -= 60;
    }

    if (const std::optional<long long> since = SecondsSince(start)) {
        // the real time gone by; a clock set back before the start shows no more than the wait
        const long long wait = WaitMinutes * 60LL;
        const long long left = std::clamp(wait - *since, 0LL, wait);
        // The split keeps the seconds in 1 to 60 as Tick expects: 1200 seconds left gives 1199 /
        // 60 = 19 minutes and 60 seconds, not 20 and 0.
        CountMin = left > 0 ? static_cast<int>((left - 1) / 60) : 0;
        CountSec = static_cast<int>(left - CountMin * 60LL);
    } else if (CurrentMin < Target_min) {
        // a store without the start's day: the start is read as within the last hour or so
        if (Target_sec >= CurrentSec) {
            CountMin = Target_min - CurrentMin;
            CountSec = Target_sec - CurrentSec;
        } else {
            // Borrows a minute when the target's seconds are already behind: target 20:10 at 5:40
            // leaves 14 minutes and 30 seconds.
            CountSec = Target_sec + 60 - CurrentSec;
            CountMin = Target_min - CurrentMin - 1;
        }
        // A whole number of minutes is turned into the same 1 to 60 form, 5 and 0 becoming 4 and
        // 60.
        if (CountSec == 0) {
            CountMin -= 1;
            CountSec = 60;
        }
        // the life wait never shows more than its 30 minutes
        if (life && CountMin >= kLifeWaitMinutes) {
            CountMin = kLifeWaitMinutes - 1;
            CountSec = 60;
        }
    } else {
        CountMin = 0;
        CountSec = CurrentMin == Target_min && CurrentSec < Target_sec ? Target_sec - CurrentSec : 0;
    }
    // The wait may have run out while the popup was closed, so the videos are enabled here without
    // waiting for a tick.
    if (CountMin == 0 && CountSec == 0) {
        if (On(AlertKind::FreeReward)) settings.setBoolForKey("ShowVideoForDiamond", true);
        if (On(AlertKind::FreeReward) || On(AlertKind::RewardChoice)) EnableRewardVideoButtons(*this);
    }

    engine::log("target min is%d", Target_min);
    engine::log("target sec is%d", Target_sec);
    engine::log("count min is%d", CountMin);
    engine::log("count sec is%d", CountSec);
    ShowCount(*this);
}

void AllAlert::CheckLifeAdTime(float) {
    if (CountdownDone || !Tick(*this)) return;
    // Keeps later ticks from adding another life until LifeWaitRestart clears it.
    CountdownDone = true;
    if (HeartBar) {
        HeartBar->stopAllActions();
        HeartBar->setPercentage(100);
    }
    // The wait earned a life: it is added here, no video was watched.
    if (Wallet::Lives() < kMaxLives) {
        Wallet::AddLives(1);
        // the map rewrites its lives label with a sparkle, as for any refill
        isLifeAdByDiamond = true;
    }
    unschedule(&AllAlert::CheckLifeAdTime);
    // The finished heart stays for three seconds before the next wait begins.
    runAction(engine::Sequence::create(engine::DelayTime::create(3.0f),
                                       engine::CallFunc::create([this] { LifeWaitRestart(); }), nullptr));
}

void AllAlert::CheckDiamondAdTime(float) {
    if (CountdownDone || !Tick(*this)) return;
    CountdownDone = true;
    // With this saved, RunVideoCooldownGate enables the buttons directly the next time instead of
    // counting.
    Settings().setBoolForKey("ShowVideoForDiamond", true);
    EnableRewardVideoButtons(*this);
    unschedule(&AllAlert::CheckDiamondAdTime);
}

void AllAlert::LifeWaitRestart() {
    // The new start has to be stored before CalculateTime reads it, and FillHeart needs the
    // resulting CountMin. CountdownDone is cleared before scheduling, because a tick that finds it
    // set returns at once.
    StoreMoment(kLifeClock);
    CalculateTime();
    CountSec = 60;
    if (HeartBar) HeartBar->stopAllActions();
    FillHeart(*this);
    CountdownDone = false;
    schedule(&AllAlert::CheckLifeAdTime, 1.0f);
}
