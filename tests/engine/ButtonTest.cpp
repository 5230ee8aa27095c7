// A button reports a touch's stages in order and clicks when the touch ends on it; a disabled one is
// silent and lets touches by; it shows the picture of its state and hit-tests its box in world space.

#include "engine/scene/Button.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/TempDir.h"

using namespace engine;
using Type = Button::TouchEventType;

namespace {

// Puts a listening layer at order 0 and the buttons at order 1 above it. Both write to the same
// list, so one comparison shows what the button reported, in which order, and whether the touch
// went on to the layer.
class ButtonTest : public testsupport::HeadlessTest {
protected:
    testsupport::TempDir assets;
    Scene* scene = nullptr;
    std::vector<std::string> heard;  // the button's events and what the layer below hears

    ButtonTest() {
        // Done in the constructor, which gtest runs before SetUp, so the folder and the picture
        // are ready when the base class sets up.
        options.assetsDir = assets.path();
        // A 40 x 40 red picture; the other names are absent and show as 64 x 64 placeholders.
        SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
        IMG_SavePNG(red, assets.file("red.png").c_str());
        // The surface belongs to this code, and the saved file no longer needs it.
        SDL_FreeSurface(red);
    }

    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
        Layer* below = Layer::create();
        scene->addChild(below, 0);
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
            heard.push_back("below began");
        };
        listener->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) {
            heard.push_back("below ended");
        };
        // The listener takes its priority from the layer's place in the scene, so a button drawn
        // above it hears a touch first and can keep it.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              below);
    }

    // A 64 x 64 button centred on (300, 200) that records its events.
    Button* makeButton(const std::string& normal = "normal.png", const std::string& pressed = "pressed.png",
                       const std::string& disabled = "disabled.png") {
        // With a 64 x 64 picture the box spans x 268 to 332 and y 168 to 232, which the touch
        // points in the tests rely on.
        Button* button = Button::create(normal, pressed, disabled);
        button->setPosition(Vec2(300, 200));
        button->addTouchEventListener([this](Ref*, Type type) {
            // Indexed by the value of the enum, so the names have to stay in the order of its
            // enumerators.
            const char* names[] = {"began", "moved", "ended", "canceled"};
            heard.push_back(names[static_cast<int>(type)]);
        });
        button->addClickEventListener([this](Ref*) { heard.push_back("click"); });
        scene->addChild(button, 1);
        return button;
    }
};

