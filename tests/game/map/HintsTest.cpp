// The map's feedback helpers: the coin sound after a win and the praise that every third burst
// speaks.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/map/MapFixture.h"

namespace maptest {
namespace {

class Hints : public MapTest {
protected:
    int effects() {
        rapidjson::Document audio;
        audio.Parse(game().dump("audio").c_str());
        int count = 0;
        for (auto& r : audio.GetArray())
            if (std::string(r["call"].GetString()) == "playEffect") ++count;
        return count;
    }
};

TEST_F(Hints, OnlyTheCoinKindPlaysASound) {
    LevelSelect* m = enterMap();
    const int before = effects();
    m->DelaySound(2);
    EXPECT_EQ(effects(), before);
    m->DelaySound(1);
    EXPECT_EQ(effects(), before + 1);
    EXPECT_NE(game().dump("audio").find("score_coin_star.mp3"), std::string::npos);
}

TEST_F(Hints, EveryThirdPraiseBurstSpeaks) {
    LevelSelect* m = enterMap();
    // Each burst plays "particle.mp3"; a speaking one adds a praise voice.
    int spoken[4] = {};
    for (int burst = 0; burst < 4; ++burst) {
        const int before = effects();
        m->DelayParticle(5, m, engine::Vec2(100, 100));
        spoken[burst] = effects() - before - 1;
    }
    EXPECT_EQ(spoken[0], 1);
    EXPECT_EQ(spoken[1], 0);
    EXPECT_EQ(spoken[2], 0);
    EXPECT_EQ(spoken[3], 1);
}

}  // namespace
}  // namespace maptest
