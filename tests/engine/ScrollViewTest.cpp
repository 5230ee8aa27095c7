// A scroll view drags its container along its direction and eases it back inside its limits; taps
// still reach the buttons in it and the listeners below it, drags do not; nothing of the content is
// drawn outside the view.

#include "engine/scene/ScrollView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;
using Direction = ScrollView::Direction;

namespace {

// Drives a ScrollView with simulated touches and frames and checks three outcomes: the content
// offset, the events that reach buttons or listeners, and the pixels drawn. The fixture puts a
// recording layer at z 0 and makeView puts the view above it at z 1, so belowHeard shows which
// touches the view let through. Offsets are the container's position in the view with y up, so
// scrolling towards the bottom of the content raises y from -800 to 0. Easing needs frames to
// pass, so a test reads the offset before and after stepping the game. Loops over cases remove
// their view at the end of a round, as the next one goes to the same place.
constexpr Size kView{300, 200};
constexpr Vec2 kViewAt{100, 100};  // the view covers x 100 to 400, y 100 to 300
constexpr Size kContent{600, 1000};
constexpr Vec2 kTop{0, kView.height - kContent.height};  // the offset that shows the content's top left

// Compares with a tolerance because offsets are built from float steps, such as ten moves of a
// tenth each, and need not land exactly on the expected number.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

class ScrollViewTest : public testsupport::HeadlessTest {
protected:
    Scene* scene = nullptr;
    Layer* below = nullptr;
    // Filled by the listener on below and not cleared by it, so a test that looks at a second
    // gesture clears it first.
    std::vector<std::string> belowHeard;

    // The base SetUp runs first, then the scene is made. The listener takes its priority from
    // below's place in the scene graph, so it comes after anything added at z 1.
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
        below = Layer::create();
        scene->addChild(below, 0);
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
            belowHeard.push_back("began");
        };
        listener->onTouchesMoved = [this](const std::vector<Touch*>&, Event*) {
            belowHeard.push_back("moved");
        };
        listener->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) {
            belowHeard.push_back("ended");
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              below);
    }

    // The content size goes to the container, not to the view, and leaves the offset at the
    // content's top left. Tests can therefore count from kTop without setting an offset.
    ScrollView* makeView(Direction direction) {
        ScrollView* view = ScrollView::create(kView);
        view->setDirection(direction);
        view->setPosition(kViewAt);
        view->setContentSize(kContent);
        scene->addChild(view, 1);
        return view;
    }

    // Finger down at `from`, then ten moves of a tenth of `by`, one frame apart; the finger stays down.
    void dragWithoutRelease(Vec2 from, Vec2 by) {
        game().touchDown(from.x, from.y);
        // The frame runs before the move, and none runs after the last one, so an offset read next
        // is the direct result of the drag with no easing mixed in.
        for (int i = 1; i <= 10; ++i) {
            game().step();
            Vec2 at = from + by * (i / 10.0f);
            game().touchMove(at.x, at.y);
        }
    }
};

