// Touches go to the running scene's listeners topmost first; a menu swallows what it takes;
// disabled listeners and scene transitions hear nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

// Gives each test a new scene and a log of what its listeners heard, in the order they heard it.
// The base SetUp has to run before freshScene() is called.
class TouchDispatch : public testsupport::HeadlessTest {
protected:
    Scene* scene = nullptr;
    std::vector<std::string> heard;
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
    }
    // Attaches a logging listener to a layer and returns it, so that a test can switch it off
    // later. One tap adds two entries, "name began" and "name ended x", with x cut to a whole
    // number. The name is captured by value because the callbacks outlive this call.
    EventListenerTouchAllAtOnce* listen(Layer* layer, const std::string& name) {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this, name](const std::vector<Touch*>&, Event*) {
            heard.push_back(name + " began");
        };
        l->onTouchesEnded = [this, name](const std::vector<Touch*>& t, Event*) {
            heard.push_back(name + " ended " + std::to_string(static_cast<int>(t[0]->getLocation().x)));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        return l;
    }
};

TEST_F(TouchDispatch, TopmostLayerHearsFirst) {
    Layer* below = Layer::create();
    Layer* above = Layer::create();
    // The upper layer is added first and its listener last, so neither order of adding could pass
    // for the z order being tested.
    scene->addChild(above, 10);
    scene->addChild(below, 1);
    listen(below, "below");
    listen(above, "above");
    game().tap(300, 200);
    // The touch's begin goes to both layers before its end goes to either.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"above began", "below began", "above ended 300", "below ended 300"}));
}

TEST_F(TouchDispatch, DisabledListenersAndLayersOutsideTheSceneHearNothing) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* l = listen(layer, "layer");
    l->setEnabled(false);
    // Never added to the scene, so its listener is registered but has to stay silent in both taps.
    Layer* orphan = Layer::create();
    listen(orphan, "orphan");
    game().tap(10, 10);
    EXPECT_TRUE(heard.empty());
    l->setEnabled(true);
    game().tap(10, 10);
    // Two entries are the begin and end of the enabled layer; had the orphan heard the tap as
    // well, there would be four.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(TouchDispatch, MenuSwallowsTouchesOnItsItemsOnly) {
    Layer* below = Layer::create();
    scene->addChild(below, 1);
    listen(below, "below");
    int pressed = 0;
    auto* item = MenuItemImage::create("Test/button.png", "Test/button.png", [&](Ref*) { ++pressed; });
    item->setPosition(Vec2::ZERO);  // the menu stands at the screen's centre
    // The argument list ends with a null pointer, which marks the last item.
    Menu* menu = Menu::create(item, nullptr);
    scene->addChild(menu, 5);

    game().tap(512, 384);
    EXPECT_EQ(pressed, 1);
    // Neither the begin nor the end may get through to the layer below the menu.
    EXPECT_TRUE(heard.empty());

    game().tap(20, 20);  // off the item: the layer below hears it
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(heard.size(), 2u);

    // For a disabled item only the press count is checked, not whether the layer below hears the
    // tap.
    item->setEnabled(false);
    game().tap(512, 384);
    EXPECT_EQ(pressed, 1);
}

TEST_F(TouchDispatch, AMenuItemFiresOnlyWhenTheTouchEndsOnIt) {
    int pressed = 0;
    auto* item = MenuItemImage::create("Test/button.png", "Test/button.png", [&](Ref*) { ++pressed; });
    scene->addChild(Menu::create(item, nullptr));
    // The drag starts at the point where a tap presses the item in the test above, and lets go far
    // away from it.
    game().drag(512, 384, 900, 700, 0.2);
    EXPECT_EQ(pressed, 0);
}

TEST_F(TouchDispatch, BackKeyReachesKeyListeners) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int backs = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) {
        // The comparison adds 1 for the back key and 0 for another key, so a total of 1 also shows
        // that the release arrives once.
        backs += k == EventKeyboard::KeyCode::KEY_BACK;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    game().keyBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(TouchDispatch, NoInputReachesEitherSceneDuringATransition) {
    Layer* old = Layer::create();
    scene->addChild(old);
    listen(old, "old");
    Scene* next = Scene::create();
    Layer* fresh = Layer::create();
    next->addChild(fresh);
    listen(fresh, "new");
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
    // The replacement takes effect in a frame, so one step is needed before the transition is
    // running.
    game().step();
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    game().tap(100, 100);
    game().keyBack();
    EXPECT_TRUE(heard.empty());
    // Together with the step above this outlasts the 0.5 seconds of the fade. The running scene is
    // then the incoming one itself, no longer the transition wrapped round it.
    game().run(0.5);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    game().tap(100, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"new began", "new ended 100"}));
}

