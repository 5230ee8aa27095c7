// Action timing in virtual time: an action of d seconds started between frames ends on the frame
// where d seconds have passed, and its end values are exact.

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

class ActionTiming : public testsupport::HeadlessTest {
protected:
    Node* node = nullptr;
    void SetUp() override {
        HeadlessTest::SetUp();
        Scene* scene = freshScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Frames until the node runs no action (at most `limit`).
    int framesUntilIdle(int limit = 100000) {
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < limit) {
            game().step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ActionTiming, EndsOnTheFrameWhereItsDurationHasPassed) {
    struct Case {
        const char* what;
        std::function<Action*()> make;
        int frames;  // at 60 frames per second
    };
    // clang-format off
    const Case cases[] = {
        {"delay 1 s", [] { return DelayTime::create(1); }, 60},
        {"move 0.5 s", [] { return MoveTo::create(0.5f, Vec2(10, 10)); }, 30},
        {"scale 0.1 s", [] { return ScaleTo::create(0.1f, 2); }, 6},
        {"sequence 0.25 + 0.75 s", [] { return Sequence::create(DelayTime::create(0.25f), FadeOut::create(0.75f), nullptr); }, 60},
        {"spawn of 0.2 and 1.5 s", [] { return Spawn::create(RotateBy::create(0.2f, 90), DelayTime::create(1.5f), nullptr); }, 90},
        {"repeat 3 x 0.5 s", [] { return Repeat::create(DelayTime::create(0.5f), 3); }, 90},
        {"eased 2 s", [] { return EaseBounceOut::create(MoveBy::create(2, Vec2(5, 0))); }, 120},
        {"instant", [] { return Show::create(); }, 1},
        {"sequence of instants", [] { return Sequence::create(Hide::create(), Show::create(), nullptr); }, 1},
        {"jump 1.2 s", [] { return JumpBy::create(1.2f, Vec2(100, 0), 50, 3); }, 72},
    };
    // clang-format on
    for (const Case& c : cases) {
        node->stopAllActions();
        node->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(), c.frames) << c.what;
    }
}

TEST_F(ActionTiming, EndValuesAreExact) {
    node->setPosition(Vec2(100, 100));
    node->runAction(Spawn::create(MoveBy::create(0.3f, Vec2(50, -20)), ScaleTo::create(0.3f, 0.5f, 2.0f),
                                  FadeTo::create(0.3f, 40), RotateTo::create(0.3f, 270),
                                  TintTo::create(0.3f, 10, 20, 30), nullptr));
    game().run(0.3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 150);
    EXPECT_FLOAT_EQ(node->getPositionY(), 80);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 40);
    EXPECT_FLOAT_EQ(node->getRotation(), -90);  // the shorter way round
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
}

TEST_F(ActionTiming, EasedActionsEndWhereTheyWouldUnEased) {
    using Make = ActionEase* (*)(ActionInterval*);
    const Make curves[] = {
        [](ActionInterval* a) { return EaseIn::create(a, 3); },
        [](ActionInterval* a) { return EaseOut::create(a, 3); },
        [](ActionInterval* a) { return EaseInOut::create(a, 2); },
        [](ActionInterval* a) { return EaseSineInOut::create(a); },
        [](ActionInterval* a) { return EaseBackOut::create(a); },
        [](ActionInterval* a) { return EaseBackIn::create(a); },
        [](ActionInterval* a) { return EaseElasticOut::create(a); },
        [](ActionInterval* a) { return EaseBounceIn::create(a); },
        [](ActionInterval* a) { return EaseExponentialOut::create(a); },
    };
    for (Make curve : curves) {
        node->setPosition(Vec2::ZERO);
        node->runAction(curve(MoveTo::create(0.5f, Vec2(200, 100))));
        game().run(0.5);
        EXPECT_FLOAT_EQ(node->getPositionX(), 200);
        EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    }
}

TEST_F(ActionTiming, CallFuncInASequenceFiresExactlyOnceAtItsTime) {
    int calls = 0;
    double firedAt = -1;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                         ++calls;
                                         firedAt = game().elapsed();
                                     }),
                                     DelayTime::create(0.5f), nullptr));
    double start = game().elapsed();
    game().run(2);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(firedAt - start, 0.5, 1e-6);
}

TEST_F(ActionTiming, RepeatCountsItsBodyAndRepeatForeverNeverEnds) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr), 5));
    game().run(1);
    EXPECT_EQ(calls, 5);

    int forever = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++forever; }), nullptr)));
    game().run(10);
    EXPECT_EQ(forever, 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, HugeRepeatCountsDoNotHang) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4294967295u));
    game().run(1);
    EXPECT_EQ(calls, 61);  // at its start, then once a frame
    node->runAction(Repeat::create(DelayTime::create(0.5f), 4294967295u));
    game().run(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionTiming, RunningActionsCountWhatTheGameReadsToIgnoreTaps) {
    RefPtr<Node> held(node);  // it removes itself
    node->runAction(ScaleTo::create(0.1f, 0.9f));
    node->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(), nullptr));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    game().run(0.1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    game().run(0.1);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(ActionTiming, PausedDirectorFreezesActions) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    game().run(0.5);
    engine::Director::getInstance()->pause();
    game().run(5);
    EXPECT_NEAR(node->getPositionX(), 30, 1.01);
    engine::Director::getInstance()->resume();
    game().run(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

}  // namespace
