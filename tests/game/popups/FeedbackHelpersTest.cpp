// The popup's feedback sounds, particle bursts and hint arrows.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "tests/game/popups/PopupTest.h"

namespace {

// Calls the popup's feedback helpers directly and checks what they leave behind: sounds in the
// audio records, burst nodes on the panel, and the place and running actions of the hint hands.
// Each test starts with popup 4 open and the records empty. Some tests then run the clock first,
// because the popup's entry sets the burst count and the tutorial step. The voice names are
// matched as file names, so their odd spelling has to stay.
const char* const kPraiseVoices[] = {
    "awesome.mp3",   "fantastic.mp3", "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
    "nice work.mp3", "perfect.mp3",   "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
    "very good.mp3", "well done.mp3", "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3",
};

class FeedbackHelpersTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        popup = open(4);
        // Cleared after opening, so sounds played by the opening itself are not counted.
        engine::Director::getInstance()->getAudio()->clearRecords();
    }

    static int praisePlayed() {
        int count = 0;
        // Adds up all the voices, so a test need not know which one was picked.
        for (const char* voice : kPraiseVoices)
            count += soundsPlayed(voice);
        return count;
    }

    static int burstsOn(const engine::Node* parent, const std::string& file) {
        return static_cast<int>(std::ranges::count_if(parent->getChildren(), [&](const engine::Node* child) {
            return child->getPictureName() == file;
        }));
    }

    AllAlert* popup = nullptr;
};

TEST_F(FeedbackHelpersTest, ParticleBurstsByKind) {
    struct Case {
        int kind;
        const char* file;
        int particleSounds, voices;
    };
    for (auto c : {Case{1, "Level1_Particle.plist", 1, 1}, Case{2, "starSuccess.plist", 1, 0},
                   Case{3, "Level1_Particle.plist", 0, 0}, Case{4, "starSuccess.plist", 0, 0}}) {
        SCOPED_TRACE(c.kind);
        engine::Director::getInstance()->getAudio()->clearRecords();
        engine::Sprite* parent = popup->Panel;
        // Bursts of earlier rows may still hang on the panel, and kinds 1 and 3 share a file, so
        // only the increase counts.
        const int before = burstsOn(parent, c.file);
        popup->DelayParticle(c.kind, parent, {100, 120});
        EXPECT_EQ(soundsPlayed("particle.mp3"), c.particleSounds);
        EXPECT_EQ(praisePlayed(), c.voices);
        // The sound count doubles as the expected number of new bursts: one for kinds 1 and 2,
        // none for 3 and 4.
        EXPECT_EQ(burstsOn(parent, c.file) - before, c.particleSounds);
    }
}

TEST_F(FeedbackHelpersTest, AVoiceWithTheFirstOfEveryThreeKindFiveBursts) {
    // Without this wait the reset could fall between the calls and break the cycle of three.
    game().run(0.6);  // ToolEntry has set the count to 0
    int voices[4] = {};
    for (int& voice : voices) {
        const int before = praisePlayed();
        popup->DelayParticle(5, popup->Panel, {0, 0});
        voice = praisePlayed() - before;
    }
    // The voice comes on calls 1 and 4, with two silent bursts between them.
    EXPECT_EQ(voices[0], 1);
    EXPECT_EQ(voices[1], 0);
    EXPECT_EQ(voices[2], 0);
    EXPECT_EQ(voices[3], 1);
}

TEST_F(FeedbackHelpersTest, SoundsOfTheLandingAndThePraise) {
    popup->DelaySound(1);
    EXPECT_EQ(soundsPlayed("score_coin_star.mp3"), 1);
    for (int i = 0; i < 20; ++i)
        popup->onFeedBackSound();
    EXPECT_EQ(praisePlayed(), 20);
}

TEST_F(FeedbackHelpersTest, ArrowMoveRestartsItsBobFromTheNewPlace) {
    engine::Sprite* hand = popup->HintHands[2];
    popup->ArrowMove(hand, {300, 200}, 90, 1);
    // Stops in the middle of the first bob, so the next call has a running motion to replace.
    game().run(0.3);
    popup->ArrowMove(hand, {500, 400}, 210, 2);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), engine::Vec2(500, 400));
    EXPECT_EQ(hand->getRotation(), 210);
    // Exactly one action means that the old bob was dropped and not left to run beside the new
    // one.
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    game().run(0.2);
    EXPECT_NEAR(hand->getPositionX(), 500, 0.01);
    // The dip goes straight down whatever the rotation: y falls from 400 to 390 while x stays at
    // 500.
    EXPECT_NEAR(hand->getPositionY(), 390, 0.5);  // the unscaled 10-point dip
    // Mode 3 leaves the hand with no motion at all.
    popup->ArrowMove(hand, {10, 10}, 0, 3);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(FeedbackHelpersTest, ArrowMove1SlidesAndStops) {
    engine::Sprite* hand = popup->HintHands[3];
    popup->ArrowMove1(hand, {100, 100}, {300, 100}, 45, 1);
    game().run(1.5);
    EXPECT_GT(hand->getPositionX(), 100);
    // Mode 2 ends the slide midway: the hand is hidden and put back at the start point.
    popup->ArrowMove1(hand, {100, 100}, {300, 100}, 45, 2);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), engine::Vec2(100, 100));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(FeedbackHelpersTest, ToolTapCommonPointsTheHandByTutorialStep) {
    engine::Sprite* hand = popup->HintHands[1];
    popup->ToolTapCommon();  // step 0: the hand stays hidden
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(soundsPlayed("button.mp3"), 1);
    // The wait lets the tutorial reach step 1, where the same call shows the hand.
    game().run(0.6);
    ASSERT_EQ(popup->TutorialStep, 1);
    popup->ToolTapCommon();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), engine::Vec2(654, 535));
    EXPECT_EQ(hand->getRotation(), 210);
}

TEST_F(FeedbackHelpersTest, HandIndicationSwitchesTouchOnAFrameLater) {
    ASSERT_FALSE(popup->TouchListener->isEnabled());
    popup->HandIndication();
    // Two frames are run before the check, so the test does not fix which of them turns touch on.
    game().step();
    game().step();
    EXPECT_TRUE(popup->TouchListener->isEnabled());
}

}  // namespace