// The order is worked out again only after a tree changed: each change of the tree's shape or order
// (and a listener added or removed) shows in the very next tap.
TEST_F(TouchDispatch, TheOrderFollowsEveryChangeOfTheTree) {
    Layer* a = Layer::create();
    Layer* b = Layer::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    Node* underA = Node::create();  // drawn before its parent
    Node* overA = Node::create();
    a->addChild(underA, -1);
    a->addChild(overA, 1);
    // Unlike listen(), this takes a plain Node and logs only the begin, so a tap leaves one entry
    // per listening node.
    auto listenTo = [&](Node* node, const std::string& name) {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this, name](const std::vector<Touch*>&, Event*) { heard.push_back(name); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    };
    listenTo(a, "a");
    listenTo(b, "b");
    listenTo(underA, "underA");
    listenTo(overA, "overA");
    auto order = [&] {
        heard.clear();
        game().tap(5, 5);
        return heard;
    };
    using Order = std::vector<std::string>;
    // Hearing order is drawing order reversed. Children with a negative z are drawn before their
    // parent, the others after it: underA (-1), a, overA (1), then b with its higher z. Read
    // backwards that is b, overA, a, underA.
    EXPECT_EQ(order(), (Order{"b", "overA", "a", "underA"}));
    EXPECT_EQ(order(), (Order{"b", "overA", "a", "underA"})) << "the same tree, the same order";

    struct Step {
        const char* what;
        std::function<void()> change;
        Order expected;
    };
    // Both variables are declared ahead of the steps because the lambdas capture them by
    // reference: onC is filled in by one step and used by a later one.
    Layer* c = Layer::create();
    EventListener* onC = nullptr;
    // The steps build on each other: each one changes the tree left by those before it, so moving
    // or dropping one alters the orders expected afterwards. In the first, a rises to z 3 above b
    // at 2, so drawing runs b, underA, a, overA, and hearing runs the other way.
    const Step steps[] = {
        {"a over b", [&] { a->setLocalZOrder(3); }, {"overA", "a", "underA", "b"}},
        {"a child moved under its parent", [&] { overA->setLocalZOrder(-2); }, {"a", "underA", "overA", "b"}},
        {"a child moved over it", [&] { underA->setLocalZOrder(0); }, {"underA", "a", "overA", "b"}},
        {"a layer added on top", [&] { scene->addChild(c, 9); }, {"underA", "a", "overA", "b"}},
        {"its listener", [&] { onC = listenTo(c, "c"); }, {"c", "underA", "a", "overA", "b"}},
        {"a moved into c, under it",
         [&] {
             // The extra reference keeps a alive while it has no parent. Its listeners are not
             // added again after the move, yet a and its children are expected in the order.
             a->retain();
             a->removeFromParent();
             c->addChild(a, -1);
             a->release();
         },
         {"c", "underA", "a", "overA", "b"}},
        {"c's listener removed",
         [&] { Director::getInstance()->getEventDispatcher()->removeEventListener(onC); },
         {"underA", "a", "overA", "b"}},
        {"c taken off the scene", [&] { c->removeFromParent(); }, {"b"}},
        {"c back under b", [&] { scene->addChild(c, 0); }, {"b", "underA", "a", "overA"}},
        {"b's children all gone and back",
         [&] {
             // Only b returns, so c and the nodes under it have to fall silent.
             scene->removeAllChildren();
             scene->addChild(b, 1);
         },
         {"b"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(order(), step.expected) << step.what;
    }
}

// Among siblings of one z the one drawn last (the latest to take that z) hears first, whatever the
// order the listeners were added in.
TEST_F(TouchDispatch, AmongEqualZTheLatestArrivalHearsFirst) {
    Layer* first = Layer::create();
    Layer* second = Layer::create();
    scene->addChild(first, 1);
    scene->addChild(second, 1);
    // Listeners are added in the opposite order to the one expected from the layers' arrival at z
    // 1, except that second comes first in both; the swap below then shows that the layers decide.
    listen(second, "second");
    listen(first, "first");
    auto began = [&] {
        heard.clear();
        game().tap(5, 5);
        std::vector<std::string> order;
        // Keeps the begins and cuts off the 6 characters of " began": "second began" has 12, which
        // leaves "second".
        for (const std::string& h : heard)
            if (h.ends_with(" began")) order.push_back(h.substr(0, h.size() - 6));
        return order;
    };
    using Order = std::vector<std::string>;
    EXPECT_EQ(began(), (Order{"second", "first"}));
    first->setLocalZOrder(1);  // takes its z again: now the latest
    EXPECT_EQ(began(), (Order{"first", "second"}));
}

TEST_F(TouchDispatch, PausedDirectorStillTakesTheTapThatResumesIt) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* l = EventListenerTouchAllAtOnce::create();
    // Resuming happens inside the callback, so the director can only be running again if the tap
    // was delivered while it was paused.
    l->onTouchesEnded = [](const std::vector<Touch*>&, Event*) { Director::getInstance()->resume(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    Director::getInstance()->pause();
    game().tap(1, 1);
    EXPECT_FALSE(Director::getInstance()->isPaused());
}

}  // namespace
