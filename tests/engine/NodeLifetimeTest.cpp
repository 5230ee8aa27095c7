// Node ownership: the pool, removal inside a callback, and nothing firing after a scene is gone.

#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

// Raised by the constructor and lowered by the destructor, so a test can tell that a node was
// freed without touching its memory.
int alive = 0;

class Counted : public Node {
public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static Counted* create() { return createAutoreleased<Counted>(); }
    void poll(float) {
        ++polls;
        if (removeOnPoll) {
            // After this the parent no longer holds the node, so the writes below reach memory
            // that only the frame's pool keeps alive.
            removeFromParent();
            // still valid for the rest of this frame
            setTag(42);
            ++polls;
        }
    }
    int polls = 0;
    bool removeOnPoll = false;
};

class NodeLifetime : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The counter is a global shared by the tests in this process, so each starts again from
        // zero.
        alive = 0;
    }
};

TEST_F(NodeLifetime, AnUnclaimedNodeLivesToTheEndOfTheFrame) {
    Counted::create();
    EXPECT_EQ(alive, 1);
    game().step();
    EXPECT_EQ(alive, 0);
}

TEST_F(NodeLifetime, CreateReturnsNullWhenInitFails) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    EXPECT_EQ(createAutoreleased<Failing>(), nullptr);
}

TEST_F(NodeLifetime, RemovedInsideItsOwnScheduleStaysValidUntilTheFrameEnds) {
    Scene* scene = freshScene();
    Counted* c = Counted::create();
    c->removeOnPoll = true;
    scene->addChild(c);
    // With interval 0 poll is due in the next frame, so the single step below both runs it and
    // drains the pool.
    c->schedule(&Counted::poll, 0);
    game().step();
    EXPECT_EQ(alive, 0);  // freed when the frame's pool drained
}

TEST_F(NodeLifetime, RemovedByItsOwnActionIsFreedAndItsActionsStop) {
    Scene* scene = freshScene();
    Counted* c = Counted::create();
    scene->addChild(c);
    int after = 0;
    c->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), nullptr));
    // Due at 1 s, well after the removal at 0.1 s. The 2 s run passes both times, so the count
    // stays 0 only if removal stopped this sequence too.
    c->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++after; }), nullptr));
    game().run(2);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(after, 0);
}

TEST_F(NodeLifetime, NothingFiresAfterTheSceneIsReplaced) {
    Scene* scene = freshScene();
    Counted* c = Counted::create();
    scene->addChild(c);
    int fired = 0;
    c->schedule(&Counted::poll, 0.1f);
    c->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++fired; }), nullptr));
    game().run(0.5);
    // Read while the scene still holds the node; once the scene is replaced, c may dangle.
    int polls = c->polls;
    EXPECT_GT(polls, 0);
    freshScene();
    // The callback had about 0.5 s left, so 2 s more would reach it if its action were still
    // running.
    game().run(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(alive, 0);
}

TEST_F(NodeLifetime, ChildrenSortByZThenInsertionAndFindByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 5, 1);
    parent->addChild(b, -1, "bee");
    parent->addChild(c, 5, 3);
    // b comes first with z -1; a and c share z 5 and keep the order they were added in.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    EXPECT_EQ(parent->getChildByTag(3), c);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    parent->reorderChild(a, 9);
    EXPECT_EQ(parent->getChildren().back(), a);
    game().step();
}

TEST_F(NodeLifetime, SpaceConversionAndBoundingBox) {
    Scene* scene = freshScene();
    Node* parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(Vec2(200, 100));
    parent->setScale(2);
    scene->addChild(parent);
    // 100x50 doubled is 200x100, and centred on (200, 100) its corner lies at (100, 50).
    EXPECT_EQ(parent->getBoundingBox(), Rect(100, 50, 200, 100));
    // The anchor is at (50, 25) inside the node, so (10, 10) is (-40, -15) from it; doubled and
    // added to (200, 100), that gives (120, 70).
    Vec2 world = parent->convertToWorldSpace(Vec2(10, 10));
    EXPECT_FLOAT_EQ(world.x, 120);
    EXPECT_FLOAT_EQ(world.y, 70);
    Vec2 back = parent->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    parent->setRotation(90);  // clockwise
    // The AR form measures from the anchor: (10, 0) doubles to 20 to the right, and the clockwise
    // quarter turn points it down, from y 100 to 80.
    Vec2 turned = parent->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(turned.x, 200, 1e-3);
    EXPECT_NEAR(turned.y, 80, 1e-3);
}

}  // namespace
