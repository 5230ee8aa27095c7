#pragma once
// Runs the game on the level map: a fresh store (first-run defaults written by the launch), the
// saved keys a test sets, then the map entered as the title's Play button enters it.

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/DayNumber.h"
#include "game/app/GameState.h"
#include "game/map/LevelSelect.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Probe.h"

namespace maptest {

// 2026-01-01 00:00:00 UTC plus hours and minutes.
constexpr int64_t At(int day, int hour, int minute) {
    return 1767225600 + (day - 1) * 86400 + hour * 3600 + minute * 60;
}

// Noon of a local date: well inside the day whatever the machine's time zone.
inline int64_t Noon(int year, int month, int day) {
    return int64_t{DayNumber(year, month, day)} * 86400 + 12 * 3600;
}

// The day number of day `day` counted as At counts them (1: 1 January 2026).
inline int DayOf(int day) {
    return DayNumber(2026, 1, 1) + day - 1;
}

class MapTest : public testsupport::HeadlessTest {
protected:
    // Offline, so that the title's web poster (which holds the director) stays away.
    MapTest() { options.online = false; }

    engine::SavedSettings& saved() { return *engine::Director::getInstance()->getSavedSettings(); }

    // No daily bonus in the way: today's bonus counts as taken.
    void bonusTaken() { testsupport::TakeTodaysBonus(game()); }

    LevelSelect* enterMap() {
        engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
        // The scene goes on at the end of a frame; a few frames let the map's poll run.
        for (int i = 0; i < 3; ++i)
            game().step();
        return map();
    }

    // Two frames, so that the map's poll has surely run once more (a schedule made between two
    // games of one process can sit out one frame).
    void pollAgain() {
        game().step();
        game().step();
    }

    LevelSelect* map() { return testsupport::RunningLayer<LevelSelect>(); }

    engine::Node* popup() { return map() ? map()->getChildByTag(999) : nullptr; }

    // Taps the centre of a node as the player would (design frame 1024 x 768, y up).
    void tapNode(engine::Node* node) { testsupport::TapNode(game(), node); }

    int savedInt(const std::string& key) { return saved().getIntegerForKey(key); }
    bool savedBool(const std::string& key) { return saved().getBoolForKey(key); }
};

}  // namespace maptest