TEST_F(ButtonTest, ATouchIsReportedInOrderAndClicksOnlyWhenItEndsOnTheButton) {
    struct Case {
        const char* what;
        std::function<void(headless::HeadlessGame&)> gesture;
        std::vector<std::string> heard;
    };
    // A tap at x 340 misses the right edge at 332 by 8 points and reaches the layer. Once the
    // button has taken a touch, the layer hears nothing of it, even when it ends elsewhere. Where
    // the finger is at the end decides between a click and a cancel, so leaving and coming back
    // still clicks.
    const Case cases[] = {
        {"tap", [](auto& g) { g.tap(300, 200); }, {"began", "ended", "click"}},
        {"slide within it",
         [](auto& g) {
             g.touchDown(290, 190);
             g.touchMove(310, 210);
             g.touchUp(310, 210);
         },
         {"began", "moved", "ended", "click"}},
        {"slide off it",
         [](auto& g) {
             g.touchDown(300, 200);
             g.touchMove(400, 200);
             g.touchUp(400, 200);
         },
         {"began", "moved", "canceled"}},
        {"off it and back",
         [](auto& g) {
             g.touchDown(300, 200);
             g.touchMove(400, 200);
             g.touchMove(300, 200);
             g.touchUp(300, 200);
         },
         {"began", "moved", "moved", "ended", "click"}},
        {"released off it without a move",
         [](auto& g) {
             g.touchDown(300, 200);
             g.touchUp(500, 500);
         },
         {"began", "canceled"}},
        {"beside it", [](auto& g) { g.tap(340, 200); }, {"below began", "below ended"}},
    };
    for (const Case& c : cases) {
        Button* button = makeButton();
        heard.clear();
        c.gesture(game());
        EXPECT_EQ(heard, c.heard) << c.what;
        // Checked after cancelled touches as well as clicks, so the button must not stay pressed
        // in either.
        EXPECT_FALSE(button->isHighlighted()) << c.what;
        // The next case puts its button in the same place, and a leftover one would take part in
        // its touch.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, ADisabledHiddenOrTouchlessButtonIsSilentAndLetsTheTouchBy) {
    struct Case {
        const char* what;
        // A button that swallows nothing reports each stage before the layer does, so its click
        // comes before the layer hears the end. Brightness changes only the look: a button that is
        // not bright still clicks.
        std::function<void(Button*)> setUp;
        std::vector<std::string> heard;
    };
    // clang-format off
    const Case cases[] = {
        {"enabled, swallowing", [](Button*) {}, {"began", "ended", "click"}},
        {"not swallowing", [](Button* b) { b->setSwallowTouches(false); }, {"began", "below began", "ended", "click", "below ended"}},
        {"disabled", [](Button* b) { b->setEnabled(false); }, {"below began", "below ended"}},
        {"touch disabled", [](Button* b) { b->setTouchEnabled(false); }, {"below began", "below ended"}},
        {"hidden", [](Button* b) { b->setVisible(false); }, {"below began", "below ended"}},
        {"not bright still hears", [](Button* b) { b->setBright(false); }, {"began", "ended", "click"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Button* button = makeButton();
        c.setUp(button);
        // Cleared after the set-up, so the list holds only what the tap causes.
        heard.clear();
        game().tap(300, 200);
        EXPECT_EQ(heard, c.heard) << c.what;
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, ItShowsThePictureOfItsState) {
    struct Case {
        const char* pressed;
        const char* disabled;
        const char* shownPressed;
        const char* shownDisabled;
    };
    // The second case gives no names for the other two states, and the normal picture stands in
    // for both.
    const Case cases[] = {
        {"pressed.png", "disabled.png", "pressed.png", "disabled.png"},
        {"", "", "normal.png", "normal.png"},
    };
    for (const Case& c : cases) {
        Button* button = makeButton("normal.png", c.pressed, c.disabled);
        EXPECT_EQ(button->getPictureName(), "normal.png");
        game().touchDown(300, 200);
        EXPECT_TRUE(button->isHighlighted());
        EXPECT_EQ(button->getPictureName(), c.shownPressed);
        game().touchMove(400, 200);  // off it: not highlighted while the finger is away
        EXPECT_EQ(button->getPictureName(), "normal.png");
        game().touchUp(400, 200);
        // Not bright is enough to show the disabled picture, though the button is still enabled.
        button->setBright(false);
        EXPECT_EQ(button->getPictureName(), c.shownDisabled);
        // Bright again, so that the picture checked next can come only from disabling the button.
        button->setBright(true);
        button->setEnabled(false);
        EXPECT_EQ(button->getPictureName(), c.shownDisabled);
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, HitTestingUsesTheBoxInWorldSpace) {
    // The button sits at the origin of a scaled parent, so a test that ignored the parent's
    // position or scale would miss. The point x 362 is (362 - 300) / 2 = 31 in the parent's space,
    // within the half width of 32, while 368 gives 34 and is outside.
    Node* parent = Node::create();
    parent->setPosition(Vec2(300, 200));
    parent->setScale(2);
    scene->addChild(parent, 1);
    Button* button = Button::create("normal.png");  // 64 x 64, anchored at its middle
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    parent->addChild(button);
    struct Case {
        float x, y;
        bool hit;
    };
    // At scale 2 the box spans x 236 to 364 and y 136 to 264.
    for (Case c : {Case{300, 200, true}, Case{362, 262, true}, Case{238, 138, true}, Case{368, 200, false},
                   Case{300, 132, false}}) {
        EXPECT_EQ(button->hitTest(Vec2(c.x, c.y)), c.hit) << c.x << ", " << c.y;
        // The count runs on over all the points, so each one is judged by the difference its own
        // tap makes.
        int before = clicks;
        game().tap(c.x, c.y);
        EXPECT_EQ(clicks - before, c.hit ? 1 : 0) << c.x << ", " << c.y;
    }
}

// (x, y) in node space, y up.
Color4B pixelAt(SDL_Surface* image, int x, int y) {
    // SDL stores the top row first, so y is turned over: in an image 100 high, y 0 is row 99.
    // Neither x nor y is checked, so both have to lie inside the image.
    int row = image->h - 1 - y;
    Uint32 value = 0;
    // Copies only as many bytes as a pixel has, since a 3-byte pixel cannot be read as a whole
    // Uint32.
    SDL_memcpy(&value,
               static_cast<uint8_t*>(image->pixels) + row * image->pitch + x * image->format->BytesPerPixel,
               image->format->BytesPerPixel);
    Color4B c;
    SDL_GetRGBA(value, image->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(ButtonTest, ThePressedActionZoomsThePictureWhileTheFingerIsOnIt) {
    std::string shot = data.file("shot.png");
    // Takes a new screenshot on each call, so the answer shows the button as it is at that moment.
    auto redAt = [&](int x, int y) {
        EXPECT_TRUE(game().screenshot(shot));
        SDL_Surface* image = IMG_Load(shot.c_str());
        EXPECT_NE(image, nullptr);
        // EXPECT_NE lets the test go on, and gtest's ASSERT macros cannot be used in a function
        // that returns a value, so the null image has to be turned away here.
        if (!image) return false;
        bool red = pixelAt(image, x, y) == Color4B(255, 0, 0, 255);
        SDL_FreeSurface(image);
        return red;
    };
    for (bool zoom : {true, false}) {
        Button* button = makeButton("red.png", "", "");
        button->setPressedActionEnabled(zoom);
        // The 40-point picture spans x 280 to 320; zoomed by 10 % it reaches 322.
        EXPECT_TRUE(redAt(319, 200));
        EXPECT_FALSE(redAt(321, 200));
        game().touchDown(300, 200);
        // Half of 40 is 20, and 20 x 1.1 is 22, so x 321 is covered only while zoomed. The check
        // at 323 shows that the picture grows no further.
        EXPECT_EQ(redAt(321, 200), zoom) << zoom;
        EXPECT_FALSE(redAt(323, 200));
        game().touchUp(300, 200);
        // Letting go brings back the normal size.
        EXPECT_FALSE(redAt(321, 200));
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, TheTitleIsALabelAtTheCentreAndRefusesAFontSizeOutOfRange) {
    Button* button = makeButton();
    // The label is made only when a title is first set, so a plain button has no child.
    EXPECT_EQ(button->getChildrenCount(), 0u);
    button->setTitleText("Play");
    ASSERT_EQ(button->getChildrenCount(), 1u);
    auto* title = dynamic_cast<Label*>(button->getChildren()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Play");
    EXPECT_EQ(button->getTitleText(), "Play");
    // The position is in the button's own space, where the middle of a 64 x 64 box is (32, 32).
    EXPECT_EQ(title->getPosition(), Vec2(32, 32));
    float small = title->getContentSize().height;

    button->setTitleColor(Color3B{158, 48, 40});
    button->setTitleFontSize(30);
    // Changing colour and size must not leave a second label behind.
    ASSERT_EQ(button->getChildrenCount(), 1u);
    // Looked up again, so the test does not depend on the same Label object surviving the change.
    title = dynamic_cast<Label*>(button->getChildren()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->getContentSize().height, small);
    EXPECT_EQ(title->getTextColor(), (Color4B{158, 48, 40, 255}));
    EXPECT_EQ(title->getString(), "Play");

    float large = title->getContentSize().height;
    // NAN needs its own case because every ordered comparison with it is false, so a check such as
    // size <= 0 would let it through.
    for (float bad : {0.0f, -4.0f, 5000.0f, NAN}) {
        Log::clear();
        button->setTitleFontSize(bad);
        // Each refused size logs exactly one line, counted from the clear above.
        EXPECT_EQ(Log::lines().size(), 1u) << bad;
    }
    title = dynamic_cast<Label*>(button->getChildren()[0]);
    // Compared exactly, since a refused size must leave the label as it was.
    EXPECT_EQ(title->getContentSize().height, large);
}

TEST_F(ButtonTest, ACallbackMayRemoveTheButtonOrReplaceItself) {
    Button* button = makeButton();
    int clicks = 0;
    // Takes the place of the recording listener from makeButton, so the list holds "first" instead
    // of the stage names. It replaces itself while it is being called for the end of the touch,
    // and since no further stage follows, "second" is never heard.
    button->addTouchEventListener([&, button](Ref*, Type type) {
        heard.push_back("first");
        if (type == Type::ENDED)
            button->addTouchEventListener([&](Ref*, Type) { heard.push_back("second"); });
    });
    // Replaces the click listener in the same way, so "click" is not in the list either.
    button->addClickEventListener([&, button](Ref* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
        button->removeFromParent();  // the close button of a popup does this
    });
    game().tap(300, 200);
    // One more frame after the removal, so that anything still holding on to the button would show
    // up.
    game().step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the layer below only
}

}  // namespace
