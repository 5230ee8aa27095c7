#pragma once
// Popups opened the way every owner opens them, through OpenPopup, on a fresh scene of their own.

#include <string>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/popups/AllAlert.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Probe.h"

class PopupTest : public testsupport::HeadlessTest {
protected:
    // Selects a stage the way the level map does before it opens a popup.
    void select(int restaurant, int level, int stage, int globalLevel = 1) {
        MainLevelNumber = restaurant;
        LevelNumber = level;
        SubLevelNumber = stage;
        Getno = globalLevel;
    }

    // The level map a popup returns to opens no daily bonus of its own today.
    void bonusTakenToday() { testsupport::TakeTodaysBonus(game()); }

    AllAlert* open(int kind) {
        engine::Scene* scene = freshScene();
        RingIndex = 0;  // the title's poster may have closed on the way
        AllAlert* popup = testsupport::OpenPopupOn(scene, kind);
        game().step();
        return popup;
    }

    // The popup up on the running scene, or null.
    static AllAlert* popupUp() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<AllAlert*>(scene->getChildByTag(AlertTag)) : nullptr;
    }

    // A log line holds the text.
    static bool logHas(const std::string& text) { return testsupport::LogContains(text); }

    static int soundsPlayed(const std::string& file) {
        int count = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.file == file && r.call.find("Effect") != std::string::npos) ++count;
        return count;
    }

    // The design point at the centre of a node, as a tap would hit it.
    static engine::Vec2 centreOf(const engine::Node* node) { return testsupport::CentreOf(node); }
};
