#pragma once
// Hotdog stages opened the way the player opens them: the level-start popup's play button, a fade,
// then the scene; with helpers to find its nodes.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "tests/game/restaurants/RestaurantFixture.h"

class HotdogTest : public RestaurantTest {
protected:
    // The three tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        game().setBool("isHintDone3", done);
        game().setBool("isMayonnaiseHintDone", done);
        game().setBool("isFriesHintDone", done);
    }

    // Opens the stage from its level-start popup (the stand's levels follow the Burger's 75 on the
    // map); the scene is up and its goal note showing.
    Hotdog* startStage(int level, int stage) {
        indexScene = 1;  // past the title, as its Play button leaves it
        select(4, level, stage, 75 + level);
        open(1);
        game().run(0.7);
        EXPECT_TRUE(game().tapSprite("alert_start_button3.png"));
        game().run(0.5);
        return hotdog();
    }

    // Opens the stage and steps to the frame in which it starts (the goal note has closed).
    Hotdog* startedStage(int level, int stage) {
        isOneTime = false;
        Hotdog* h = startStage(level, stage);
        stepToStart();
        return h;
    }

    static Hotdog* hotdog() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* h = dynamic_cast<Hotdog*>(child)) return h;
        return nullptr;
    }

    static bool logHas(const std::string& text) {
        for (const std::string& line : engine::Log::lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    static std::string Picture(const engine::Node* node) {
        return node ? node->getPictureName() : std::string("<none>");
    }
};
