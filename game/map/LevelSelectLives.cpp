// The lives clock: one life per 30 minutes of local time since the clock last restarted. The restart
// is saved with its day, so a wait counts real time; a store older than the day key is read by the
// hour and minute alone, the way its clock was made.

#include <optional>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/GameState.h"
#include "game/app/SavedMoment.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
#include "game/map/LevelSelect.h"
#include "game/map/MapTables.h"

using namespace levelmap;

void LevelSelect::StoreTime() {
    StoreMoment(kLifeClock);
}

void LevelSelect::AddLife() {
    TotalLife = Wallet::Lives();
    refreshLifeLabel();
}

void LevelSelect::CalculateTime() {
    // the local time moves by whole seconds: it is broken down once a second, not every frame
    const engine::Clock* clock = engine::Director::getInstance()->getClock();
    if (const int64_t epoch = clock->now(); !LocalNowRead || epoch != LocalNowAt) {
        LocalNow = clock->localTime();
        LocalNowAt = epoch;
        LocalNowRead = true;
    }
    const engine::Clock::LocalTime now = LocalNow;
    NowHour = now.hour;
    NowMin = now.minute;
    NowSec = now.second;
    // the saved clock moves only with a write to the store: it is read again only after one
    if (LifeClockRead.moved(Settings())) LifeClockSaved = ReadMoment(kLifeClock);
    StoreHour = LifeClockSaved.hour;
    StoreMin = LifeClockSaved.minute;
    StoreSec = LifeClockSaved.second;

    if (const std::optional<long long> seconds = SecondsSince(LifeClockSaved, now)) {
        // the clock counts whole minutes; its seconds are stored, never compared
        const long long minutes = (*seconds + StoreSec - NowSec) / 60;
        if (minutes >= 0) {
            ElapsedHour = static_cast<int>(minutes / 60);
            ElapsedMin = static_cast<int>(minutes % 60);
            // equal minutes of a later hour are the hour before's 60 minutes, as they always were
            if (ElapsedMin == 0 && ElapsedHour >= 1 && NowHour > StoreHour) {
                ElapsedHour -= 1;
                ElapsedMin = 60;
            }
            AddCalulatedLife();
        }
        // else the clock was set back before the restart: nothing falls due until it passes
    } else if (NowHour == StoreHour) {
        ElapsedMin = NowMin - StoreMin;
        if (ElapsedMin >= 30 && Wallet::Lives() < kMaxLives) {
            StoreTime();
            Wallet::AddLives(1);
            AddLife();
        }
    } else if (NowHour > StoreHour) {
        if (StoreMin < NowMin) {
            ElapsedMin = NowMin - StoreMin;
            ElapsedHour = NowHour - StoreHour;
        } else {
            ElapsedHour = NowHour - StoreHour - 1;
            ElapsedMin = NowMin + 60 - StoreMin;
        }
        AddCalulatedLife();
    } else {
        // Past midnight.
        if (NowMin < StoreMin) {
            ElapsedHour = 23 - (StoreHour - NowHour);
            ElapsedMin = 60 - (StoreMin - NowMin);
        } else {
            ElapsedHour = 24 - (StoreHour - NowHour);
            ElapsedMin = NowMin - StoreMin;
        }
        AddCalulatedLife();
    }

    if (!isLifeLogDone) {
        isLifeLogDone = true;
        engine::log("Store Hour for life is%d", StoreHour);
        engine::log("Store Min for life is%d", StoreMin);
        engine::log("Hour is%d", ElapsedHour);
        engine::log("Minute is%d", ElapsedMin);
    }
}

void LevelSelect::AddCalulatedLife() {
    const int h = ElapsedHour;
    const int m = ElapsedMin;
    const int lives = Wallet::Lives();
    int granted = lives;
    if (h >= 3) {
        granted = 5;
    } else if (h == 2) {
        granted = (m < 30 && lives < 1) ? 4 : 5;
    } else if (h == 1) {
        if (m < 30) {
            granted = lives >= 3 ? 5 : lives + 2;
        } else {
            granted = lives >= 2 ? 5 : lives + 3;
        }
    } else if (h == 0 && m >= 30 && lives < kMaxLives) {
        granted = lives + 1;
    } else {
        return;  // nothing due, and the clock keeps running
    }
    StoreTime();
    Wallet::SetLives(granted);
    AddLife();
}

void LevelSelect::LifeAddAction() {
    if (Wallet::Lives() >= kMaxLives) return;
    Wallet::AddLives(1);
    addHeaderSparkle();
    refreshLifeLabel();
}
