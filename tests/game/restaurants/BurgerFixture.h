#pragma once
// Burger stages opened the way the player opens them: the level-start popup's play button, a fade,
// then the scene; with helpers to find its nodes and to tap them.

#include <string>

#include "engine/scene/Sprite.h"
#include "game/restaurants/burger/Burger.h"
#include "tests/game/restaurants/RestaurantFixture.h"

class BurgerTest : public RestaurantTest<Burger, 1, 0> {
protected:
    // Both tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        game().setBool("isHintDone", done);
        game().setBool("isTomatoHintDone", done);
    }

    static Burger* burger() { return scene(); }

    // Buns on the first free plates and patties in the first free pans.
    void startBurgers(Burger* b, int count) {
        for (int i = 0; i < count; ++i) {
            tapNode(b->BunStation);
            tapNode(b->PattyStation);
        }
    }

    // Moves every cooked patty onto a bun.
    void finishBurgers(Burger* b) {
        for (int p = 1; p <= b->NoOfFrayer; ++p)
            if (b->FryPatty[p]->isVisible() && b->FryPatty[p]->getName() == "TikkiCooked")
                tapNode(b->FryPatty[p]);
    }
};