TEST_F(ScrollViewTest, ADragMovesTheContainerAlongItsDirectionAndItEasesBackInsideTheLimits) {
    // The limits here are x -300 to 0 and y -800 to 0. A held offset is kTop plus the finger's
    // movement along the allowed direction: "past the bottom" gives (0 - 400, -800 + 900) = (-400,
    // 100), which lands on (-300, 0). Without bounce the offset is held at the limit during the
    // drag, so held and landed are equal.
    struct Case {
        const char* what;
        Direction direction;
        bool bounceable;
        Vec2 by;      // finger movement
        Vec2 held;    // content offset while the finger is still down
        Vec2 landed;  // content offset once the bounce is over
    };
    // clang-format off
    const Case cases[] = {
        {"up inside the limits", Direction::Vertical, true, {0, 150}, {0, -650}, {0, -650}},
        {"down past the top", Direction::Vertical, true, {0, -100}, {0, -900}, {0, -800}},
        {"sideways moves a vertical list only up", Direction::Vertical, true, {-120, 150}, {0, -650}, {0, -650}},
        {"horizontal ignores the vertical part", Direction::Horizontal, true, {-120, 150}, {-120, -800}, {-120, -800}},
        {"right past the left edge", Direction::Horizontal, true, {50, 0}, {50, -800}, {0, -800}},
        {"both ways", Direction::Both, true, {-120, 150}, {-120, -650}, {-120, -650}},
        {"past the bottom", Direction::Both, true, {-400, 900}, {-400, 100}, {-300, 0}},
        {"no bounce stops at the top", Direction::Vertical, false, {0, -100}, {0, -800}, {0, -800}},
        {"no bounce stops at the bottom", Direction::Vertical, false, {0, 900}, {0, 0}, {0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScrollView* view = makeView(c.direction);
        view->setBounceable(c.bounceable);
        expectNear(view->getContentOffset(), kTop, c.what);

        // The drag starts in the middle of the view but may leave it: with a movement of (-400,
        // 900) the finger ends at (-150, 1100) and the content still follows.
        dragWithoutRelease({250, 200}, c.by);
        EXPECT_TRUE(view->isDragging()) << c.what;
        expectNear(view->getContentOffset(), c.held, c.what);
        // The release is at the point of the last move, so it adds no movement of its own.
        Vec2 up = Vec2(250, 200) + c.by;
        game().touchUp(up.x, up.y);
        EXPECT_FALSE(view->isDragging()) << c.what;
        expectNear(view->getContentOffset(), c.held, c.what);  // eased back, not snapped

        // Stops one frame short of the full bounce. The offset must still be off its target here
        // and on it after one more step, which pins the length of the bounce to the frame.
        game().run(ScrollView::kBounceSeconds - 1 / 60.0);
        // Cases that end inside the limits have nothing to ease, so their offset is already the
        // landed one and the check would fail.
        if (!(c.held == c.landed)) {
            Vec2 offset = view->getContentOffset();
            EXPECT_GT(std::abs(offset.x - c.landed.x) + std::abs(offset.y - c.landed.y), 0.01) << c.what;
        }
        game().step();
        expectNear(view->getContentOffset(), c.landed, c.what);
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ATapOnAListButtonReachesItButADragStartingOnItDoesNotPressIt) {
    ScrollView* view = makeView(Direction::Vertical);
    std::vector<std::string> events;
    Button* button = Button::create("Test/button.png");
    button->addTouchEventListener([&](Ref*, Button::TouchEventType type) {
        // Indexed by the enum's value, so the names must stay in the order of
        // Button::TouchEventType.
        const char* names[] = {"began", "moved", "ended", "canceled"};
        events.push_back(names[static_cast<int>(type)]);
    });
    button->addClickEventListener([&](Ref*) { events.push_back("click"); });
    // Added to the view, it goes into the container: at the top offset it stands at (250, 200).
    view->addChild(button);
    // On screen this is the view's corner plus the offset plus the position: 100 + 0 + 150 = 250
    // across and 100 - 800 + 900 = 200 up.
    button->setPosition(Vec2(150, 900));
    EXPECT_EQ(button->getParent(), view->getContainer());

    game().tap(250, 200);
    // The click comes after the ended event, and no moved event comes between as the finger stays
    // put.
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "click"}));
    EXPECT_TRUE(belowHeard.empty());  // the button swallowed it

    events.clear();
    // The first move of 10 points is no drag yet; the second makes one and the button lets go.
    game().drag(250, 200, 250, 300, 10 / 60.0);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "canceled"}));
    // The 10 points moved before the drag was recognised are not lost: -800 + 100 = -700.
    expectNear(view->getContentOffset(), {0, -700}, "dragged by 100");
    EXPECT_FALSE(button->isHighlighted());
    // The button took the touch when it began, so the layer below hears nothing of it even after
    // the button has let go.
    EXPECT_TRUE(belowHeard.empty());
}

TEST_F(ScrollViewTest, ATapOnTheListReachesWhatLiesBelowButADragStopsAtTheView) {
    ScrollView* view = makeView(Direction::Vertical);
    game().tap(250, 200);
    // A touch on bare content is not swallowed at its start, because the view can't know yet
    // whether it will become a drag.
    EXPECT_EQ(belowHeard, (std::vector<std::string>{"began", "ended"}));
    expectNear(view->getContentOffset(), kTop, "a tap does not scroll");

    belowHeard.clear();
    game().drag(250, 200, 250, 300, 10 / 60.0);
    // Below hears the move that made the drag, then nothing: not the later moves, not the release.
    EXPECT_EQ(belowHeard, (std::vector<std::string>{"began", "moved", "moved"}));
    expectNear(view->getContentOffset(), {0, -700}, "dragged by 100");

    belowHeard.clear();
    game().drag(500, 200, 500, 300, 10 / 60.0);  // beside the view
    // One began, ten moves and one ended: the whole gesture gets through, since x 500 lies right
    // of the view's edge at 400.
    EXPECT_EQ(belowHeard.size(), 12u);
    expectNear(view->getContentOffset(), {0, -700}, "a drag beside the view");
}

