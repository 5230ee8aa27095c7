/*
 * Checks the progress bar by drawing it with the software renderer and looking at which pixels are
 * lit. A bar is built around a sprite that fills a small square target, given its type, midpoint,
 * rate, direction and percentage, then drawn on black. One helper samples the four quarters, for
 * direction and order, and another counts lit pixels, for the amount uncovered. The remaining
 * tests cover percentages out of range and a bar without a sprite.
 */
#include "engine/scene/ProgressBar.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Side of both picture and target. A quarter of it is 10, so the probes sit at 10 and 30, in the
// middle of each quarter.
constexpr int kSide = 40;

// Reads one pixel of a surface with four bytes per pixel. Red above 20 counts as lit, low enough
// for a placeholder's dim fill while the black background stays unlit.
bool litAt(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    SDL_memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return r > 20;
}

// Draws the bar alone on black. The surface belongs to the renderer, so the renderer is handed
// back through the reference; were it local, the returned pointer would dangle.
SDL_Surface* drawn(ProgressBar* bar, std::unique_ptr<Renderer>& renderer) {
    renderer.reset(Renderer::createSoftware(Size(kSide, kSide)));
    renderer->beginFrame(Color4B::BLACK);
    bar->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    renderer->endFrame();
    return renderer->softwareSurface();
}

// Which quarters of the bar are lit, as "TL TR BL BR" flags, probed near each quarter's centre.
std::string litQuarters(ProgressBar* bar) {
    std::unique_ptr<Renderer> renderer;
    SDL_Surface* s = drawn(bar, renderer);
    std::string lit;
    const int q = kSide / 4;
    // Surface rows run downwards, so the small y comes first and the flags read top left, top
    // right, bottom left, bottom right.
    for (auto [x, y] : {std::pair{q, q}, {3 * q, q}, {q, 3 * q}, {3 * q, 3 * q}})
        lit += litAt(s, x, y) ? '1' : '0';
    return lit;
}

// Counts the lit pixels of the whole target, at most 40 x 40 = 1600.
int litPixels(ProgressBar* bar) {
    std::unique_ptr<Renderer> renderer;
    SDL_Surface* s = drawn(bar, renderer);
    int lit = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            lit += litAt(s, x, y);
    return lit;
}

class ProgressBarTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }

    // Makes a bar around either a placeholder or a solid white picture. White matters for the real
    // one, as an unlit pixel then means covered and not merely dark.
    ProgressBar* makeBar(const std::string& picture, bool placeholder = false) {
        Texture* texture = placeholder ? Texture::createPlaceholder(picture, Size(kSide, kSide)) : [&] {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
            // The surface goes to the texture and isn't freed here.
            return Texture::createWithSurface(picture, s);
        }();
        ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(texture));
        // Centred, the picture covers the target exactly, so quarters of the target are quarters
        // of the picture.
        bar->setPosition(kSide / 2.0f, kSide / 2.0f);
        return bar;
    }
};

}  // namespace

