// A node's box follows every change of its placement at once: a tap right after a move, a scale, a
// turn, a new size or a new parent lands on the node where it now is. Children stay in z order,
// then in the order they came, however they were added or reordered.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

class NodeGeometry : public testsupport::HeadlessTest {
protected:
    Scene* scene = nullptr;
    Node* target = nullptr;
    std::vector<bool> hits;
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) {
            const Vec2 at = target->getParent()->convertToNodeSpace(t[0]->getLocation());
            hits.push_back(target->getBoundingBox().containsPoint(at));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    }
    bool hitAt(Vec2 p) {
        hits.clear();
        game().tap(p.x, p.y);
        return hits.size() == 1 && hits[0];
    }
};

TEST_F(NodeGeometry, ATapRightAfterAChangeHitsTheNodeWhereItIsNow) {
    struct Case {
        const char* what;
        std::function<void(Node*)> change;
        Vec2 nowInside;  // outside the box the node had before
    };
    Layer* shifted = Layer::create();
    shifted->setPosition(200, 0);
    scene->addChild(shifted);
    const Case cases[] = {
        {"moved", [](Node* n) { n->setPosition(350, 150); }, {350, 150}},
        {"moved in x", [](Node* n) { n->setPositionX(350); }, {350, 150}},
        {"scaled", [](Node* n) { n->setScale(2); }, {225, 225}},
        {"scaled in x and y", [](Node* n) { n->setScale(2, 2); }, {225, 225}},
        {"stretched in x", [](Node* n) { n->setScaleX(3); }, {250, 150}},
        {"stretched in y", [](Node* n) { n->setScaleY(3); }, {150, 250}},
        {"turned", [](Node* n) { n->setRotation(45); }, {210, 150}},
        {"skewed in x", [](Node* n) { n->setSkewX(45); }, {230, 150}},
        {"skewed in y", [](Node* n) { n->setSkewY(45); }, {150, 230}},
        {"anchored at its corner", [](Node* n) { n->setAnchorPoint(Vec2::ZERO); }, {225, 225}},
        {"placed by its origin", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }, {225, 225}},
        {"grown", [](Node* n) { n->setContentSize(Size(200, 200)); }, {225, 225}},
        {"given a new parent",
         [&](Node* n) {
             n->retain();
             n->removeFromParent();
             shifted->addChild(n);
             n->release();
         },
         {350, 150}},
    };
    for (const Case& c : cases) {
        target = Node::create();
        target->setContentSize(Size(100, 100));
        target->setAnchorPoint(Vec2(0.5f, 0.5f));
        target->setPosition(150, 150);
        scene->addChild(target);
        ASSERT_TRUE(hitAt({150, 150})) << c.what;
        ASSERT_FALSE(hitAt(c.nowInside)) << c.what;
        c.change(target);
        EXPECT_TRUE(hitAt(c.nowInside)) << c.what;
        target->removeFromParent();
    }
}

// The world transforms kept for taps hold only while nothing up the line moved: a change of a
// grandparent or a parent, or a new parent for either, shows in the very next tap.
TEST_F(NodeGeometry, ATapRightAfterAParentChangesHitsTheNodeWhereItIsNow) {
    struct Case {
        const char* what;
        std::function<void(Node* grand, Node* middle)> change;
        Vec2 nowInside;  // outside the box the node had before
    };
    Layer* shifted = Layer::create();
    shifted->setPosition(150, 0);
    scene->addChild(shifted);
    auto moveUnder = [](Node* node, Node* parent) {
        node->retain();
        node->removeFromParent();
        parent->addChild(node);
        node->release();
    };
    const Case cases[] = {
        {"grandparent moved", [](Node* g, Node*) { g->setPosition(400, 150); }, {350, 150}},
        {"grandparent scaled", [](Node* g, Node*) { g->setScale(3); }, {25, 150}},
        {"grandparent turned", [](Node* g, Node*) { g->setRotation(180); }, {250, 150}},
        {"grandparent grown about its centre",
         [](Node* g, Node*) { g->setContentSize(Size(200, 200)); },
         {25, 25}},
        {"parent moved", [](Node*, Node* m) { m->setPosition(200, 0); }, {350, 150}},
        {"parent given a new parent", [&](Node*, Node* m) { moveUnder(m, shifted); }, {100, 25}},
        {"grandparent given a new parent", [&](Node* g, Node*) { moveUnder(g, shifted); }, {300, 150}},
    };
    for (const Case& c : cases) {
        Node* grand = Node::create();
        grand->setAnchorPoint(Vec2(0.5f, 0.5f));
        grand->setPosition(200, 150);
        Node* middle = Node::create();
        target = Node::create();
        target->setContentSize(Size(100, 100));
        target->setAnchorPoint(Vec2(0.5f, 0.5f));
        target->setPosition(-50, 0);
        middle->addChild(target);
        grand->addChild(middle);
        scene->addChild(grand);
        ASSERT_TRUE(hitAt({150, 150})) << c.what;
        ASSERT_FALSE(hitAt(c.nowInside)) << c.what;
        c.change(grand, middle);
        EXPECT_TRUE(hitAt(c.nowInside)) << c.what;
        grand->removeFromParent();
        middle->removeFromParent();
    }
}

