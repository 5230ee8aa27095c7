// The loading screen as a script opens it: the intro's sound run, the skeleton, the fade to the
// title at 8.5 s, touches that only log, and the template members nothing calls.

#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/leftovers/LoadingScreen.h"
#include "game/title/MainScreen.h"
#include "tests/game/leftovers/ScreensFixture.h"

namespace {

using leftovertest::ScreensTest;
using testsupport::RunningLayer;
using testsupport::Showing;

class LoadingScreenTest : public ScreensTest {};

TEST_F(LoadingScreenTest, TheIntroPlaysItsSoundRunAndFadesToTheTitle) {
    isCBInterShow = 0;
    indexScene = 1;  // as if a later screen had run: the title sets 0 again
    const int hides = hostCalls("hideAd");
    LoadingScreen* screen = open<LoadingScreen>("LoadingScreen");
    EXPECT_EQ(isCBInterShow, -1);
    EXPECT_EQ(hostCalls("hideAd"), hides + 1);
    engine::Node* background = Showing(screen, "bg.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), engine::Vec2(512, 384));

    game().run(0.25);
    EXPECT_EQ(played("Char_jump.mp3"), 1);
    EXPECT_EQ(Showing(screen, "loading_animation.json"), nullptr);
    game().run(0.1);
    auto* skeleton = dynamic_cast<engine::Skeleton*>(Showing(screen, "loading_animation.json"));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "animation1");
    EXPECT_EQ(skeleton->getPosition(), engine::Vec2(500, -20));

    game().run(1.1);  // 1.45 s: the taps start at 1.50
    EXPECT_EQ(played("main panel tap.mp3"), 0);
    game().run(8.2 - 1.45);
    EXPECT_EQ(played("Char_jump.mp3"), 1);
    EXPECT_EQ(played("main panel tap.mp3"), 8);
    EXPECT_EQ(played("item go woosh.mp3"), 7);
    EXPECT_EQ(RunningLayer<LoadingScreen>(), screen);
    game().run(0.2);
    EXPECT_EQ(played("item go woosh.mp3"), 8);

    game().run(0.6);  // 9 s: the 0.5 s fade from 8.5 s is over
    EXPECT_NE(RunningLayer<MainScreen>(), nullptr);
    EXPECT_EQ(indexScene, 0);
    EXPECT_EQ(played("item go woosh.mp3"), 8);
}

TEST_F(LoadingScreenTest, TouchesOnlyLogAndTheBackKeyChangesNothing) {
    LoadingScreen* screen = open<LoadingScreen>("LoadingScreen");
    const size_t children = screen->getChildrenCount();
    game().tap(100.4f, 200.6f);
    game().drag(300, 300, 640, 120, 0.5);
    game().keyBack();
    EXPECT_TRUE(testsupport::LogHas("BGLocation=Vec2(100,201);"));
    EXPECT_TRUE(testsupport::LogHas("BGLocation=Vec2(640,120);"));
    game().run(0.1);
    EXPECT_EQ(screen->getChildrenCount(), children + 1);  // the skeleton, nothing else
    game().run(8.5 - 0.7 - 0.1);
    EXPECT_EQ(RunningLayer<LoadingScreen>(), screen);
    game().run(0.7);
    EXPECT_NE(RunningLayer<MainScreen>(), nullptr);
}

TEST_F(LoadingScreenTest, TheTemplateMembersDoWhatTheyAreMeantTo) {
    LoadingScreen* screen = open<LoadingScreen>("LoadingScreen");
    audio()->clearRecords();

    // loops keep no id: only 99 stops them
    screen->DelaySound(1);
    screen->DelaySound(2);
    screen->DelaySound(3);
    screen->DelaySound(7);
    screen->DelayVocal(1);
    screen->soapSound(1);
    screen->soapSound(2);
    std::multiset<std::string> loops, once;
    for (const auto& r : audio()->records())
        if (r.call == "playEffect") (r.loop ? loops : once).insert(r.file);
    EXPECT_EQ(loops, (std::multiset<std::string>{"add_powder.mp3", "pour_milk.mp3"}));
    EXPECT_EQ(once, (std::multiset<std::string>{"cut potatos.mp3", "tower_plane_fly.mp3", "yogurt.mp3"}));
    screen->DelaySound(99);
    EXPECT_EQ(audio()->records().back().call, "stopAllEffects");

    // touches off for the given seconds: a release in between logs nothing
    screen->TouchOff(1.0f);
    engine::Log::clear();
    game().tap(10, 10);
    EXPECT_FALSE(testsupport::LogHasPrefix("BGLocation"));
    game().run(1.1);
    game().tap(10, 10);
    EXPECT_TRUE(testsupport::LogHas("BGLocation=Vec2(10,10);"));

    // the sideways arrow swings 60 points each way in 0.3 s steps
    auto* arrow = engine::Sprite::create("arrow.png");
    screen->addChild(arrow);
    arrow->setVisible(false);
    screen->ArrowMove(arrow, engine::Vec2(400, 300), 45, 1);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getRotation(), 45);
    game().run(0.3);
    EXPECT_NEAR(arrow->getPositionX(), 340, 4);
    game().run(0.6);
    EXPECT_NEAR(arrow->getPositionX(), 460, 4);

    // bursts: kinds 1, 2 and 5 sound and add a particle system; kind 1 also praises
    audio()->clearRecords();
    const size_t before = screen->getChildrenCount();
    for (int kind : {1, 2, 3, 5})
        screen->DelayParticle(kind, screen, engine::Vec2(200, 200));
    EXPECT_EQ(screen->getChildrenCount(), before + 3);
    EXPECT_EQ(played("particle.mp3"), 3);
    EXPECT_EQ(audio()->records().size(), 4u);  // three bursts and one praise voice
    EXPECT_NE(Showing(screen, "successSparkle_small.plist"), nullptr);
    EXPECT_NE(Showing(screen, "daquan.plist"), nullptr);
}

}  // namespace
