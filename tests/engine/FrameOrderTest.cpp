// One whole frame, in the order the Director's comment gives: host input, queued functions and
// schedules, actions, web responses, the scene change, the pool, then the host's drawing.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/EventListener.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

// Shared by the callbacks, the nodes and the destructor below, which append one word each as they
// run; the fixture clears it before each test body.
std::vector<std::string> trace;

// Records the moment its last reference goes, which makes the draining of the pool visible in the
// trace.
class Marker : public Ref {
public:
    ~Marker() override { trace.push_back("pool"); }
};

class Probe : public Node {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    void poll(float) {
        trace.push_back("schedule");
        // dropped by the pool at the end of this frame
        (new Marker)->autorelease();
    }
    void draw(Renderer&, const AffineTransform&, uint8_t, Color3B) override { trace.push_back("draw"); }
};

class NextScene : public Scene {
public:
    static NextScene* create() { return createAutoreleased<NextScene>(); }
    // The base class enters first, so the word is added once the new scene has been entered.
    void onEnter() override {
        Scene::onEnter();
        trace.push_back("scene change");
    }
};

class FrameOrderTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
        probe = Probe::create();
        probe->setContentSize({1024, 768});
        scene->addChild(probe);
        auto* touches = EventListenerTouchAllAtOnce::create();
        touches->onTouchesBegan = [](const std::vector<Touch*>&, Event*) { trace.push_back("touch"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, probe);
        probe->schedule(&Probe::poll);
        Director::getInstance()->getHttpClient()->setWebBase("");
        // One frame runs before the trace is cleared, so that what it records stays out of the
        // tests.
        game().step();
        trace.clear();
    }

    // Everything one frame can hold, asked for before it runs.
    void prepareFrame() {
        // Queued from another thread, as the function is meant for. The join makes sure it is in
        // the queue before the frame starts, and the trace itself is only touched when the frame
        // runs it.
        std::thread([] {
            Director::getInstance()->getScheduler()->performFunctionInFrameThread(
                [] { trace.push_back("queued"); });
        }).join();
        // The zero delay ends at once, so the call behind it is reached in the same frame. The
        // nullptr closes the argument list.
        probe->runAction(Sequence::create(DelayTime::create(0),
                                          CallFunc::create([] { trace.push_back("action"); }), nullptr));
        auto* request = new HttpRequest();
        request->setUrl("/webservice/frame-order");  // no web service: answered in this frame
        request->setResponseCallback([](HttpClient*, HttpResponse*) { trace.push_back("web"); });
        Director::getInstance()->getHttpClient()->send(request);
        // Gives up only the reference from new; the callback still runs later, in the step.
        request->release();
    }

    Scene* scene = nullptr;
    Probe* probe = nullptr;
};

TEST_F(FrameOrderTest, OneFrameRunsInTheWrittenOrder) {
    prepareFrame();
    // Asked for before the step but carried out late in it: the old scene's probe still gets its
    // schedule and action first.
    Director::getInstance()->replaceScene(NextScene::create());
    // The tap is made last and must still come first in the trace, so the order is the frame's and
    // not that of the requests.
    game().tap(512, 384);
    game().step();
    EXPECT_EQ(trace, (std::vector<std::string>{"touch", "queued", "schedule", "action", "web", "scene change",
                                               "pool"}));
}

// No schedule runs while paused, so no Marker is made and "pool" is missing too. After resume the
// held work runs in its usual order, without "web", which was already answered.
TEST_F(FrameOrderTest, WhilePausedOnlyWebAnswersRunAndQueuedFunctionsWait) {
    prepareFrame();
    Director::getInstance()->pause();
    game().step();
    EXPECT_EQ(trace, (std::vector<std::string>{"web"}));
    trace.clear();
    Director::getInstance()->resume();
    game().step();
    EXPECT_EQ(trace, (std::vector<std::string>{"queued", "schedule", "action", "pool"}));
}

TEST_F(FrameOrderTest, TheHostDrawsAfterThePoolHasDrained) {
    game().step();
    EXPECT_EQ(trace, (std::vector<std::string>{"schedule", "pool"}));
    // The step alone draws nothing; taking the screenshot is what calls draw here.
    ASSERT_TRUE(game().screenshot(data.path() + "/frame.png"));
    EXPECT_EQ(trace, (std::vector<std::string>{"schedule", "pool", "draw"}));
}

}  // namespace