TEST_F(ProgressBarTest, RadialAndBarUncoverThePictureByPercentage) {
    struct Case {
        ProgressBar::Type type;
        Vec2 midpoint, rate;
        bool reverse;
        float percentage;
        const char* lit;  // top-left, top-right, bottom-left, bottom-right
    };
    // The midpoint is where a bar grows from, in fractions of the picture with y upwards; the rate
    // names the axis along which it changes.
    const Vec2 middle(0.5f, 0.5f), fromLeft(0, 1), fromBottom(1, 0), horizontal(1, 0), vertical(0, 1);
    // A radial bar starts at the top and runs clockwise: 25 lights the top right, 50 adds the
    // bottom right and 75 the bottom left. Reversed, 25 lights the top left. A bar growing from
    // the left shows its left half at 50, and reversed its right half.
    const Case cases[] = {
        {ProgressBar::Type::Radial, middle, {1, 1}, false, 0, "0000"},
        {ProgressBar::Type::Radial, middle, {1, 1}, false, 25, "0100"},
        {ProgressBar::Type::Radial, middle, {1, 1}, false, 50, "0101"},
        {ProgressBar::Type::Radial, middle, {1, 1}, false, 75, "0111"},
        {ProgressBar::Type::Radial, middle, {1, 1}, false, 100, "1111"},
        {ProgressBar::Type::Radial, middle, {1, 1}, true, 25, "1000"},
        {ProgressBar::Type::Bar, fromLeft, horizontal, false, 0, "0000"},
        {ProgressBar::Type::Bar, fromLeft, horizontal, false, 50, "1010"},
        {ProgressBar::Type::Bar, fromLeft, horizontal, false, 100, "1111"},
        {ProgressBar::Type::Bar, fromLeft, horizontal, true, 50, "0101"},
        {ProgressBar::Type::Bar, fromBottom, vertical, false, 50, "0011"},
        {ProgressBar::Type::Bar, fromBottom, vertical, false, 100, "1111"},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = makeBar("timer1_2.png");
        bar->setType(c.type);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(litQuarters(bar), c.lit) << (c.type == ProgressBar::Type::Bar ? "bar " : "radial ")
                                           << c.percentage << (c.reverse ? " reversed" : "");
    }
}

TEST_F(ProgressBarTest, PlaceholderPicturesDrawAtEveryPercentage) {
    for (auto type : {ProgressBar::Type::Radial, ProgressBar::Type::Bar})
        for (float percentage : {0.0f, 50.0f, 100.0f}) {
            ProgressBar* bar = makeBar("customer_food_progress1.png", true);
            bar->setType(type);
            // The patience bar's settings for the bar kind, the cook timer's for the radial one.
            bool isBar = type == ProgressBar::Type::Bar;
            bar->setMidpoint(isBar ? Vec2(1, 0) : Vec2(0.5f, 0.5f));
            bar->setBarChangeRate(isBar ? Vec2(0, 1) : Vec2(1, 1));
            bar->setPercentage(percentage);
            // The count may fall a fifth short of the exact share: 50 percent of 1600 is 800 and
            // more than 640 suffices, while 100 percent needs more than 1280.
            int lit = litPixels(bar);
            if (percentage == 0)
                EXPECT_EQ(lit, 0);
            else
                EXPECT_GT(lit, kSide * kSide * percentage / 100 * 0.8f)
                    << static_cast<int>(type) << " " << percentage;
        }
    // The bar answers for its sprite: name and size are those of the placeholder inside it.
    ProgressBar* bar = makeBar("customer_food_progress1.png", true);
    EXPECT_EQ(bar->getPictureName(), "customer_food_progress1.png");
    EXPECT_EQ(bar->getContentSize(), Size(kSide, kSide));
    EXPECT_STREQ(bar->getClassName(), "ProgressBar");
}

TEST_F(ProgressBarTest, PercentageStaysBetween0And100) {
    struct Case {
        float given, kept;
    };
    ProgressBar* bar = makeBar("timer1_2.png");
    // Values beyond the ends are brought to the nearer end, infinity included. NAN has no nearer
    // end, as comparisons with it are false, and is expected to read as 0.
    for (const Case& c : {Case{40, 40}, Case{150, 100}, Case{-5, 0}, Case{NAN, 0}, Case{INFINITY, 100}}) {
        bar->setPercentage(c.given);
        EXPECT_EQ(bar->getPercentage(), c.kept) << c.given;
    }
}

// A null sprite still gives a usable node: setting a percentage and drawing work, nothing is lit
// even at 100, and the picture name is empty.
TEST_F(ProgressBarTest, WithoutASpriteItIsAnEmptyNode) {
    ProgressBar* bar = ProgressBar::create(nullptr);
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(100);
    EXPECT_EQ(litQuarters(bar), "0000");
    EXPECT_EQ(bar->getPictureName(), "");
}
