#pragma once
// What the restaurants' tests share: stepping virtual time to the stage start or to a condition,
// and tapping a node as the player would.

#include <gtest/gtest.h>

#include "tests/game/popups/LevelFlowTest.h"

class RestaurantTest : public LevelFlowTest {
protected:
    // Steps from the opened scene to the frame in which the stage starts (the goal note has closed).
    void stepToStart() {
        for (int frame = 0; frame < 60 * 10 && !isOneTime; ++frame)
            game().step();
        EXPECT_TRUE(isOneTime);
    }

    // Steps until the condition holds (at most `seconds`); false if it never did.
    template <class F>
    bool runUntil(F condition, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) + 1; ++frame) {
            if (condition()) return true;
            game().step();
        }
        return condition();
    }

    // Taps the centre of a node as a player would.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }
};
