/*
 * Checks the size, pixels and cost of text labels and of the font cache beneath them. Three
 * library functions are replaced by wrappers that count each call and pass it on, so a test can
 * tell reused work from repeated work. The counters are shared by the process and never reset, so
 * a test reads them first and compares against that value later. Drawing goes to a software
 * renderer or a plain surface, whose pixels are then searched for the label's colours.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

using namespace engine;

// FreeType's glyph loads, counted on their way through: SDL_ttf loads a glyph only when its own
// cache lacks it, so a count that stays put means the cache kept its glyphs.
std::atomic<int> glyphLoads{0};
// With C linkage this definition carries the library's own symbol name, so the dynamic linker
// binds SDL_ttf's calls to it ahead of FreeType's function. If FreeType were linked in statically,
// the calls would not pass through here.
extern "C" int FT_Load_Glyph(void* face, unsigned glyph, int32_t flags) {
    using Load = int (*)(void*, unsigned, int32_t);
    // RTLD_NEXT finds the next definition after this one, the library's. An ordinary lookup could
    // return this wrapper, which would then call itself without end. The static does the lookup
    // once.
    static const Load real = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
    ++glyphLoads;
    return real(face, glyph, flags);
}

// SDL_ttf's measures and renders of a line, counted the same way: the work a label does.
std::atomic<int> textMeasures{0}, textRenders{0};
// The font travels as a plain pointer: C linkage keeps parameter types out of the symbol name, and
// the wrapper only hands the pointer on.
extern "C" int TTF_SizeUTF8(void* font, const char* text, int* w, int* h) {
    using Size = int (*)(void*, const char*, int*, int*);
    static const Size real = reinterpret_cast<Size>(dlsym(RTLD_NEXT, "TTF_SizeUTF8"));
    ++textMeasures;
    return real(font, text, w, h);
}
extern "C" SDL_Surface* TTF_RenderUTF8_Blended(void* font, const char* text, SDL_Color fg) {
    using Render = SDL_Surface* (*)(void*, const char*, SDL_Color);
    static const Render real = reinterpret_cast<Render>(dlsym(RTLD_NEXT, "TTF_RenderUTF8_Blended"));
    ++textRenders;
    return real(font, text, fg);
}

namespace {

constexpr const char* kGameFont = "Arial_Rounded_MT_Bold.ttf";

int linesMentioning(const std::string& text) {
    int n = 0;
    for (const std::string& line : Log::lines())
        n += line.find(text) != std::string::npos;
    return n;
}

// The columns of the surface holding any visible pixel: [first, last].
std::pair<int, int> inkColumns(SDL_Surface* s) {
    // The start values mean that no ink was found, and a blank surface returns {width, -1}. The
    // loop expects four bytes per pixel with alpha in the last one, and the threshold of 128
    // leaves out the faint edges of the glyphs.
    int first = s->w, last = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (static_cast<uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        // linesMentioning() reads the whole log, so lines from earlier tests have to go before
        // anything is counted.
        Log::clear();
    }
    void TearDown() override {
        // Frees what the test left in the autorelease pool, so that no label lives on into the
        // next test.
        AutoreleasePool::instance().drain();
        Log::setEchoToStderr(true);
    }
};

}  // namespace

TEST_F(LabelTest, MeasuresTheSameEveryTimeAndGrowsWithTheText) {
    // Each text is wider than the one before, which the comparison with lastWidth relies on.
    const char* texts[] = {"5", "25", "LEVEL 25 - ", "LEVEL 125 - 3"};
    float lastWidth = 0;
    for (const char* text : texts) {
        Size size = Label::createWithTTF(text, kGameFont, 30)->getContentSize();
        // A fresh font cache (as in another run) gives the same numbers.
        FontCache fresh;
        TextStyle style;
        style.fontFile = kGameFont;
        style.pointSize = 30;
        // The label and a cache used directly must agree exactly; the label made after it then
        // shows that a repeated measurement does not drift.
        EXPECT_EQ(fresh.measure(text, style), size) << text;
        EXPECT_EQ(Label::createWithTTF(text, kGameFont, 30)->getContentSize(), size) << text;
        EXPECT_GT(size.width, lastWidth) << text;
        EXPECT_GT(size.height, 30 * 0.9f) << text;
        lastWidth = size.width;
    }
    EXPECT_EQ(Label::createWithTTF("", kGameFont, 30)->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, AbsentFontFallsBackWithOneLogLine) {
    // The size to expect: a label that names the fallback font itself must match one that got it
    // for want of its own.
    Size fallback = Label::createWithTTF("Coins", GAME_FALLBACK_FONT, 20)->getContentSize();
    Size missing = Label::createWithTTF("Coins", "NoSuchFont.ttf", 20)->getContentSize();
    Label::createWithTTF("Again", "NoSuchFont.ttf", 20);
    Label::createWithTTF("Bigger", "NoSuchFont.ttf", 40);
    EXPECT_EQ(missing, fallback);
    EXPECT_GT(missing.width, 0);
    // Three labels asked for the absent font, at two sizes, and still left one line, so the
    // message is given once per font and not per label or size.
    EXPECT_EQ(linesMentioning("NoSuchFont.ttf"), 1);
}

TEST_F(LabelTest, LinesWrappingAndOutlineShapeTheBox) {
    Size one = Label::createWithTTF("Burger", kGameFont, 24)->getContentSize();
    Size two = Label::createWithTTF("Burger\nSteak", kGameFont, 24)->getContentSize();
    // Two lines should be about twice as high as one; the range from 1.6 to 2.4 leaves room for
    // the font's line spacing.
    EXPECT_GT(two.height, one.height * 1.6f);
    EXPECT_LT(two.height, one.height * 2.4f);

    Label* wrapped = Label::createWithTTF("serve every customer before the patience bar runs out", kGameFont,
                                          24, Size(200, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 200);
    // The height of 0 leaves the box free to grow downwards, while the width is exactly the one
    // given. More than 2.5 line heights means the text was broken into several lines.
    EXPECT_GT(wrapped->getContentSize().height, one.height * 2.5f);
    Label* boxed = Label::createWithTTF("Rate us", kGameFont, 24, Size(300, 80), TextHAlignment::CENTER,
                                        TextVAlignment::CENTER);
    // With both dimensions given, the box has that size whatever the text needs.
    EXPECT_EQ(boxed->getContentSize(), Size(300, 80));

    Label* outlined = Label::createWithTTF("Burger", kGameFont, 24);
    outlined->enableOutline(Color4B(136, 36, 21, 255), 2);
    // An outline of 2 is added on both sides, so width and height each grow by 2 * 2 = 4.
    EXPECT_EQ(outlined->getContentSize(), Size(one.width + 4, one.height + 4));
    outlined->setString("Burger Steak");
    // The outline must also survive a change of text, with the size measured anew.
    EXPECT_GT(outlined->getContentSize().width, one.width + 4);
    EXPECT_EQ(outlined->getDescriptionText(), "Burger Steak");
    EXPECT_STREQ(outlined->getClassName(), "Label");
}

// A timer or a coin count changes every second: measuring it again must not reload its glyphs, nor
// must drawing the outlined labels of the same font and size in between.
TEST_F(LabelTest, MeasuringAgainKeepsTheGlyphs) {
    // Holds all ten digits, the colon and the space, so the later texts need no glyph that has not
    // been loaded already.
    Label* timer = Label::createWithTTF("01:59 0123456789", kGameFont, 28);
    Label* outlined = Label::createWithTTF("01:59 0123456789", kGameFont, 28);
    // SDL_ttf empties a font's glyph cache when its outline is changed. If plain and outlined text
    // shared one font object, switching between them would reload the glyphs every time, and that
    // is what this second label would bring out.
    outlined->enableOutline(Color4B(0, 98, 191, 255), 2);
    std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Size(256, 64)));
    outlined->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    // Without this, wrappers that were never called would leave the count at 0 and the comparison
    // at the end would pass for nothing.
    ASSERT_GT(glyphLoads.load(), 0) << "the count sees FreeType's loads";

    const int loaded = glyphLoads.load();
    for (const char* text : {"01:58", "01:57", "10:05", "59:59 9876543210"}) {
        timer->setString(text);
        outlined->setString(text);
        outlined->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    }
    EXPECT_EQ(glyphLoads.load(), loaded);
}

// The stage clock sets its label every second: the same text does nothing, a new one is measured
// once when its size is asked for (or it is drawn) and drawn anew once, and shows.
TEST_F(LabelTest, AChangedTextIsMeasuredAndDrawnOnceWhenNeededAndTheSameTextDoesNothing) {
    Label* clock = Label::createWithTTF("50", kGameFont, 30);
    clock->enableOutline(Color4B(158, 48, 40, 255), 2);
    std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Size(200, 80)));
    clock->setPosition(100, 40);
    // Draws one whole frame and returns the first and last column with glyph ink, a pair that
    // changes when the text does.
    auto draw = [&] {
        renderer->beginFrame(Color4B::BLACK);
        clock->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
        renderer->endFrame();
        // the columns holding the white of the glyphs
        SDL_Surface* s = renderer->softwareSurface();
        int first = s->w, last = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32 v = 0;
                // The pixel is copied out and decoded with the surface's own format, so the order
                // of its colour bytes does not matter.
                SDL_memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
                Uint8 r, g, b;
                SDL_GetRGB(v, s->format, &r, &g, &b);
                // Green alone is enough to tell them apart: the outline has 48 and the background
                // 0, while the white glyphs reach 255.
                if (g > 200) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        return std::make_pair(first, last);
    };
    const auto fifty = draw();
    ASSERT_GT(textMeasures.load(), 0) << "the counts see SDL_ttf's calls";
    ASSERT_GT(textRenders.load(), 0);

    auto measures = textMeasures.load(), renders = textRenders.load();
    clock->setString("50");
    EXPECT_EQ(draw(), fifty);
    EXPECT_EQ(textMeasures.load(), measures) << "an unchanged text is not measured";
    EXPECT_EQ(textRenders.load(), renders) << "nor drawn anew";

    const Size before = clock->getContentSize();
    // Three changes with no question in between. Only "100" may ever be measured or rendered, so
    // the counts below would show any work done for "49" or "48".
    for (const char* text : {"49", "48", "100"})
        clock->setString(text);
    EXPECT_EQ(textMeasures.load(), measures) << "setting a text measures nothing yet";
    EXPECT_EQ(clock->getString(), "100");
    EXPECT_GT(clock->getContentSize().width, before.width) << "asked for, the size follows the text";
    EXPECT_EQ(textMeasures.load(), measures + 1);
    const auto hundred = draw();
    // Still counted from before the three changes: two renders for "100" and none for the texts it
    // replaced.
    EXPECT_EQ(textRenders.load(), renders + 2) << "one new picture: the outline and the text";
    EXPECT_GT(hundred.second - hundred.first, fifty.second - fifty.first) << "the new text shows";
    measures = textMeasures.load();
    renders = textRenders.load();
    // Drawing once more with nothing changed must add neither a measure nor a render.
    draw();
    EXPECT_EQ(textMeasures.load(), measures);
    EXPECT_EQ(textRenders.load(), renders);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInItsBox) {
    FontCache fonts;
    struct Case {
        TextHAlignment align;
        int minFirst, maxLast;  // where the ink may start and end in a 300-pixel box
    };
    // The ranges are loose on purpose: each tells its alignment from the others in a box of 300
    // without depending on the font's exact widths.
    for (const Case& c : {Case{TextHAlignment::LEFT, 0, 150}, Case{TextHAlignment::CENTER, 60, 240},
                          Case{TextHAlignment::RIGHT, 150, 300}}) {
        TextStyle style;
        style.fontFile = kGameFont;
        style.pointSize = 24;
        style.dimensions = Size(300, 60);
        style.hAlign = c.align;
        SDL_Surface* s = fonts.render("Tasks", style);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 300);
        auto [first, last] = inkColumns(s);
        EXPECT_GE(first, c.minFirst) << static_cast<int>(c.align);
        EXPECT_LE(last, c.maxLast) << static_cast<int>(c.align);
        // A blank picture gives first = 300 and last = -1, which would pass both checks above;
        // this one rejects it.
        EXPECT_LT(first, last);
        // The surface returned by render() belongs to the caller, once for each round of the loop.
        SDL_FreeSurface(s);
    }
}

TEST_F(LabelTest, DrawsItsTextInItsColour) {
    Label* label = Label::createWithTTF("IIII", kGameFont, 40);
    label->setTextColor(Color4B(0, 255, 0, 255));
    Size size = label->getContentSize();
    // Half the size on both axes centres the label on a surface exactly as large as itself.
    label->setPosition(size.width / 2, size.height / 2);
    std::unique_ptr<Renderer> renderer(Renderer::createSoftware(size));
    renderer->beginFrame(Color4B::BLACK);
    label->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    renderer->endFrame();
    SDL_Surface* s = renderer->softwareSurface();
    int green = 0, other = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = 0;
            SDL_memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            green += g > 200 && r < 30 && b < 30;
            // Any pixel with noticeable red or blue counts as wrong. Softened glyph edges are only
            // a darker green, so they fall into neither count.
            other += r > 30 || b > 30;
        }
    EXPECT_GT(green, 50);
    EXPECT_EQ(other, 0);
}

TEST_F(LabelTest, AShadowIsTheTextInItsColourMovedByItsOffsetUnderTheText) {
    // Tally of one colour: the number of its pixels and its rightmost column and lowest row, with
    // -1 meaning none were found.
    struct Ink {
        int count = 0, lastX = -1, lastY = -1;  // y-down rows
    };
    struct Case {
        bool shadow;
        Size offset;
    };
    for (const Case c : {Case{false, {}}, Case{true, {4, -4}}, Case{true, {2, -2}}}) {
        SCOPED_TRACE(testing::Message() << c.shadow << " " << c.offset.width << "," << c.offset.height);
        Label* label = Label::createWithTTF("IIII", kGameFont, 40);
        const Size plain = label->getContentSize();
        if (c.shadow) label->enableShadow(Color4B(255, 0, 0, 255), c.offset, 0);
        EXPECT_EQ(label->getContentSize(), plain) << "the shadow leaves the box alone";
        // room around the label for the shadow to show
        const Size view(plain.width + 20, plain.height + 20);
        label->setPosition(view.width / 2, view.height / 2);
        std::unique_ptr<Renderer> renderer(Renderer::createSoftware(view));
        renderer->beginFrame(Color4B::BLACK);
        label->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
        renderer->endFrame();
        SDL_Surface* s = renderer->softwareSurface();
        Ink white, red;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32 v = 0;
                SDL_memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
                Uint8 r, g, b;
                SDL_GetRGB(v, s->format, &r, &g, &b);
                // Only nearly pure white or red is counted; blends along the glyph edges match
                // neither and are skipped.
                Ink* ink = r > 200 && g > 200 && b > 200 ? &white : (r > 200 && g < 30 ? &red : nullptr);
                if (!ink) continue;
                ink->count++;
                ink->lastX = std::max(ink->lastX, x);
                ink->lastY = std::max(ink->lastY, y);
            }
        EXPECT_GT(white.count, 50);
        // The case without a shadow shows that the text alone gives no red, so red in the other
        // cases has to come from the shadow.
        if (!c.shadow) {
            EXPECT_EQ(red.count, 0);
            continue;
        }
        // A lower bar than for the white, since the text lies over much of its shadow.
        EXPECT_GT(red.count, 20);
        // The shadow goes right and down, so its right and lower edges show from under the text
        // and can be compared. For the offset (4, -4) the last red column is the last white one
        // plus 4, and the last red row is the last white one minus -4, so 4 further down.
        EXPECT_EQ(red.lastX, white.lastX + static_cast<int>(c.offset.width));
        EXPECT_EQ(red.lastY, white.lastY - static_cast<int>(c.offset.height)) << "a negative y is down";
    }
}
