// A global z-order draws a node over the nodes of other parents and outside the clip of a scroll
// view around it; the headless host lists such a node last in its draw order and counts it topmost
// when a script taps by picture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/SceneDump.h"
#include "tests/support/HeadlessTest.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class GlobalZOrderTest : public testsupport::HeadlessTest {
protected:
    // The colour of the design point (x, y), y up, on a fresh screenshot.
    Color4B colourAt(float x, float y) {
        std::string file = data.file("shot.png");
        EXPECT_TRUE(game().screenshot(file));
        SDL_Surface* image = IMG_Load(file.c_str());
        EXPECT_NE(image, nullptr);
        if (!image) return {};
        Uint32 value = 0;
        const int row = image->h - 1 - static_cast<int>(y), column = static_cast<int>(x);
        SDL_memcpy(
            &value,
            static_cast<uint8_t*>(image->pixels) + row * image->pitch + column * image->format->BytesPerPixel,
            image->format->BytesPerPixel);
        Color4B c;
        SDL_GetRGBA(value, image->format, &c.r, &c.g, &c.b, &c.a);
        SDL_FreeSurface(image);
        return c;
    }

    // A square of `colour` over (100, 100)-(200, 200), in a parent of its own added at z.
    LayerColor* square(Scene* scene, Color4B colour, int z) {
        Node* parent = Node::create();
        scene->addChild(parent, z);
        LayerColor* layer = LayerColor::create(colour, 100, 100);
        layer->setPosition(100, 100);
        parent->addChild(layer);
        return layer;
    }
};

TEST_F(GlobalZOrderTest, TheHighestGlobalZIsDrawnOverEveryParentsChildrenAndEqualsKeepTheTreeOrder) {
    struct Case {
        float red, green, blue;  // global z of the squares, added red, green, blue at rising local z
        Color4B shown;
    };
    for (const Case c : {Case{0, 0, 0, kBlue}, Case{1, 0, 0, kRed}, Case{1, 1, 0, kGreen},
                         Case{2, 1, 0, kRed}, Case{1, 3, 2, kGreen}, Case{-1, 0, 0, kBlue}}) {
        SCOPED_TRACE(testing::Message() << c.red << " " << c.green << " " << c.blue);
        Scene* scene = freshScene();
        LayerColor* red = square(scene, kRed, 1);
        LayerColor* green = square(scene, kGreen, 2);
        LayerColor* blue = square(scene, kBlue, 3);
        red->setGlobalZOrder(c.red);
        green->setGlobalZOrder(c.green);
        blue->setGlobalZOrder(c.blue);
        EXPECT_EQ(colourAt(150, 150), c.shown);
        // the host's draw order ends with the square the screen shows
        const std::vector<Node*> drawn = headless::nodesDrawn(scene);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back(), c.shown == kRed ? red : c.shown == kGreen ? green : blue);
    }
}

TEST_F(GlobalZOrderTest, ALiftedNodeInAScrollViewIsDrawnOutsideItsClip) {
    for (float z : {0.0f, 1.0f}) {
        Scene* scene = freshScene();
        ScrollView* view = ScrollView::create(Size(100, 100));
        view->setPosition(100, 100);
        view->setContentSize(Size(100, 100));
        scene->addChild(view);
        // half inside the view, half above it
        LayerColor* flight = LayerColor::create(kRed, 40, 100);
        flight->setPosition(30, 50);
        view->addChild(flight);
        flight->setGlobalZOrder(z);
        EXPECT_EQ(colourAt(150, 180), kRed) << "inside the view";
        EXPECT_EQ(colourAt(150, 230), z > 0 ? kRed : Color4B::BLACK) << "above the view, global z " << z;
    }
}

TEST_F(GlobalZOrderTest, TapsByPictureCountALiftedSpriteTopmost) {
    Scene* scene = freshScene();
    Node* early = Node::create();
    scene->addChild(early, 1);
    Sprite* lifted = Sprite::create("coin.png");
    early->addChild(lifted);
    Sprite* later = Sprite::create("coin.png");
    scene->addChild(later, 2);
    EXPECT_EQ(headless::nodesShowing(scene, "coin.png").front(), later);
    lifted->setGlobalZOrder(1);
    EXPECT_EQ(headless::nodesShowing(scene, "coin.png").front(), lifted);
    EXPECT_NE(game().dump("scene").find("\"globalZ\":1"), std::string::npos);
    early->setScale(0);  // a closed card: visible, but drawn as nothing
    EXPECT_EQ(headless::nodesShowing(scene, "coin.png"), std::vector<Node*>{later});
}

}  // namespace