TEST_F(ScrollViewTest, AViewThatIsTouchDisabledOrHiddenLetsTheDragBy) {
    struct Case {
        const char* what;
        bool touchEnabled, visible;
    };
    // Either switch alone is enough to take the view out of the touch handling, so each case turns
    // off just one.
    for (Case c : {Case{"touch disabled", false, true}, Case{"hidden", true, false}}) {
        ScrollView* view = makeView(Direction::Vertical);
        view->setTouchEnabled(c.touchEnabled);
        view->setVisible(c.visible);
        belowHeard.clear();
        game().drag(250, 200, 250, 300, 10 / 60.0);
        expectNear(view->getContentOffset(), kTop, c.what);
        // The full count of 12 shows that the view neither scrolled nor took a part of the
        // gesture, unlike the three events heard when it does drag.
        EXPECT_EQ(belowHeard.size(), 12u) << c.what;
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AButtonScrolledOutOfTheViewCannotBeTapped) {
    ScrollView* view = makeView(Direction::Vertical);
    int clicks = 0;
    Button* button = Button::create("Test/button.png");
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(button);
    button->setPosition(Vec2(150, 950));  // at (250, 250) on screen from the top offset

    view->setContentOffset({0, -700});  // the button is now at (250, 350), above the view
    game().tap(250, 350);
    EXPECT_EQ(clicks, 0);
    // The tap falls on the button's own area but outside the view, so it has to go on to the layer
    // below as if the button were not there.
    EXPECT_EQ(belowHeard, (std::vector<std::string>{"began", "ended"}));

    view->setContentOffset(kTop);
    game().tap(250, 250);
    // The same button works again once it is back inside, so the earlier count of 0 came from its
    // place and not from a button that never reacts.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, LimitsKeepTheContentInViewAndShortContentAtTheTop) {
    // For content larger than the view the minimum is view size minus content size, as in 300 -
    // 600 = -300 and 200 - 1000 = -800, and the maximum is 0. Shorter content has one permitted
    // offset, at the left and top: height 50 gives 200 - 50 = 150 for both limits, and an empty
    // size gives 200.
    struct Case {
        Size content;
        Vec2 min, max;
    };
    const Case cases[] = {
        {{600, 1000}, {-300, -800}, {0, 0}},
        {{300, 200}, {0, 0}, {0, 0}},
        {{100, 50}, {0, 150}, {0, 150}},
        {{0, 0}, {0, 200}, {0, 200}},
    };
    for (const Case& c : cases) {
        ScrollView* view = makeView(Direction::Both);
        view->setContentSize(c.content);
        std::string what = std::to_string(c.content.width) + " x " + std::to_string(c.content.height);
        EXPECT_EQ(view->getContentSize(), kView) << what;  // the view keeps its own size
        EXPECT_EQ(view->getContainer()->getContentSize(), c.content) << what;
        expectNear(view->minContainerOffset(), c.min, what);
        expectNear(view->maxContainerOffset(), c.max, what);
        // The top left is the largest x with the smallest y, because y points up and content is
        // pushed down to show its top.
        expectNear(view->getContentOffset(), {c.max.x, c.min.y}, what + " starts at the top left");

        // Turned off before the offset is set, since a bounceable view would keep the far offset
        // as given.
        view->setBounceable(false);
        view->setContentOffset({-5000, 5000});
        expectNear(view->getContentOffset(), {c.min.x, c.max.y}, what + " clamped");
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, SetContentOffsetMovesAtOnceOrEasesThereAndRefusesNonNumbers) {
    ScrollView* view = makeView(Direction::Both);
    view->setContentOffset({-100, -300});
    expectNear(view->getContentOffset(), {-100, -300}, "at once");

    view->setContentOffset({-200, -400}, true);
    // An animated call only starts the easing; the offset moves once frames run.
    expectNear(view->getContentOffset(), {-100, -300}, "not yet");
    game().run(ScrollView::kBounceSeconds);
    expectNear(view->getContentOffset(), {-200, -400}, "eased there");

    // A bounceable view takes an offset past its limits as it is; a touch eases it back.
    view->setContentOffset({50, 100});
    expectNear(view->getContentOffset(), {50, 100}, "past the limits");
    // The tap moves nothing by itself. It is a touch and release without a drag, and that is
    // enough to start the easing back.
    game().tap(250, 200);
    game().run(ScrollView::kBounceSeconds);
    expectNear(view->getContentOffset(), {0, 0}, "back inside after a touch");

    view->setContentOffset({NAN, 10});
    view->setContentOffset({10, INFINITY});
    // One bad component refuses the whole offset: neither the 10 of the first call nor that of the
    // second is taken over.
    expectNear(view->getContentOffset(), {0, 0}, "non-numbers refused");
}

TEST_F(ScrollViewTest, AContainerOfTheGamesOwnIsAdoptedUnlessItIsInATreeAlready) {
    Layer* rows = Layer::create();
    rows->setContentSize(Size(300, 700));
    ScrollView* view = ScrollView::create(kView, rows);
    scene->addChild(view);
    EXPECT_EQ(view->getContainer(), rows);
    // An adopted container is placed like a built-in one, at its top left: 200 - 700 = -500.
    expectNear(view->getContentOffset(), {0, -500}, "its top left");

    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    // This node already has the scene as its parent, so the call is refused and both the current
    // container and the node's place in the tree stay as they were.
    view->setContainer(elsewhere);
    EXPECT_EQ(view->getContainer(), rows);
    EXPECT_EQ(elsewhere->getParent(), scene);

    // Null does not leave the view without a container: it gets a new one, and the old one is
    // detached.
    view->setContainer(nullptr);
    ASSERT_NE(view->getContainer(), nullptr);
    EXPECT_NE(view->getContainer(), rows);
    EXPECT_EQ(rows->getParent(), nullptr);

    // Removed by hand, the container is gone and the view is an empty one that still works.
    view->removeChild(view->getContainer());
    EXPECT_EQ(view->getContainer(), nullptr);
    expectNear(view->getContentOffset(), Vec2::ZERO, "no container");
    // Nothing is checked from here on. The drag, the animated offset and the frames only have to
    // run through without a crash while the container is null.
    game().drag(250, 200, 250, 300, 10 / 60.0);
    view->setContentOffset({1, 1}, true);
    game().run(0.5);
}

// (x, y) in node space, y up.
Color4B pixelAt(SDL_Surface* image, float x, float y) {
    int row = image->h - 1 - static_cast<int>(y), column = static_cast<int>(x);
    // Cleared first because a format with fewer than four bytes per pixel fills just a part of it.
    // Copying the bytes also avoids reading a Uint32 from an unaligned address.
    Uint32 value = 0;
    SDL_memcpy(
        &value,
        static_cast<uint8_t*>(image->pixels) + row * image->pitch + column * image->format->BytesPerPixel,
        image->format->BytesPerPixel);
    Color4B c;
    SDL_GetRGBA(value, image->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(ScrollViewTest, NothingOfTheContentIsDrawnOutsideTheViewAndNestedViewsClipToBoth) {
    constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
    ScrollView* outer = makeView(Direction::Both);
    // The red layer covers the content's full size, x 100 to 700 and y -700 to 300 on screen.
    // Without clipping, the probes right of and below the view would read red instead of black.
    outer->addChild(LayerColor::create(kRed, kContent.width, kContent.height));
    // An inner view straddling the outer one's right edge: x 350 to 450, y 150 to 250 on screen.
    ScrollView* inner = ScrollView::create(Size(100, 100));
    inner->setContentSize(Size(1000, 1000));
    inner->addChild(LayerColor::create(kGreen, 1000, 1000));
    // From the content's corner at (100, -700), (250, 850) comes to (350, 150) on screen.
    inner->setPosition(Vec2(250, 850));
    outer->addChild(inner);
    // Another wholly outside it: nothing of it shows.
    ScrollView* outside = ScrollView::create(Size(100, 100));
    outside->setContentSize(Size(100, 100));
    outside->addChild(LayerColor::create(kGreen, 100, 100));
    // On screen this is x 550 to 650, beyond the outer edge at 400, so the two clip areas have
    // nothing in common.
    outside->setPosition(Vec2(450, 850));
    outer->addChild(outside);
    // A node drawn after the view is not clipped.
    LayerColor* after = LayerColor::create(kBlue, 100, 100);
    after->setPosition(Vec2(600, 500));
    // At z 2 it is drawn after the view, so a clip area left active would cut it away.
    scene->addChild(after, 2);

    std::string file = data.file("shot.png");
    ASSERT_TRUE(game().screenshot(file));
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(image, nullptr);
    // The half points pick the last pixel inside an edge and the first one outside it, such as
    // 399.5 and 400.5. The probe at (420, 200) lies in the inner view but outside the outer one,
    // so it must be black, while (360, 260) is just above the inner view and shows the outer red.
    struct Probe {
        float x, y;
        Color4B colour;
    };
    const Probe probes[] = {
        {100.5f, 100.5f, kRed},
        {399.5f, 299.5f, kRed},
        {99.5f, 200, Color4B::BLACK},
        {400.5f, 200, Color4B::BLACK},
        {250, 99.5f, Color4B::BLACK},
        {250, 300.5f, Color4B::BLACK},
        {600, 200, Color4B::BLACK},
        {250, 50, Color4B::BLACK},
        {360, 200, kGreen},
        {399.5f, 249.5f, kGreen},
        {420, 200, Color4B::BLACK},
        {360, 260, kRed},
        {650, 550, kBlue},
    };
    for (const Probe& p : probes) {
        Color4B c = pixelAt(image, p.x, p.y);
        // The channels are converted to int for the message because a stream prints single bytes
        // as characters.
        EXPECT_EQ(c, p.colour) << "at (" << p.x << ", " << p.y << "): " << int(c.r) << " " << int(c.g) << " "
                               << int(c.b);
    }
    SDL_FreeSurface(image);
}

}  // namespace
