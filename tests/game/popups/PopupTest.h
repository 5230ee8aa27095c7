#pragma once
// Popups opened the way every owner opens them: AlertNo set, the popup created and added to the
// running scene under AlertTag at AlertZOrder.

#include <string>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/popups/AllAlert.h"
#include "tests/support/HeadlessTest.h"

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
    void bonusTakenToday() {
        game().setBool("isToadayBonus", true);
        game().setInt("StoreDate", engine::Director::getInstance()->getClock()->localTime().day);
    }

    AllAlert* open(int kind) {
        engine::Scene* scene = freshScene();
        RingIndex = 0;  // the title's poster may have closed on the way
        AlertNo = kind;
        AllAlert* popup = AllAlert::create();
        if (popup) scene->addChild(popup, AlertZOrder, AlertTag);
        game().step();
        return popup;
    }

    // The popup up on the running scene, or null.
    static AllAlert* popupUp() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<AllAlert*>(scene->getChildByTag(AlertTag)) : nullptr;
    }

    static int soundsPlayed(const std::string& file) {
        int count = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.file == file && r.call.find("Effect") != std::string::npos) ++count;
        return count;
    }

    // The design point at the centre of a node, as a tap would hit it.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
};
