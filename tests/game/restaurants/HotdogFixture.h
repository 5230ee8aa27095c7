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

class HotdogTest : public RestaurantTest<Hotdog, 4, 75> {
protected:
    // The three tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        game().setBool("isHintDone3", done);
        game().setBool("isMayonnaiseHintDone", done);
        game().setBool("isFriesHintDone", done);
    }

    static Hotdog* hotdog() { return scene(); }

    static std::string Picture(const engine::Node* node) {
        return node ? node->getPictureName() : std::string("<none>");
    }
};
