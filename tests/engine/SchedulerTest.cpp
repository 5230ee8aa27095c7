// Schedules: order of targets, intervals with catch-up, one-shot delays, pause and removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

// Shared by all pollers, so its entries show the order of calls across targets. It outlives a
// single test, hence the clear in SetUp.
std::vector<std::string> trace;

// Offers two callbacks to schedule: one logs the node's name to show order between targets, the
// other counts its calls and keeps the last dt to show timing on one target.
class Poller : public Node {
public:
    static Poller* create(const std::string& name) {
        Poller* p = createAutoreleased<Poller>();
        p->setName(name);
        return p;
    }
    void checkSchedule(float) { trace.push_back(getName()); }
    void tick(float dt) {
        ++ticks;
        lastDt = dt;
    }
    int ticks = 0;
    float lastDt = 0;
};

class SchedulerTest : public testsupport::HeadlessTest {
protected:
    Scene* scene = nullptr;
    // The base SetUp runs first, before a scene is asked for.
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
        trace.clear();
    }
};

TEST_F(SchedulerTest, TargetsRunInTheOrderTheyWereFirstScheduled) {
    // A screen's per-frame poll runs before that of a popup opened over it later.
    Poller* screen = Poller::create("screen");
    scene->addChild(screen);
    screen->schedule(&Poller::checkSchedule);
    game().step();
    Poller* popup = Poller::create("popup");
    scene->addChild(popup, 100);
    popup->schedule(&Poller::checkSchedule);
    // No frame runs between this and the next schedule call, so the target has no callback left
    // for a moment yet must still come before the popup.
    screen->unschedule(&Poller::checkSchedule);
    screen->schedule(&Poller::checkSchedule);  // rescheduling keeps the target's place
    // Drops the entry left by the single step above, so that only the next three frames are
    // compared.
    trace.clear();
    game().run(3.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"screen", "popup", "screen", "popup", "screen", "popup"}));
}

TEST_F(SchedulerTest, IntervalsFireOncePerIntervalAndCatchUpAfterALongFrame) {
    Poller* p = Poller::create("p");
    scene->addChild(p);
    p->schedule(&Poller::tick, 1.0f);
    game().run(10);
    EXPECT_EQ(p->ticks, 10);
    // The callback gets the interval as its dt, not the 1/60 s of the frame that fired it.
    EXPECT_FLOAT_EQ(p->lastDt, 1.0f);
    // 3.5 s pays for three whole intervals, 10 + 3 = 13 calls, and the half second left over is
    // kept. The 0.5 s run below completes it for the 14th.
    Director::getInstance()->step(3.5f);  // one long frame
    EXPECT_EQ(p->ticks, 13);
    game().run(0.5);
    EXPECT_EQ(p->ticks, 14);
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Poller* p = Poller::create("p");
    scene->addChild(p);
    p->scheduleOnce(&Poller::tick, 1.2f);
    // 1.2 s is 72 frames of 1/60 s. This runs 71 of them, so the single step that follows is the
    // one that reaches the delay.
    game().run(1.2 - 1.0 / 60);
    EXPECT_EQ(p->ticks, 0);
    game().step();
    EXPECT_EQ(p->ticks, 1);
    game().run(5);
    EXPECT_EQ(p->ticks, 1);
    EXPECT_FALSE(p->isScheduled(&Poller::tick));
}

TEST_F(SchedulerTest, RepeatCountAndDelay) {
    Poller* p = Poller::create("p");
    scene->addChild(p);
    // The repeat count leaves out the first call: calls at 1.0, 1.5 and 2.0 s make three.
    p->schedule(&Poller::tick, 0.5f, 2, 1.0f);  // at 1.0, then twice more every 0.5
    game().run(10);
    EXPECT_EQ(p->ticks, 3);
}

TEST_F(SchedulerTest, PausedTargetsAndDirectorStopAndRestart) {
    Poller* p = Poller::create("p");
    scene->addChild(p);
    // An interval of 0 means a call every frame, so one second gives 60 ticks.
    p->schedule(&Poller::tick, 0);
    game().run(1);
    EXPECT_EQ(p->ticks, 60);
    p->pause();
    game().run(1);
    EXPECT_EQ(p->ticks, 60);
    p->resume();
    Director::getInstance()->pause();
    game().run(1);
    EXPECT_EQ(p->ticks, 60);
    Director::getInstance()->resume();
    game().run(1);
    // Neither paused second is made up for later: 60 + 60, not 180 or more.
    EXPECT_EQ(p->ticks, 120);
}

TEST_F(SchedulerTest, StoppedAnimationRunsNoFrames) {
    Poller* p = Poller::create("p");
    scene->addChild(p);
    p->schedule(&Poller::tick, 0);
    Director::getInstance()->stopAnimation();
    game().run(1);
    EXPECT_EQ(p->ticks, 0);
    Director::getInstance()->startAnimation();
    game().run(1);
    EXPECT_EQ(p->ticks, 60);
}

TEST_F(SchedulerTest, NodeAddedOutsideTheTreeStartsOnlyWhenItEnters) {
    Poller* p = Poller::create("p");
    // With no parent yet, the autoreleased node needs this reference to live through the frames
    // run before addChild. It is given back once the scene holds the node.
    p->retain();
    p->schedule(&Poller::tick, 0);
    game().run(1);
    EXPECT_EQ(p->ticks, 0);
    scene->addChild(p);
    p->release();
    game().run(1);
    EXPECT_EQ(p->ticks, 60);
}

TEST_F(SchedulerTest, EndStopsTheLoop) {
    Poller* p = Poller::create("p");
    scene->addChild(p);
    p->schedule(&Poller::tick, 0);
    Director::getInstance()->end();
    game().run(1);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    EXPECT_FALSE(game().isRunning());
}

}  // namespace
