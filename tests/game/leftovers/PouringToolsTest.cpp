// The eight kitchen-tool scenes on their timelines: approach and tilt, pour, finish, hop home and
// the slide off by tag, with their fixed results, and the tool, stream and fill kept valid when a
// screen drops one of them early.

#include <algorithm>
#include <cmath>

#include "engine/scene/ParticleEffect.h"
#include "game/leftovers/PouringTools.h"
#include "tests/game/leftovers/LeftoversFixture.h"

namespace {

using namespace leftovertest;
using engine::Vec2;

const Vec2 kPour(400, 300);
// Slides are measured from here: 900 to the right ends at x = 1050 and 900 to the left at x =
// -750, both outside a 1024 wide frame.
const Vec2 kHome(150, 120);

// One row per scene call, holding what differs between them so that a single test can walk them
// all. Other tests pick rows by index, so reordering the table changes what they exercise.
struct Member {
    const char* name;
    // Chooses the stream probe, a particle effect or a plain picture, and with it how "stopped" is
    // checked at the end.
    bool particleStream;
    // Where true, tag 999 mirrors the tilt and the slide to the left. Elsewhere the tag must make
    // no difference.
    bool readsTag;
    bool fades;          // the fill fades in rather than growing
    float tiltSeconds;   // when the tool has tilted
    float tilt;          // its angle then, unmirrored
    double exitStarts;   // the slide off screen, 0.8 s long
    // This is not the moment the scene ends: BottleUsed answers 3.3 although its slide runs from
    // 2.9 to 3.7 s.
    const char* result;  // as the call line logs it
    const char* endPicture;
};

// clang-format off
const Member kMembers[] = {
    {"BottleUsed",     true,  true,  true,  1.0f, -130, 2.9, "3.3", "bottle.png"},
    {"WaterUsed",      true,  true,  false, 1.0f, -80,  3.7, "5.2", "water1.png"},
    {"WaterUsed1",     true,  false, true,  1.0f, -80,  3.7, "5.2", "water1.png"},
    {"FlourUsed",      true,  true,  false, 1.0f, -75,  4.7, "4.7", "bottle.png"},
    {"OilUsed",        false, true,  false, 1.0f, -80,  3.5, "3.5", "oil_1.png"},
    {"CreamUsed",      false, false, false, 0.5f, -80,  3.0, "3.5", "cream_1.png"},
    {"MilkUsed",       false, false, false, 0.5f, -80,  3.0, "3.5", "milk_1.png"},
    {"EffectUsedMove", false, true,  false, 0.5f, 0,    3.8, "3.9", "bottle.png"},
};
// clang-format on

std::string point(Vec2 p) {
    // Gives the "x,y" text a call line takes, so kPour becomes "400.000000,300.000000".
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// start() builds one scene and clear() takes it down, so a test can run many in a row on the same
// engine scene.
class PouringTools : public LeftoversTest {
protected:
    // These three are borrowed from the scene, which owns the nodes. They dangle after clear(), or
    // once a test drops a node by name, until the next start() sets them.
    engine::Sprite* tool = nullptr;
    engine::Node* stream = nullptr;
    engine::Sprite* fill = nullptr;

    // A tool at its home, a stream, and an empty fill, then the member's call line.
    void start(const Member& m, int tag, bool wobble) {
        tool = probe<engine::Sprite>("tool", "bottle.png", kHome.x, kHome.y, tag);
        stream = probe("stream", m.particleStream ? "stream.plist" : "stream.png", kPour.x, kPour.y - 40);
        if (auto* effect = dynamic_cast<engine::ParticleEffect*>(stream)) {
            // Without this the effect could leave its parent once its particles have died, and the
            // later checks on the stream would read a freed node.
            effect->setAutoRemoveOnFinish(false);
            // Starts the effect idle, so an active stream later can only be the member's own
            // doing.
            effect->stopSystem();
        } else {
            stream->setVisible(false);
        }
        fill = probe<engine::Sprite>("fill", "bowl_fill.png", kPour.x, kPour.y - 100);
        // The empty state must match how the member fills: transparent for a fade, zero scale for
        // growth. The final opacity or scale would otherwise prove nothing.
        if (m.fades) {
            fill->setOpacity(0);
        } else {
            fill->setScale(0);
        }
        std::vector<std::string> args = {"tool", point(kPour), "stream",
                                         "fill", point(kHome), wobble ? "true" : "false"};
        // WaterUsed is called with a seventh argument, the others with six.
        if (std::string(m.name) == "WaterUsed") args.push_back("false");
        call(m.name, args);
    }
    // Names are freed for the next start(), which looks its nodes up by name, and the audio
    // records are emptied so that sound counts cover one run only.
    void clear() {
        for (const char* name : {"tool", "stream", "fill"})
            scene->removeChildByName(name);
        engine::Director::getInstance()->getAudio()->clearRecords();
    }
};

// Eight members, two tags and two wobble settings make 32 runs, each from a fresh start() to a
// tool at rest off screen.
TEST_F(PouringTools, EveryMemberTiltsPoursGoesHomeAndLeavesOnItsTimelineWithItsFixedResult) {
    for (const Member& m : kMembers) {
        for (int tag : {0, 999}) {
            for (bool wobble : {true, false}) {
                SCOPED_TRACE(testing::Message() << m.name << " tag " << tag << " wobble " << wobble);
                engine::Log::clear();
                start(m, tag, wobble);
                // Checked before any frame runs: the result is logged by the call itself and does
                // not wait for the timeline.
                EXPECT_TRUE(logHas(std::string("call ") + m.name + ": " + m.result));
                // Both conditions are needed. CreamUsed with tag 999, for instance, still leaves
                // to the right.
                const bool mirrored = m.readsTag && tag == 999;
                const float side = mirrored ? -1.0f : 1.0f;
                const Vec2 fillAt = fill->getPosition();

                game().run(m.tiltSeconds);
                EXPECT_NEAR(tool->getRotation(), m.tilt * side, 0.01);

                // Stops 0.4 s into the 0.8 s slide. For WaterUsed that is 3.7 + 0.4 - 1.0 = 3.1 s
                // more, 4.1 s in total, with the tool about 450 of its 900 points along.
                game().run(m.exitStarts + 0.4 - m.tiltSeconds);
                // each call step that leads to the slide starts its action a frame later
                EXPECT_NEAR(tool->getPositionX(), kHome.x + side * 450, 60) << "half way off";
                // The slide has 0.4 s left, and the extra 0.05 s absorbs the frames lost between
                // steps.
                game().run(0.45);
                EXPECT_NEAR(tool->getPositionX(), kHome.x + side * 900, 0.01);
                EXPECT_NEAR(tool->getPositionY(), kHome.y, 0.01);
                EXPECT_FLOAT_EQ(tool->getRotation(), 0);
                EXPECT_EQ(tool->getAnchorPoint(), Vec2(0.2f, 0));
                EXPECT_EQ(tool->getPictureName(), m.endPicture);
                EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);

                if (m.fades) {
                    // the bottle's wobble, due on the fade's last frame, is stepped first and stops it
                    EXPECT_GE(fill->getOpacity(), 250);
                } else {
                    EXPECT_FLOAT_EQ(fill->getScale(), 1.0f);
                }
                // A wobble is still running after the tool has gone, so it counts as the fill's
                // one action. Without it the growth or fade must have finished and left none.
                EXPECT_EQ(fill->getNumberOfRunningActions(), wobble ? 1u : 0u);
                if (!wobble) {
                    EXPECT_EQ(fill->getPosition(), fillAt) << "a still fill";
                }
                EXPECT_EQ(played("particle.mp3"), 1u) << "the star burst";

                // Three ways to be stopped: a particle effect no longer emits, a picture stream is
                // hidden, and the stream of EffectUsedMove stays in place but has faded to
                // nothing.
                if (auto* effect = dynamic_cast<engine::ParticleEffect*>(stream)) {
                    EXPECT_FALSE(effect->isActive());
                } else if (std::string(m.name) == "EffectUsedMove") {
                    EXPECT_EQ(stream->getOpacity(), 0);
                } else {
                    EXPECT_FALSE(stream->isVisible());
                }
                EXPECT_TRUE(loopsPlaying().empty());
                EXPECT_EQ(sounds("stopAllEffects").empty(), std::string(m.name) == "EffectUsedMove")
                    << "every pouring member stops every effect";
                clear();
            }
        }
    }
}

TEST_F(PouringTools, WaterPoursFromOneSecondStopsAtThreeAndIsOffToTheRightAfterFourAndAHalf) {
    // Row 1 is WaterUsed, whose slide starts at 3.7 s and takes 0.8 s, hence the end at 4.5 s.
    start(kMembers[1], 0, true);
    auto* effect = dynamic_cast<engine::ParticleEffect*>(stream);
    game().run(0.95);
    // At 0.95 s the tool still shows its own picture. The pouring picture, the stream and the loop
    // all come with its arrival at 1 s.
    EXPECT_EQ(tool->getPictureName(), "bottle.png");
    game().run(0.05);
    EXPECT_EQ(tool->getPosition(), kPour);
    EXPECT_EQ(tool->getPictureName(), "water3.png");
    EXPECT_TRUE(effect->isActive());
    EXPECT_EQ(loopsPlaying(), (std::multiset<std::string>{"pour_milk.mp3"}));
    // This reaches 2.95 s, just before the stop, with the fill still growing and the loop still
    // heard.
    game().run(1.95);
    EXPECT_LT(fill->getScale(), 1.0f);
    EXPECT_FALSE(loopsPlaying().empty());
    // a frame for each step that started an action from a step: the fill's growth here
    game().run(0.1);
    EXPECT_EQ(sounds("stopAllEffects").size(), 1u);
    EXPECT_TRUE(loopsPlaying().empty());
    EXPECT_FALSE(effect->isActive());
    EXPECT_FLOAT_EQ(effect->getScale(), 0);
    EXPECT_EQ(tool->getPictureName(), "water1.png");
    ASSERT_EQ(fill->getChildrenCount(), 1u);
    engine::Node* stars = fill->getChildren()[0];
    EXPECT_EQ(stars->getPictureName(), "starParticle.plist");
    // The stars are a child of the fill, so half its content size is its centre in its own
    // coordinates, whatever its place in the scene.
    EXPECT_EQ(stars->getPosition(),
              Vec2(fill->getContentSize().width / 2, fill->getContentSize().height / 2));
    game().run(0.6);
    EXPECT_EQ(tool->getPosition(), kHome) << "home by 3.6 s";
    game().run(0.9);
    EXPECT_NEAR(tool->getPositionX(), kHome.x + 900, 0.01);
}

TEST_F(PouringTools, TheBottlePoursInTwoBurstsAndTheFillWobblesFromTwoAndAHalf) {
    start(kMembers[0], 0, true);
    auto* effect = dynamic_cast<engine::ParticleEffect*>(stream);
    const Vec2 fillAt = fill->getPosition();
    struct Moment {
        double at;
        bool pouring;
    };
    double now = 0;
    // Each moment is an absolute time, and only the step since the last one is run: from 0.9 to
    // 1.1 is 0.2 s. The samples find one burst around 1.1 s and another around 1.6 s.
    for (Moment m : {Moment{0.9, false}, Moment{1.1, true}, Moment{1.3, false}, Moment{1.45, false},
                     Moment{1.6, true}, Moment{1.8, false}, Moment{2.1, false}}) {
        game().run(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(effect->isActive(), m.pouring);
        EXPECT_EQ(loopsPlaying().size(), m.pouring ? 1u : 0u);
    }
    EXPECT_EQ(played("add_powder.mp3"), 2u);
    // Each burst ends with its own stop, so two loops are started and two stops recorded.
    EXPECT_EQ(sounds("stopAllEffects").size(), 2u);
    EXPECT_GT(fill->getOpacity(), 100) << "fading in since 1.5 s";
    // The loop above ended at 2.1 s, so this reaches 2.45 s and the next run 2.6 s, on either side
    // of the wobble's start.
    game().run(0.35);
    EXPECT_EQ(fill->getPosition(), fillAt) << "not yet wobbling at 2.45 s";
    game().run(0.15);
    EXPECT_NE(fill->getPosition(), fillAt);
}

TEST_F(PouringTools, ThePressDropsTheStreamAndSqueezesTheFillWithoutAnyLoop) {
    start(kMembers[7], 0, false);
    EXPECT_EQ(tool->getAnchorPoint(), Vec2(0.5f, 0.2f));
    // start() hid the picture stream, so it is shown again here before the press acts on it.
    stream->setVisible(true);
    const Vec2 streamAt = stream->getPosition();
    game().run(0.5);
    // The tool presses from 60 below the pour point, at (400, 240), and does not tilt.
    EXPECT_EQ(tool->getPosition(), Vec2(kPour.x, kPour.y - 60));
    game().run(1.85);
    EXPECT_EQ(played("whoo_came.mp3"), 0u);
    game().run(0.1);
    EXPECT_EQ(played("whoo_came.mp3"), 1u);
    EXPECT_EQ(stream->getPosition(), streamAt + Vec2(0, -150));
    EXPECT_EQ(stream->getOpacity(), 0);
    float widest = 0;
    // Stepped frame by frame, because the squeeze swells to 1.1 and settles back to 1. One long
    // run would see only the end.
    for (int frame = 0; frame < 30; ++frame) {
        game().step();
        widest = std::max(widest, fill->getScale());
    }
    EXPECT_NEAR(widest, 1.1f, 0.001);
    game().run(2);
    EXPECT_TRUE(sounds("stopAllEffects").empty());
    EXPECT_TRUE(sounds("playEffect", "pour_milk.mp3").empty());
}

TEST_F(PouringTools, ToolStreamOrFillDroppedEarlyIsNoUseAfterFree) {
    struct Case {
        const Member* member;
        const char* dropped;
        double at;
    };
    // clang-format off
    const Case cases[] = {
        {&kMembers[1], "stream", 0.5},
        {&kMembers[1], "tool", 2.0},
        {&kMembers[1], "tool", 3.3},
        {&kMembers[1], "fill", 2.0},
        {&kMembers[0], "stream", 1.2},
        {&kMembers[0], "tool", 1.6},
        {&kMembers[0], "fill", 2.3},
        {&kMembers[3], "tool", 2.0},
        {&kMembers[4], "stream", 1.5},
        {&kMembers[4], "tool", 2.0},
        {&kMembers[7], "fill", 1.0},
        {&kMembers[7], "stream", 1.0},
        {&kMembers[7], "tool", 3.4},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member->name << " without its " << c.dropped << " at " << c.at);
        start(*c.member, 0, true);
        game().run(c.at);
        scene->removeChildByName(c.dropped);
        // Six seconds outlast even FlourUsed, whose slide ends at 4.7 + 0.8 = 5.5 s, so the steps
        // still pending after the drop come due.
        game().run(6);  // under AddressSanitizer a freed node named by a later step fails here
        EXPECT_TRUE(game().isRunning());
        clear();
    }
}

TEST_F(PouringTools, AStreamWhoseParticlesEndOnTheirOwnStillStopsSafely) {
    // an absent particle file lasts 1 s and leaves its parent: the pour starts on that very frame
    tool = probe<engine::Sprite>("tool", "bottle.png", kHome.x, kHome.y);
    // Built without start(), so automatic removal is not switched off and the stream can vanish by
    // itself.
    probe("stream", "no such stream.plist", kPour.x, kPour.y);
    fill = probe<engine::Sprite>("fill", "bowl_fill.png", kPour.x, kPour.y - 100);
    call("WaterUsed", {"tool", point(kPour), "stream", "fill", point(kHome), "true", "true"});
    game().run(5);
    // The tool must still reach x = 1050: losing the stream may not cut the rest of the timeline
    // short.
    EXPECT_NEAR(tool->getPositionX(), kHome.x + 900, 0.01);
}

}  // namespace
