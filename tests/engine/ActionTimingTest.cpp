// Action timing in virtual time: an action of d seconds started between frames ends on the frame
// where d seconds have passed, and its end values are exact.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

// Gives each test a fresh scene with one node in it, and virtual time that moves only when the
// test calls step or run. The tests that remove or stop things rely on the node starting with no
// actions.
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
        // The count is tested before each step, so a node that is already idle gives 0. An action
        // that never ends gives the limit, which fails the comparison instead of hanging the test.
        while (node->getNumberOfRunningActions() > 0 && frames < limit) {
            game().step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ActionTiming, EndsOnTheFrameWhereItsDurationHasPassed) {
    // The frame counts are seconds times 60, so 0.1 s is 6 frames. A spawn lasts as long as its
    // longest part, 1.5 s or 90 frames, and a repeat adds up its rounds, 3 x 30. Instant actions
    // take 1 and not 0, since they stay on the node until its next step, and a sequence of two
    // instants finishes both in that one step.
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
        // Clears whatever a failed case left running, which would otherwise add to the count of
        // the next one.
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
    // 0.3 s is 18 frames, the exact length of the five parts, so a part that ended a frame late
    // would still be counted on the next line.
    game().run(0.3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The move is relative, so the end is the start plus the offset: 100 + 50 = 150 and 100 - 20 =
    // 80.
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
    // A lambda without captures converts only to a function pointer with its own return type, so
    // these create functions have to return ActionEase* itself. The back and elastic curves leave
    // the range from 0 to 1 on their way, which is why the end value needs its own check.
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
        // The target is absolute, so without this reset every curve after the first would start
        // where it should end and prove nothing.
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
    // Read after runAction but before any frame, so the difference from firedAt is the time the
    // action itself has run.
    double start = game().elapsed();
    // Twice the length of the sequence, so a second call during or after the last delay would show
    // in the count.
    game().run(2);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(firedAt - start, 0.5, 1e-6);
}

TEST_F(ActionTiming, RepeatCountsItsBodyAndRepeatForeverNeverEnds) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr), 5));
    // Five rounds of 0.1 s are over after half of this second, and the other half would show a
    // sixth.
    game().run(1);
    EXPECT_EQ(calls, 5);

    int forever = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++forever; }), nullptr)));
    // 0.25 s is 15 frames, so 600 frames hold exactly 40 rounds, the last of them ending on the
    // last frame. Time lost or gained at the seam between rounds would change the count.
    game().run(10);
    EXPECT_EQ(forever, 40);
    // The finished Repeat has left the node, so the one action still counted is the RepeatForever.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, HugeRepeatCountsDoNotHang) {
    int calls = 0;
    // The count is the largest 32-bit unsigned value. The body takes no time, so a Repeat that
    // made up all its rounds within one step would call it over four billion times before
    // returning.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4294967295u));
    game().run(1);
    EXPECT_EQ(calls, 61);  // at its start, then once a frame
    node->runAction(Repeat::create(DelayTime::create(0.5f), 4294967295u));
    game().run(1);
    // Both repeats are still far from their last round. The second has a body with a length and
    // checks that a huge total duration does not end it early.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionTiming, RunningActionsCountWhatTheGameReadsToIgnoreTaps) {
    // This reference keeps the node alive after RemoveSelf takes it out of the scene, so that
    // getParent can still be read at the end.
    RefPtr<Node> held(node);  // it removes itself
    node->runAction(ScaleTo::create(0.1f, 0.9f));
    node->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(), nullptr));
    // A sequence counts as one action however many parts it has.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // After 6 frames the scale is over and the sequence is halfway through its delay, so one
    // action is left.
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
    // The move covers 60 points in 60 frames, one point a frame, so the tolerance allows for one
    // frame more or less around the pause. Five seconds of unpaused time would have carried the
    // node to 60.
    EXPECT_NEAR(node->getPositionX(), 30, 1.01);
    engine::Director::getInstance()->resume();
    game().run(0.5);
    // The remaining half second is enough to finish, so the pause neither used up the action's
    // time nor added to it.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

}  // namespace

// --- the order of the frame's update: targets in the order they first ran an action

namespace {

// Writes its target's name at each frame's step and calls `then` at its step `at` (from 1); ends
// after `steps` steps, or never for 0.
class Step : public Action {
public:
    static Step* create(std::vector<std::string>* log, int steps = 0, int at = 0,
                        std::function<void()> then = {}) {
        auto* made = new Step;
        made->log_ = log;
        made->steps_ = steps;
        made->at_ = at;
        made->then_ = std::move(then);
        // The caller gets the action without owning a reference; whoever runs it has to retain it.
        made->autorelease();
        return made;
    }
    // A clone shares the log but starts its own count at 0, since taken_ is not passed on.
    Action* clone() const override { return create(log_, steps_, at_, then_); }
    bool isDone() const override { return steps_ > 0 && taken_ >= steps_; }
    void step(float dt) override {
        // Without this, an action would write its name and use up one of its steps when it starts,
        // and the frames in the log would no longer match the steps.
        if (dt == 0) return;  // the start of an action given between frames
        ++taken_;
        // The name is written before the callback runs, so an action that stops itself in this
        // step still appears in the frame.
        log_->push_back(target_->getName());
        if (taken_ == at_ && then_) then_();
    }

private:
    // Not owned: the vector has to outlive every action that may still be stepped.
    std::vector<std::string>* log_ = nullptr;
    int steps_ = 0, at_ = 0, taken_ = 0;
    std::function<void()> then_;
};

}  // namespace

