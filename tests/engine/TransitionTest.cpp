// Scene changes: enter and exit hooks in order, with and without a transition.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

// Shared by the scenes of all tests here, so a test clears it just before the change it wants to
// record.
std::vector<std::string> hooks;

// Logs its four scene hooks under its name. Each override calls Scene's version first, so an entry
// appears once the base work is done.
class Watched : public Scene {
public:
    static Watched* create(const std::string& name) {
        Watched* s = createAutoreleased<Watched>();
        s->setName(name);
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        hooks.push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        hooks.push_back(getName() + " entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        hooks.push_back(getName() + " leaving");
    }
    void onExit() override {
        Scene::onExit();
        hooks.push_back(getName() + " exit");
    }
};

class Transitions : public testsupport::HeadlessTest {};

TEST_F(Transitions, ReplaceWithoutTransitionRunsTheHooksInOrderAtTheFrameEnd) {
    Director* d = Director::getInstance();
    d->replaceScene(Watched::create("a"));
    game().step();
    // Drops what the arrival of a logged, leaving only the change from a to b.
    hooks.clear();
    d->replaceScene(Watched::create("b"));
    EXPECT_TRUE(hooks.empty());  // takes effect when the frame's updates are done
    game().step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"a leaving", "a exit", "b enter", "b entered"}));
}

TEST_F(Transitions, FadeAndPageTurnLastTheirDuration) {
    Director* d = Director::getInstance();
    d->replaceScene(Watched::create("a"));
    game().step();
    for (int kind = 0; kind < 2; ++kind) {
        hooks.clear();
        Scene* incoming = Watched::create("b");
        TransitionScene* t = kind == 0
                                 ? static_cast<TransitionScene*>(TransitionFade::create(0.25f, incoming))
                                 : TransitionPageTurn::create(0.5f, incoming, false);
        // Read before the transition starts; t is not used once it has been handed over and run.
        float duration = t->getDuration();
        d->replaceScene(t);
        game().step();
        // With a transition the four hooks split in two: the old scene starts leaving and the new
        // one enters in the first frame, while "a exit" and "b entered" wait for the end.
        EXPECT_EQ(hooks, (std::vector<std::string>{"a leaving", "b enter"}));
        // Stops 2/60 s short: for 0.25 s that is about 0.217 s, still in transition, and the next
        // 0.033 s has to finish it.
        game().run(duration - 2.0 / 60);
        EXPECT_TRUE(d->isInTransition());
        game().run(2.0 / 60);
        EXPECT_FALSE(d->isInTransition());
        EXPECT_EQ(hooks, (std::vector<std::string>{"a leaving", "b enter", "a exit", "b entered"}));
        EXPECT_EQ(d->getRunningScene(), incoming);
        // and back to a scene named a for the next round
        d->replaceScene(Watched::create("a"));
        game().step();
    }
}

TEST_F(Transitions, ScreenshotDuringAFadeDrawsWithoutCrashing) {
    Director* d = Director::getInstance();
    d->replaceScene(TransitionFade::create(0.5f, Watched::create("b")));
    // 0.2 of 0.5 seconds puts the screenshot in the middle of the fade.
    game().run(0.2);
    EXPECT_TRUE(game().screenshot(data.file("fade.png")));
}

}  // namespace
