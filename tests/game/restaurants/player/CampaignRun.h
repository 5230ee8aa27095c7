#pragma once
// What every whole-restaurant run shares: an offline game, the store it starts from, the level map
// it starts on, the kitchen it buys on the upgrade screen, its wall and game clocks, and the stages
// won it prints.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/KitchenPlans.h"
#include "tests/game/restaurants/player/Shop.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Probe.h"

namespace player {

class CampaignTest : public testsupport::HeadlessTest {
protected:
    // Offline, so that the title's web poster stays away.
    CampaignTest() { options.online = false; }
};

// A store that has just reached the restaurant whose first level is `firstLevel`: that level's
// first stage next, gift boxes 1 to `gifts` open.
inline void ReachRestaurant(headless::HeadlessGame& game, int firstLevel, int gifts) {
    game.setInt("WhichLevel", firstLevel);
    game.setInt("LevelValue" + std::to_string(firstLevel), 1);
    for (int box = 1; box <= gifts; ++box)
        game.setBool("isGiftOpen" + std::to_string(box), true);
}

// The level map the run starts on.
inline void ShowMap(headless::HeadlessGame& game) {
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game.run(1);
}

// The run's wall and game clocks from their start.
class RunClock {
public:
    explicit RunClock(headless::HeadlessGame& game)
        : game_(game), wallStart_(std::chrono::steady_clock::now()), gameStart_(game.elapsed()) {}

    double wall() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    }
    double game() const { return game_.elapsed() - gameStart_; }

private:
    headless::HeadlessGame& game_;
    std::chrono::steady_clock::time_point wallStart_;
    double gameStart_;
};

// Every stage made its pictures before it played: a texture made in play fails the test.
inline void ExpectNoPictureMadeInPlay(const std::vector<StageOutcome>& outcomes) {
    for (const auto& o : outcomes)
        if (o.picturesMadeInPlay != 0)
            ADD_FAILURE() << o.level << "/" << o.stage << " made " << o.picturesMadeInPlay
                          << " pictures in play";
}

// The stages won; each lost one fails the test; so does a picture made in play.
inline int Won(const std::vector<StageOutcome>& outcomes) {
    int won = 0;
    for (const auto& o : outcomes) {
        won += o.won;
        if (!o.won) ADD_FAILURE() << "lost " << o.level << "/" << o.stage;
    }
    ExpectNoPictureMadeInPlay(outcomes);
    return won;
}

// "<name> campaign: <won> of <played> stages won, <wall> s wall, <game> s game" and `more`.
inline void PrintRun(const char* name, int won, size_t played, const RunClock& clock,
                     const std::string& more = "") {
    std::printf("%s campaign: %d of %zu stages won, %.1f s wall, %.0f s game%s\n", name, won, played,
                clock.wall(), clock.game(), more.c_str());
}

}  // namespace player
