// The title's intro in virtual time, offline so that nothing but the timeline moves: where the logo,
// the chef and the buttons are at the timeline's moments, Play's one-way scene change and the voices.

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "game/app/GameState.h"
#include "tests/game/title/TitleProbe.h"
#include "tests/support/HeadlessTest.h"

namespace {

using titletest::node;
using titletest::nodes;

// The tests run the game to a moment of the intro and compare the scene with the place, size and
// depth each node should have by then. Moves started by a call-back begin a frame late, so some
// tests take one more step, or allow a frame's travel, before they compare. Taps are then checked
// through the scene classes, the game's globals and the audio records. kFrame is the length of one
// step in seconds.
constexpr double kFrame = 1.0 / 60;

class OfflineTitle : public testsupport::HeadlessTest {
protected:
    OfflineTitle() { options.online = false; }

    // Counts every play since the records began, so the tests compare running totals and not plays
    // since the last check.
    int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.call == "playEffect" && r.file == file) ++n;
        return n;
    }
};

struct Place {
    const char* picture;
    // Counted from 1, since several nodes can share a picture; 0 would pass the size check below
    // and read before the start of the list.
    int nth;  // the nth node showing it, in scene-graph order
    float x, y;
};

void expectPlaces(headless::HeadlessGame& game, const std::vector<Place>& places, const char* when) {
    for (const Place& p : places) {
        auto all = nodes(game, p.picture);
        // A failed ASSERT leaves only this helper: the remaining places go unchecked, but the
        // calling test goes on.
        ASSERT_GE(static_cast<int>(all.size()), p.nth) << p.picture << " " << when;
        EXPECT_NEAR(all[p.nth - 1].x, p.x, 0.01) << p.picture << " #" << p.nth << " " << when;
        EXPECT_NEAR(all[p.nth - 1].y, p.y, 0.01) << p.picture << " #" << p.nth << " " << when;
    }
}

TEST_F(OfflineTitle, TheSplashStartsAtRestWithEverythingStillOffStage) {
    game().step();
    expectPlaces(game(),
                 {{"title.png", 1, 628, 2098},
                  {"chef_ani_back.json", 1, -300, 95},
                  {"chef_ani_front.json", 1, -301, 95},
                  {"bt_more_game.png", 1, 2800, 1500},
                  {"bt_more_game.png", 2, 1200, 650},
                  {"BT_info.png", 1, 800, -200},
                  {"BT_info.png", 2, 1200, 550},
                  {"play.png", 1, 764, 296},
                  {"web_New_Game_Frame.png", 1, 100, 677}},
                 "at 0 s");
    // The width includes the scale, so scale 0 shows as width 0.
    EXPECT_EQ(node(game(), "play.png")->w, 0) << "Play starts at scale 0";
    EXPECT_FALSE(node(game(), "splash_bg_table_stove1.png")->visible);
    EXPECT_TRUE(node(game(), "splash_bg_table_stove3.png")->visible);
    EXPECT_FALSE(node(game(), "web_New_Game_Frame.png")->visible) << "no icon has arrived in this run";
    EXPECT_EQ(node(game(), "chef_ani_back.json")->text, "splash_chef_back");
    EXPECT_EQ(node(game(), "chef_ani_front.json")->text, "splash_chef_front");
}

TEST_F(OfflineTitle, AtOnePointTwoSecondsTheLogoHasLandedAndTheChefIsWalkingIn) {
    // Two fifths of the way puts the back figure at -300 + 240 = -60 and the front one at -301 +
    // 240.8 = -60.2.
    game().run(1.2);
    // the chef walks from 1.0 s to 1.5 s: two fifths of the way
    expectPlaces(game(),
                 {{"chef_ani_back.json", 1, -300 + 0.4f * 600, 95},
                  {"chef_ani_front.json", 1, -301 + 0.4f * 602, 95},
                  {"bt_more_game.png", 2, 1200, 650},
                  {"BT_info.png", 2, 1200, 550}},
                 "at 1.2 s");
    // the drop is started by the intro's call-back at 0.5 s and so lands one frame late at most
    auto logo = node(game(), "title.png");
    EXPECT_EQ(logo->x, 628);
    // The logo falls 1500 points, from 2098 to 598, in 0.7 s. That is about 35.7 points a frame,
    // which is the slack for landing one frame late.
    EXPECT_NEAR(logo->y, 598, 1500 / 0.7 * kFrame + 0.01);
    game().step();
    expectPlaces(game(), {{"title.png", 1, 628, 598}}, "a frame after 1.2 s");
    EXPECT_EQ(node(game(), "play.png")->w, 0) << "Play grows from 1.5 s";
    EXPECT_FALSE(node(game(), "splash_bg_table_stove1.png")->visible);
}