// A right-aligned label grows to the left: what it holds moves with it.
TEST_F(NodeGeometry, ALabelsNewTextMovesWhatItHolds) {
    auto* label = Label::createWithTTF("a", "Arial_Rounded_MT_Bold.ttf", 30);
    label->setAnchorPoint(Vec2(1, 0));
    label->setPosition(400, 100);
    scene->addChild(label);
    Node* badge = Node::create();
    target = Node::create();
    target->setContentSize(Size(10, 10));
    target->setAnchorPoint(Vec2::ZERO);
    badge->addChild(target);
    label->addChild(badge);  // at the label's left edge
    const float before = 400 - label->getContentSize().width;
    ASSERT_TRUE(hitAt({before + 5, 105}));
    // measured on a twin: the label itself is first measured by the tap
    const float after =
        400 -
        Label::createWithTTF("a much longer line", "Arial_Rounded_MT_Bold.ttf", 30)->getContentSize().width;
    ASSERT_LT(after + 10, before);
    label->setString("a much longer line");
    EXPECT_TRUE(hitAt({after + 5, 105}));
}

TEST_F(NodeGeometry, ALabelsNewTextWidensWhatATapHits) {
    auto* label = Label::createWithTTF("a", "Arial_Rounded_MT_Bold.ttf", 30);
    label->setAnchorPoint(Vec2(1, 0));  // right-aligned: its box grows to the left
    label->setPosition(400, 100);
    scene->addChild(label);
    target = label;
    const Size small = label->getContentSize();
    const Vec2 inside(400 - small.width / 2, 100 + small.height / 2);
    ASSERT_TRUE(hitAt(inside));
    const Vec2 beyond(400 - small.width * 3, 100 + small.height / 2);
    ASSERT_FALSE(hitAt(beyond));
    label->setString("a much longer line");
    EXPECT_TRUE(hitAt(beyond));
}

TEST_F(NodeGeometry, ChildrenStayInZThenArrivalOrder) {
    struct Case {
        const char* what;
        std::vector<int> zs;  // added in this order
        int reorderAt, reorderTo;
    };
    const Case cases[] = {
        {"all in order", {0, 0, 1, 2, 2, 5}, -1, 0},
        {"one added low", {0, 1, 2, 3, 4, 5, 6, -1}, -1, 0},
        {"one reordered to the bottom", {0, 1, 2, 3, 4, 5}, 4, -3},
        {"one reordered among equals", {1, 1, 1, 1, 1}, 1, 1},
        {"many out of order", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, 3, 3, 9, -2}, 2, 3},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene->addChild(parent);
        std::vector<Node*> added;
        for (int z : c.zs) {
            added.push_back(Node::create());
            parent->addChild(added.back(), z);
        }
        if (c.reorderAt >= 0) parent->reorderChild(added[c.reorderAt], c.reorderTo);
        // expected: by z, then by when each took its z
        std::vector<Node*> expected = added;
        if (c.reorderAt >= 0) {
            expected.erase(expected.begin() + c.reorderAt);
            expected.push_back(added[c.reorderAt]);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        EXPECT_EQ(parent->getChildren(), expected) << c.what;
        parent->removeFromParent();
    }
}

// A lookup by tag is kept between asks: it answers for the children there now, the first in their
// order with that tag, whatever came, went, was retagged or was sorted ahead since the last ask.
TEST_F(NodeGeometry, AChildFoundByItsTagIsTheOneThereNow) {
    constexpr int kTag = 7;
    struct Case {
        const char* what;
        std::function<void(Node* parent, Node* first, Node* second)> change;
    };
    const Case cases[] = {
        {"tagged", [](Node*, Node*, Node* second) { second->setTag(kTag); }},
        {"its tag taken off", [](Node*, Node* first, Node*) { first->setTag(1); }},
        {"the found one removed", [](Node*, Node* first, Node*) { first->removeFromParent(); }},
        {"one added with the tag",
         [](Node* parent, Node* first, Node*) {
             first->setTag(1);
             ASSERT_EQ(parent->getChildByTag(kTag), nullptr);
             parent->addChild(Node::create(), 0, kTag);
         }},
        {"a second one with the tag sorted ahead",
         [](Node* parent, Node*, Node* second) {
             second->setTag(kTag);
             ASSERT_NE(parent->getChildByTag(kTag), second);
             second->setLocalZOrder(-1);
             parent->getChildren();  // a draw sorts them
         }},
        {"all removed", [](Node* parent, Node*, Node*) { parent->removeAllChildren(); }},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene->addChild(parent);
        Node* first = Node::create();
        Node* second = Node::create();
        parent->addChild(Node::create(), 0, 3);
        parent->addChild(first, 0, kTag);
        parent->addChild(second, 0, 4);
        ASSERT_EQ(parent->getChildByTag(kTag), first) << c.what;
        c.change(parent, first, second);
        const auto& children = parent->getChildren();
        auto it =
            std::find_if(children.begin(), children.end(), [](const Node* n) { return n->getTag() == kTag; });
        EXPECT_EQ(parent->getChildByTag(kTag), it == children.end() ? nullptr : *it) << c.what;
        parent->removeFromParent();
    }
}

}  // namespace