TEST_F(ActionTiming, ATargetGivenANewActionInTheUpdateItsLastLeftKeepsItsPlace) {
    // Nodes s, a and b first run an action in that order; a's last action leaves in frame 2, and
    // a new one comes in that frame's update or the next.
    struct Nodes {
        // Plain pointers, so the lambdas below can capture the struct by value after the start
        // function has returned.
        Node *s, *a, *b;
        std::vector<std::string>* log;
        Action* forever() const { return Step::create(log); }
        void restart() const { a->runAction(forever()); }
        void stopAndRestart() const {
            // Leaves a with no action at all for a moment, which is the state whose place in the
            // order is being tested.
            a->stopAllActions();
            restart();
        }
    };
    struct Case {
        const char* what;
        std::function<void(const Nodes&)> start;  // each node's first action, s, a then b
        std::vector<std::string> frames;          // the names stepped, frame by frame
    };
    // The 0 makes this action run without end, so only its callback changes who is stepped.
    const auto on = [](int at, std::function<void()> then, const Nodes& n) {
        return Step::create(n.log, 0, at, std::move(then));
    };
    // clang-format off
    const Case cases[] = {
        {"it ends by itself; b gives it a new one in the same update",
         [&](const Nodes& n) { n.s->runAction(n.forever()); n.a->runAction(Step::create(n.log, 2));
                               // a has had its turn in frame 2 when b restarts it, so the new
                               // action first writes in frame 3, still between s and b.
                               n.b->runAction(on(2, [n] { n.restart(); }, n)); },
         {"s a b", "s a b", "s a b", "s a b"}},
        {"it ends by itself; b gives it a new one in the next update",
         [&](const Nodes& n) { n.s->runAction(n.forever()); n.a->runAction(Step::create(n.log, 2));
                               // An update has closed with a idle, so a loses its place. b
                               // restarts it in frame 3, and from frame 4 it comes after b.
                               n.b->runAction(on(3, [n] { n.restart(); }, n)); },
         {"s a b", "s a b", "s b", "s b a"}},
        {"its own step stops it and gives it a new one",
         [&](const Nodes& n) { n.s->runAction(n.forever()); n.a->runAction(on(2, [n] { n.stopAndRestart(); }, n));
                               n.b->runAction(n.forever()); },
         {"s a b", "s a b", "s a b", "s a b"}},
        {"its own step stops it; b gives it a new one in the next update",
         [&](const Nodes& n) { n.s->runAction(n.forever()); n.a->runAction(on(2, [n] { n.a->stopAllActions(); }, n));
                               n.b->runAction(on(3, [n] { n.restart(); }, n)); },
         {"s a b", "s a b", "s b", "s b a"}},
        {"s stops it and gives it a new one in the same update",
         [&](const Nodes& n) { n.s->runAction(on(2, [n] { n.stopAndRestart(); }, n)); n.a->runAction(n.forever());
                               // s is stepped before a, so the old action is gone by a's turn in
                               // frame 2. The a written in that frame comes from the new action,
                               // which takes over the same turn.
                               n.b->runAction(n.forever()); },
         {"s a b", "s a b", "s a b", "s a b"}},
        {"s stops it and gives it a new one in the next update",
         [&](const Nodes& n) { n.s->runAction(on(2, [n] { n.a->stopAllActions(); }, n));
                               // s carries two actions and so is named twice a frame. The first
                               // stops a in frame 2 before its turn, and the second restarts it in
                               // frame 3, too late for its old place.
                               n.s->runAction(on(3, [n] { n.restart(); }, n));
                               n.a->runAction(n.forever()); n.b->runAction(n.forever()); },
         {"s s a b", "s s b", "s s b", "s s b a"}},
    };
    // clang-format on
    std::vector<std::string> log;  // outlives each case's nodes, which a fresh scene steps once more
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = freshScene();
        Nodes n{Node::create(), Node::create(), Node::create(), &log};
        for (auto [node, name] : {std::pair{n.s, "s"}, {n.a, "a"}, {n.b, "b"}}) {
            // Named before the actions start, because Step reads the name each time it writes.
            node->setName(name);
            scene->addChild(node);
        }
        c.start(n);
        std::vector<std::string> frames;
        // The number of expected strings sets how many frames are played.
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            // Emptied for each frame, which also drops what the previous case's nodes wrote while
            // the scene was being replaced.
            log.clear();
            game().step();
            std::string names;
            for (const std::string& name : log)
                names += (names.empty() ? "" : " ") + name;
            frames.push_back(names);
        }
        EXPECT_EQ(frames, c.frames);
    }
}