TEST_F(OfflineTitle, AtTwoPointFiveSecondsTheButtonsAreInPlaceAndPlayIsFullSize) {
    game().run(2.5);
    game().step();  // the slides, like the drop, start on the frame after the intro's call-back
    expectPlaces(game(),
                 {{"title.png", 1, 628, 598},
                  {"chef_ani_back.json", 1, 300, 95},
                  {"chef_ani_front.json", 1, 301, 95},
                  {"bt_more_game.png", 1, 2800, 6500},
                  {"bt_more_game.png", 2, 965, 650},
                  {"BT_info.png", 2, 965, 550}},
                 "at 2.5 s");
    auto play = node(game(), "play.png");
    EXPECT_NEAR(play->w, 200, 0.01) << "scale S of a 200-point picture";
    EXPECT_EQ(play->z, 4);
    EXPECT_TRUE(node(game(), "splash_bg_table_stove1.png")->visible);
    // the rate item only now starts moving further out of view
    auto rate = nodes(game(), "BT_info.png").front();
    // It started at x 800, so a value under 1000 means the slide has barely begun.
    EXPECT_LT(rate.x, 1000);
    EXPECT_EQ(effectsPlayed("welcome_splash.mp3"), 1);
}

TEST_F(OfflineTitle, PlayLeavesForTheLevelMapOnceASecondAfterTheFirstTap) {
    game().run(2.5);
    game().step();
    ASSERT_TRUE(game().tapSprite("play.png"));
    // The flag falls with the tap itself, a second before the scene changes.
    EXPECT_FALSE(isSplash);
    game().run(0.5);
    ASSERT_TRUE(game().tapSprite("play.png")) << "still on screen";
    EXPECT_EQ(effectsPlayed("particle.mp3"), 1) << "the second tap does nothing";
    // The tap came one frame after 2.5 s. With the 0.5 s already run, this stops two frames short
    // of a full second after it, and the next run covers those two.
    game().run(0.5 - 2 * kFrame);
    // Entry 0 is the running scene and entry 1 the screen inside it. During the fade the
    // transition itself is entry 0.
    EXPECT_EQ(titletest::sceneClasses(game()).at(1), "MainScreen") << "just before 3.5 s";
    game().run(2 * kFrame);
    EXPECT_EQ(titletest::sceneClasses(game()).at(0), "TransitionFade") << "the fade starts at 3.5 s";
    EXPECT_EQ(indexScene, 1);
    EXPECT_EQ(isWebPosterLoaded, 3);
    game().run(0.5 + 2 * kFrame);
    auto classes = titletest::sceneClasses(game());
    EXPECT_EQ(classes.at(0), "Scene");
    EXPECT_EQ(classes.at(1), "LevelSelect") << "after the 0.5 s fade";
    game().run(2.0);
    EXPECT_EQ(titletest::sceneClasses(game()).at(1), "LevelSelect") << "the scene changed once";
}

// The taps fall at 3.0, 3.5, 4.5 and 4.9 s. The first is held back by the welcome voice, the
// second plays, the third comes 1.0 s into the logo's 1.3 s and the fourth 1.4 s after the second.
// The ignored third tap does not start the wait again, or the fourth would be ignored too.
TEST_F(OfflineTitle, TheLogoSpeaksOnlyOnceItsVoiceIsOver) {
    game().run(3.0);
    ASSERT_TRUE(game().tapSprite("title.png"));
    EXPECT_EQ(effectsPlayed("title.mp3"), 0) << "the welcome voice holds until 3.32 s";
    game().run(0.5);
    ASSERT_TRUE(game().tapSprite("title.png"));
    EXPECT_EQ(effectsPlayed("title.mp3"), 1);
    game().run(1.0);
    ASSERT_TRUE(game().tapSprite("title.png"));
    EXPECT_EQ(effectsPlayed("title.mp3"), 1) << "1.0 s later the voice still plays";
    game().run(0.4);
    ASSERT_TRUE(game().tapSprite("title.png"));
    EXPECT_EQ(effectsPlayed("title.mp3"), 2) << "after its 1.3 s";
}

TEST_F(OfflineTitle, ALongTitleKeepsItsIdleMotions) {
    // The intro is long over by 30 s, so an action still running then belongs to an idle motion.
    game().run(30);
    auto doc = titletest::parse(game().dump("scene"));
    // the logo sways, the items wobble or pulse, Play breathes, the badge pulses
    for (const char* picture : {"title.png", "play.png", "play1.png", "bt_more_game.png", "BT_info.png"}) {
        bool moving = false;
        // A std::function, so that the lambda can call itself for the children. One node with a
        // running action is enough, as several may show the same picture.
        std::function<void(const rapidjson::Value&)> walk = [&](const rapidjson::Value& n) {
            if (std::string(n["picture"].GetString()) == picture && n["actions"].GetInt() > 0) moving = true;
            for (const auto& c : n["children"].GetArray())
                walk(c);
        };
        walk(doc["scene"]);
        EXPECT_TRUE(moving) << picture;
    }
    // It was 4 at 2.5 s, when Play had just reached full size.
    EXPECT_EQ(node(game(), "play.png")->z, 5) << "Play came forward when it started breathing";
    EXPECT_EQ(node(game(), "chef_ani_back.json")->text, "splash_chef_back") << "the chef loops on";
}

}  // namespace
