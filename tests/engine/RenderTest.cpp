#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/Renderer.h"
#include "engine/render/StandInArt.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// Builds a picture by calling the function for each pixel, with y counted downwards. The caller
// owns the surface, and must free it or pass it to a texture.
SDL_Surface* makePicture(int w, int h, const std::function<Color4B(int, int)>& pixel) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = pixel(x, y);
            // Rows are pitch bytes apart, which may be more than four times the width. In the
            // RGBA32 format the bytes in memory are red, green, blue, alpha on any machine, so
            // they can be set one by one.
            auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return surface;
}

// (x, y) in the surface's rows, y-down.
Color4B pixelAt(SDL_Surface* surface, int x, int y) {
    // Zeroed first, as a format with fewer than four bytes per pixel fills just part of it.
    Uint32 value = 0;
    SDL_memcpy(
        &value,
        static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
        surface->format->BytesPerPixel);
    Color4B c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Compares channel by channel, so a failure tells which one is off. A tolerance of 0 demands an
// exact match; blended or turned pixels get a little room for rounding.
void expectNear(Color4B actual, Color4B expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << where;
}

// Counts lines and not occurrences: a line that holds the text twice adds one.
int linesMentioning(const std::string& text) {
    int n = 0;
    for (const std::string& line : Log::lines())
        n += line.find(text) != std::string::npos;
    return n;
}

// The stream closes at the end of the statement, so the file can be read right after the call.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives an empty vector when encoding fails, so a test that cuts the bytes apart has to check the
// length first.
std::vector<char> pngBytes(int w, int h) {
    SDL_Surface* picture = makePicture(w, h, [](int, int) { return Color4B(10, 200, 30, 255); });
    auto bytes = encodeImage(picture, ImageFormat::PNG);
    SDL_FreeSurface(picture);
    return bytes.value_or(std::vector<char>());
}

// The Director's services pointed at a fresh asset folder and data folder.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto files = std::make_unique<FileUtils>();
        files->setSearchPaths({assets.path()});
        // Kept apart from the asset folder, since the cache treats names in the writable folder
        // differently when it clears out unused textures.
        files->setWritablePath(data.path());
        Director::getInstance()->setFileUtils(std::move(files));
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The Director's own cache outlives a test, and would otherwise give the next one a
        // texture from a folder that is gone.
        Director::getInstance()->getTextureCache()->removeAllTextures();
        Director::getInstance()->setFileUtils(nullptr);
        Log::setEchoToStderr(true);
    }

    TempDir assets;
    TempDir data;
};

}  // namespace

TEST_F(RenderTest, StandInSizesComeFromTheTableElse64By64AndUnmatchedNamesAreCounted) {
    // Four rows are malformed on purpose: a height of zero, a line without tabs, an unknown kind
    // and a fill that is no hex colour. The Map row ends in a carriage return and must still be
    // read.
    writeFile(assets.file("stand-ins.tsv"),
              "# picture\twidth\theight\tkind\tfill\n"
              "Map/Level.png\t300\t120\tpanel\t#3d6fa8\t-\tLevel\r\n"
              "\n"
              "btn_zero.png\t40\t0\tbutton\t#ffffff\n"
              "no tabs here\n"
              "bad_kind.png\t40\t40\tblob\t#ffffff\n"
              "bad_fill.png\t40\t40\ticon\tred\n"
              "customer_%d.png\t81\t143\tcharacter\t#d08a3a\n"
              "customer_7.png\t90\t150\tcharacter\t#d08a3a\n"
              "pan_%d_%d.png\t50\t30\ticon\t#888888\n");
    struct Case {
        const char* file;
        float width, height;
        bool matched;
    };
    // A %d stands for one or more digits, so customer_12 matches while customer_ and customer_1x
    // don't, and pan_2 lacks its second number. The exact customer_7 row wins over the pattern
    // although the pattern stands before it. A malformed row counts as no row.
    const Case cases[] = {{"Map/Level.png", 300, 120, true},  {"customer_1.png", 81, 143, true},
                          {"customer_12.png", 81, 143, true}, {"customer_7.png", 90, 150, true},
                          {"pan_2_3.png", 50, 30, true},      {"customer_.png", 64, 64, false},
                          {"customer_1x.png", 64, 64, false}, {"pan_2.png", 64, 64, false},
                          {"unlisted.png", 64, 64, false},    {"btn_zero.png", 64, 64, false}};
    TextureCache cache;
    for (const Case& c : cases) {
        Texture* first = cache.addImage(c.file);
        // Asking twice gives the same texture, for a placeholder as for a real picture.
        Texture* again = cache.addImage(c.file);
        ASSERT_NE(first, nullptr) << c.file;
        EXPECT_EQ(first, again) << c.file;
        EXPECT_TRUE(first->isPlaceholder()) << c.file;
        // Drawn once, here: the stand-in has its pixels.
        EXPECT_NE(first->getSurface(), nullptr) << c.file;
        EXPECT_EQ(first->getContentSize(), Size(c.width, c.height)) << c.file;
        EXPECT_EQ(first->getName(), c.file);
        EXPECT_EQ(cache.unmatchedPictures().count(c.file), c.matched ? 0u : 1u) << c.file;
    }
    // The five are customer_, customer_1x, pan_2, unlisted and btn_zero; asking for each twice
    // doesn't count it twice.
    EXPECT_EQ(cache.unmatchedCount(), 5u);
    // Dropped and asked for again, a missing name is still reported only once, an unmatched one too.
    AutoreleasePool::instance().drain();
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    // By now each name has been asked for three times, with the textures dropped in between, and
    // the log must still hold one line for it.
    for (const Case& c : cases) {
        cache.addImage(c.file);
        EXPECT_EQ(linesMentioning(std::string("missing picture ") + c.file + ","), 1) << c.file;
        EXPECT_EQ(linesMentioning(std::string("no stand-in row for ") + c.file + ","), c.matched ? 0 : 1)
            << c.file;
    }
    // The four malformed rows are reported, the comment and the blank line are not.
    EXPECT_EQ(linesMentioning("stand-ins.tsv line"), 4);
}

TEST_F(RenderTest, StandInLooksTakeTheirCaptionsNumbersAndOpacityFromTheTable) {
    // Parses rows straight from text, without a file or a cache, so the looks can be checked
    // without drawing them.
    StandInTable table;
    table.parse(
        "black_screen.png\t1024\t768\tdim\t#000000\n"
        "rays.png\t500\t500\tmarker\t#fff4a040\n"
        "alert_start_button3.png\t180\t80\tbutton\t#3f9f3f\t-\tPlay\n"
        "burger_bun_top%d_%d.png\t90\t40\ticon\t#e0a050\t\xf0\x9f\x8d\x94\n"
        "day%d.png\t92\t120\tboard\t#f2c14e\t-\tDay %d\n"
        "title.png\t600\t300\tboard\t#b8322a\t-\tRestaurant\\nGame\n"
        "quiet.png\t60\t60\ticon\t#ffffff\t-\t-\n"
        "tap_bun_indication.png\t1024\t768\thint\t#ffff0080\t-\tbun\t\xf0\x9f\x91\x86@534,61\n"
        "pointless_indication.png\t1024\t768\thint\t#ffff0080\t-\tbun\n"
        "done.png\t476\t560\tpanel\t#2e8b57\t-\tdone\t\xf0\x9f\x92\x8e@117,150 Level_won@240,420\n"
        "misplaced.png\t60\t60\ticon\t#ffffff\t-\t-\t@10,10\n");
    // A name without a row gives a default look, so a failed lookup shows as a wrong value and not
    // as a read of an empty optional.
    auto look = [&](const char* name) { return table.find(name).value_or(StandInLook{}); };
    // Six hex digits give an opaque colour. With eight, the last two are the opacity, as the 40 of
    // the next picture shows.
    EXPECT_EQ(look("black_screen.png").fill, Color4B(0, 0, 0, 255));
    EXPECT_EQ(look("black_screen.png").caption, "");
    EXPECT_EQ(look("rays.png").fill.a, 0x40);
    EXPECT_EQ(look("alert_start_button3.png").caption, "Play");
    // This row has a glyph but no caption column, so the caption is made from the file name. The
    // digits that matched the two %d are kept as numbers, in order.
    StandInLook bun = look("burger_bun_top2_3.png");
    EXPECT_EQ(bun.caption, "bun top2 3");
    EXPECT_EQ(bun.glyph, "\xf0\x9f\x8d\x94");
    EXPECT_EQ(bun.numbers, (std::vector<int>{2, 3}));
    // The matched number is also put in place of %d in the caption, so day4 reads "Day 4".
    EXPECT_EQ(look("day4.png").caption, "Day 4");
    // A hint says where its hand points; a panel's marks are glyphs and words at points of its own.
    StandInLook hint = look("tap_bun_indication.png");
    EXPECT_EQ(hint.kind, StandInKind::Hint);
    ASSERT_EQ(hint.marks.size(), 1u);
    EXPECT_EQ(hint.marks[0].at.x, 534);
    EXPECT_EQ(hint.marks[0].at.y, 61);
    // A hint without a point to show is refused as a row, so the lookup finds nothing.
    EXPECT_FALSE(table.find("pointless_indication.png"));
    StandInLook done = look("done.png");
    // Marks are separated by spaces, so a space inside a mark's text is written as an underscore:
    // Level_won becomes "Level won".
    ASSERT_EQ(done.marks.size(), 2u);
    EXPECT_EQ(done.marks[0].text, "\xf0\x9f\x92\x8e");
    EXPECT_EQ(done.marks[1].text, "Level won");
    EXPECT_EQ(done.marks[1].at.y, 420);
    // A mark with a point but no text before the @ makes the row invalid.
    EXPECT_FALSE(table.find("misplaced.png"));
    // The row holds a backslash and an n, which become a real line break in the caption. In the
    // next row a lone dash means no caption.
    EXPECT_EQ(look("title.png").caption, "Restaurant\nGame");
    EXPECT_EQ(look("quiet.png").caption, "");
    EXPECT_FALSE(table.find("day.png"));
}

// A hint marking an item by the screen's edge keeps its caption on the picture, not cut by the edge:
// the caption moves in, and none of its ink is left in the strip by the edge.
TEST_F(RenderTest, AHintsCaptionStaysWholeBesideAnItemAtTheEdge) {
    // The item lies at x 1000 of 1024, 24 pixels from the right edge, so a caption centred on it
    // would run off the picture.
    writeFile(assets.file("stand-ins.tsv"),
              "edge_indication.png\t1024\t768\thint\t#ffff0080\t-\tdonut\t\xf0\x9f\x91\x86@1000,300\n");
    TextureCache cache;
    SDL_Surface* s = cache.addImage("edge_indication.png")->getSurface();
    ASSERT_NE(s, nullptr);
    // The caption's ink is its own pale yellow; the ring is a deeper one, the hand has no blue.
    const auto caption = [&](int x, int y) {
        const Color4B c = pixelAt(s, x, y);
        return c.a > 200 && c.r > 235 && c.g > 225 && c.b > 95 && c.b < 150;
    };
    int inked = 0, atEdge = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (caption(x, y)) {
                ++inked;
                // The strip is the last 40 columns, from x 984 on.
                atEdge += x >= s->w - 40;
            }
    // Comes first because the edge check would also pass if no caption had been drawn at all.
    EXPECT_GT(inked, 30);
    EXPECT_EQ(atEdge, 0);
}

TEST_F(RenderTest, RealPictureLoadsWithItsTrueSizeAndIsShared) {
    std::filesystem::create_directories(assets.file("Map"));
    // Uneven sides expose swapped dimensions, and the half-transparent part exposes colours
    // changed by their opacity.
    SDL_Surface* picture = makePicture(
        37, 21, [](int x, int) { return x < 10 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 128); });
    ASSERT_EQ(IMG_SavePNG(picture, assets.file("Map/Level.png").c_str()), 0);
    SDL_FreeSurface(picture);

    TextureCache cache;
    Texture* texture = cache.addImage("Map/Level.png");
    ASSERT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getPixelsWide(), 37);
    EXPECT_EQ(texture->getPixelsHigh(), 21);
    // PNG keeps pixels exactly, so no tolerance is needed; the blue must stay 255 at an opacity of
    // 128.
    expectNear(pixelAt(texture->getSurface(), 2, 2), Color4B(255, 0, 0, 255), 0, "red part");
    expectNear(pixelAt(texture->getSurface(), 30, 20), Color4B(0, 0, 255, 128), 0, "blue part");
    EXPECT_EQ(cache.addImage("Map/Level.png"), texture);
    EXPECT_EQ(cache.getTextureForKey("Map/Level.png"), texture);
    // A picture that loads leaves no trace in the log.
    EXPECT_EQ(linesMentioning("Map/Level.png"), 0);

    // Removing the key makes the next request read the file again (the photo screen's newest snapshot).
    cache.removeTextureForKey("Map/Level.png");
    EXPECT_EQ(cache.getTextureForKey("Map/Level.png"), nullptr);
    EXPECT_FALSE(cache.addImage("Map/Level.png")->isPlaceholder());
}

TEST_F(RenderTest, UndecodablePictureBecomesItsPlaceholder) {
    writeFile(assets.file("stand-ins.tsv"), "broken.png\t10\t20\tbutton\t#3f9f3f\n");
    // The length of 16 is needed because the literal holds zero bytes: 8 of signature, 4 of chunk
    // length and 4 of chunk name. The file is thus recognised as PNG, and fails on what follows.
    writeFile(assets.file("broken.png"),
              std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + "not a header at all");
    TextureCache cache;
    Texture* texture = cache.addImage("broken.png");
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(10, 20));
    // One line covers the failure, and as the name has a row in the table, it isn't counted as
    // unmatched.
    EXPECT_EQ(linesMentioning("broken.png"), 1);
    EXPECT_EQ(cache.unmatchedCount(), 0u);
}

TEST_F(RenderTest, PictureBytesFromMemoryDecodeAndCorruptOnesFailCleanly) {
    std::vector<char> png = pngBytes(12, 7);
    // Guards the slices below, which would run past the end of an empty or tiny vector.
    ASSERT_GT(png.size(), 40u);
    // Half the file: a good signature and header, with the picture data broken off.
    std::vector<char> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // Just the signature and the start of the header chunk, followed by 200 bytes of filler where
    // the dimensions belong.
    std::vector<char> badBody(png.begin(), png.begin() + 16);
    badBody.insert(badBody.end(), 200, '\x5a');
    // Fixed arithmetic instead of random bytes, so a failure can be repeated.
    std::vector<char> noise(300);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>(i * 37 + 11);
    struct Case {
        const char* key;
        const std::vector<char>* bytes;
    };
    const std::vector<char> empty;
    const Case corrupt[] = {{"webPoster1.png", &empty},
                            {"webPoster2.png", &truncated},
                            {"webPoster3.png", &badBody},
                            {"webPoster4.png", &noise}};
    TextureCache cache;
    for (const Case& c : corrupt) {
        std::string error;
        // Unlike a missing asset, bad bytes from memory give no placeholder: the result is null,
        // the reason is in error, nothing is cached and one line is logged.
        Texture* texture = cache.addImageFromMemory(c.key, c.bytes->data(), c.bytes->size(), 2048, &error);
        EXPECT_EQ(texture, nullptr) << c.key;
        EXPECT_FALSE(error.empty()) << c.key;
        EXPECT_EQ(cache.getTextureForKey(c.key), nullptr) << c.key;
        EXPECT_EQ(linesMentioning(c.key), 1) << c.key;
    }
    // A null pointer is refused even with a length above zero, and the error argument may be left
    // out.
    EXPECT_EQ(cache.addImageFromMemory("null.png", nullptr, 10, 2048), nullptr);

    std::string error;
    // The same cache still takes a good picture after the failures.
    Texture* icon = cache.addImageFromMemory("icon0.png", png.data(), png.size(), 2048, &error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_EQ(icon->getPixelsWide(), 12);
    EXPECT_EQ(icon->getPixelsHigh(), 7);
    EXPECT_EQ(cache.getTextureForKey("icon0.png"), icon);
}

// The 35 bytes that say 32 x 32 on their screen and hold a 30,000 x 30,000 frame: read, never decoded
// (decoded, they would cost gigabytes).
TEST_F(RenderTest, AGifFrameOutsideItsScreenIsFoundInItsHeader) {
    // GIF numbers have the low byte first: 20 00 is 32 for the screen, and 30 75 is 0x7530 = 30000
    // for the frame after the comma. The explicit length keeps the zero bytes.
    const std::string gif(
        "GIF89a\x20\x00\x20\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
        ",\x00\x00\x00\x00\x30\x75\x30\x75\x00\x02\x02\x4c\x01\x00;",
        35);
    const auto* bytes = reinterpret_cast<const unsigned char*>(gif.data());
    std::optional<PictureSize> size = ReadPictureSize(bytes, gif.size());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 32);
    EXPECT_EQ(size->height, 32);
    // The screen size is reported as it stands, and a frame that doesn't fit in it comes
    // separately, so a caller has to look at both.
    ASSERT_TRUE(size->strayFrame);
    EXPECT_EQ(size->strayFrame->width, 30000);
    EXPECT_EQ(size->strayFrame->height, 30000);
    // The frame's descriptor starts at byte 19 and takes ten bytes, so 27 bytes end in the middle
    // of its height. The screen size must still be found, as the result is used here unchecked.
    EXPECT_FALSE(ReadPictureSize(bytes, 27)->strayFrame) << "a descriptor cut short is no frame";
}

TEST_F(RenderTest, RemoveUnusedTexturesKeepsThoseInUseAndTheStandInsOfAssetNames) {
    for (const char* file : {"held.png", "dropped.png"}) {
        const std::vector<char> png = pngBytes(4, 4);
        writeFile(assets.file(file), std::string(png.begin(), png.end()));
    }
    TextureCache cache;
    // This reference is what counts as being in use; the other textures have none outside the
    // cache and the pool.
    RefPtr<Texture> held = cache.addImage("held.png");
    cache.addImage("dropped.png");
    Texture* standIn = cache.addImage("absent.png");
    cache.addImage(data.file("absent.png"));
    // The pool's own references would otherwise make the textures look as if they were in use.
    AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("held.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("absent.png"), standIn);
    EXPECT_EQ(cache.getTextureForKey(data.file("absent.png")), nullptr) << "the writable folder may get it";
}

TEST_F(RenderTest, TextureAndRendererOutliveEachOtherInEitherOrder) {
    // Returns an owning reference, so the texture survives the draining of the pool.
    auto makeTexture = [] {
        RefPtr<Texture> t =
            Texture::createWithSurface("t.png", makePicture(8, 8, [](int, int) { return Color4B::WHITE; }));
        return t;
    };
    RefPtr<Texture> first = makeTexture(), second = makeTexture();
    // From here on the two references are the sole owners, so setting one to null really destroys
    // its texture.
    AutoreleasePool::instance().drain();
    {
        std::unique_ptr<Renderer> a(Renderer::createSoftware(Size(32, 32)));
        std::unique_ptr<Renderer> b(Renderer::createSoftware(Size(32, 32)));
        // Both renderers draw both textures, so each has its own copy of each when the first
        // texture goes.
        for (Renderer* r : {a.get(), b.get()}) {
            r->beginFrame();
            r->drawTexture(first.get(), Rect(0, 0, 8, 8), AffineTransform::IDENTITY, Size(8, 8),
                           Color4B::WHITE);
            r->drawTexture(second.get(), Rect(0, 0, 8, 8), AffineTransform::IDENTITY, Size(8, 8),
                           Color4B::WHITE);
            r->endFrame();
        }
        // The texture dies first: both renderers drop their copies of it.
        first = nullptr;
        // Drawing again shows that the renderer still works after one of its textures has died.
        a->beginFrame();
        a->drawTexture(second.get(), Rect(0, 0, 8, 8), AffineTransform::IDENTITY, Size(8, 8), Color4B::WHITE);
        a->endFrame();
    }
    // The renderers died first: the texture forgets them.
    EXPECT_EQ(second->getReferenceCount(), 1u);
    // Destroys the texture after both renderers are gone; it must not reach back to them.
    second = nullptr;
}

TEST_F(RenderTest, QuadsLandWhereNodeSpaceSaysWithTintAndBlending) {
    std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Size(100, 80)));
    ASSERT_NE(renderer, nullptr);
    // Top half red, bottom half green in the picture's own rows.
    RefPtr<Texture> picture =
        Texture::createWithSurface("p.png", makePicture(4, 4, [](int, int y) {
                                       return y < 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
                                   }));
    RefPtr<Texture> white =
        Texture::createWithSurface("w.png", makePicture(4, 4, [](int, int) { return Color4B::WHITE; }));

    renderer->beginFrame(Color4B::BLACK);
    // Bottom-left 40 x 40 of node space.
    renderer->drawTexture(picture.get(), Rect(0, 0, 4, 4), AffineTransform::IDENTITY, Size(40, 40),
                          Color4B::WHITE);
    // Top-right 40 x 40, tinted blue at half opacity.
    AffineTransform topRight{1, 0, 0, 1, 60, 40};
    // The quad covers x 60..100 and y 40..80 in node space, which is rows 0..40 of the surface.
    // White multiplied by the tint gives blue, and 128 of 255 over black leaves about 128.
    renderer->drawTexture(white.get(), Rect(0, 0, 4, 4), topRight, Size(40, 40), Color4B(0, 0, 255, 128));
    // Rotated a quarter turn clockwise about its own corner: node (0, 0)-(20, 10) becomes x 50..60, y 30..50.
    AffineTransform quarter{0, -1, 1, 0, 50, 50};
    // The far corner (20, 10) goes to x = 10 + 50 = 60 and y = -20 + 50 = 30. In surface rows the
    // solid spans 80 - 50 = 30 to 50.
    renderer->drawSolid(quarter, Size(20, 10), Color4B(255, 255, 0, 255));
    renderer->endFrame();

    SDL_Surface* s = renderer->softwareSurface();
    struct Probe {
        int x, y;  // surface rows, y-down
        Color4B expected;
        const char* what;
    };
    // A probe's row is 80 minus its height in node space: row 50 is height 30, in the upper half
    // of the first quad and so red, while row 75 is height 5 and green. Row 25 is height 55, just
    // above the turned solid.
    const Probe probes[] = {
        {20, 50, Color4B(255, 0, 0, 255), "picture top (red) above its bottom"},
        {20, 75, Color4B(0, 255, 0, 255), "picture bottom (green) at the bottom of the view"},
        {80, 20, Color4B(0, 0, 128, 255), "half-transparent blue over black"},
        {55, 35, Color4B(255, 255, 0, 255), "rotated solid"},
        {55, 25, Color4B(0, 0, 0, 255), "above the rotated solid"},
        {70, 70, Color4B(0, 0, 0, 255), "nothing drawn"},
    };
    for (const Probe& p : probes)
        expectNear(pixelAt(s, p.x, p.y), p.expected, 2, p.what);
    EXPECT_EQ(renderer->quadsDrawn(), 3u);
}

TEST_F(RenderTest, QuadsOutsideTheViewAreNotDrawn) {
    std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Size(100, 80)));
    // Each lies beyond one edge, or two for the last. Three of them touch an edge exactly, such as
    // the quad that starts at x 100 of 100, and touching without overlap counts as outside.
    const AffineTransform outside[] = {{1, 0, 0, 1, -50, 10},
                                       {1, 0, 0, 1, 100, 10},
                                       {1, 0, 0, 1, 10, 80},
                                       {1, 0, 0, 1, 10, -40},
                                       {2, 0, 0, 2, 300, 300}};
    renderer->beginFrame();
    for (const AffineTransform& t : outside)
        renderer->drawSolid(t, Size(40, 40), Color4B::WHITE);
    // Covers -30..10 on both axes, so a 10 x 10 corner is in view and it must be drawn.
    renderer->drawSolid(AffineTransform{1, 0, 0, 1, -30, -30}, Size(40, 40),
                        Color4B::WHITE);  // a corner shows
    renderer->endFrame();
    EXPECT_EQ(renderer->quadsDrawn(), 1u);
}

TEST_F(RenderTest, PlaceholderDrawsAnOutlinedBoxWithItsName) {
    std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Size(200, 100)));
    // The box spans x 20..180 and y 20..80. The target is 100 high, so the rows are also 20..80
    // and no flip is needed in the probes.
    AffineTransform at{1, 0, 0, 1, 20, 20};
    renderer->beginFrame(Color4B::BLACK);
    renderer->drawPlaceholder("Map/Level.png", at, Size(160, 60), Color4B::WHITE);
    renderer->endFrame();
    SDL_Surface* s = renderer->softwareSurface();
    // Outline at the box's left edge; inside, a dim semi-transparent fill; outside, the clear colour.
    Color4B edge = pixelAt(s, 20, 50), fill = pixelAt(s, 25, 50), outside = pixelAt(s, 10, 50);
    EXPECT_GT(edge.r, 200);
    // Between the two limits: brighter than the clear colour, yet dim enough for the outline and
    // the name to stand out.
    EXPECT_GT(fill.r, 40);
    EXPECT_LT(fill.r, 150);
    EXPECT_EQ(outside.r, 0);
    // The name's glyphs: some bright pixels in the box's middle row band.
    int bright = 0;
    // This band lies inside the box, away from the outline, so bright pixels here can come only
    // from the letters.
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 160; ++x)
            bright += pixelAt(s, x, y).r > 200;
    EXPECT_GT(bright, 20);
}

TEST_F(RenderTest, ScreenshotOfASmallSceneHasTheExpectedColours) {
    Scene* scene = Scene::create();
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 512, 768);
    scene->addChild(red);
    Sprite* square = Sprite::createWithTexture(Texture::createWithSurface(
        "blue.png", makePicture(50, 50, [](int, int) { return Color4B(0, 0, 255, 255); })));
    square->setPosition(800, 600);  // anchor in the middle: covers x 775..825, y 575..625 (y-up)
    scene->addChild(square);
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 128));  // the whole view, half dark
    // Hidden for the first drawing, so the colours below can be checked without tolerance; it also
    // shows that invisible nodes are skipped.
    dim->setVisible(false);
    scene->addChild(dim);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(1.0f / 60);

    // The target takes the Director's visible size, so one unit of the scene is one pixel.
    std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Director::getInstance()->getVisibleSize()));
    renderer->beginFrame(Color4B::BLACK);
    Director::getInstance()->drawScene(*renderer);
    renderer->endFrame();
    SDL_Surface* shot = renderer->softwareSurface();
    ASSERT_EQ(shot->w, 1024);
    ASSERT_EQ(shot->h, 768);
    expectNear(pixelAt(shot, 100, 400), Color4B(255, 0, 0, 255), 0, "left half red");
    expectNear(pixelAt(shot, 511, 10), Color4B(255, 0, 0, 255), 0, "red up to the middle");
    expectNear(pixelAt(shot, 513, 400), Color4B(0, 0, 0, 255), 0, "right half clear");
    // Heights are flipped for the surface: 600 becomes row 168. The sprite ends at height 625, so
    // 640 is just above it.
    expectNear(pixelAt(shot, 800, 768 - 600), Color4B(0, 0, 255, 255), 0, "sprite centre");
    expectNear(pixelAt(shot, 800, 768 - 640), Color4B(0, 0, 0, 255), 0, "above the sprite");

    // The screenshot saved as PNG reads back the same.
    std::string file = data.file("shot.png");
    // Goes through a real file, so encoding and writing are tested together.
    ASSERT_TRUE(saveImage(shot, file, ImageFormat::PNG));
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr);
    expectNear(pixelAt(back, 100, 400), Color4B(255, 0, 0, 255), 0, "saved red");
    SDL_FreeSurface(back);

    dim->setVisible(true);
    renderer->beginFrame(Color4B::BLACK);
    Director::getInstance()->drawScene(*renderer);
    renderer->endFrame();
    // The surface is the renderer's own, so the earlier pointer shows the new frame. Black at 128
    // of 255 over red leaves 255 x 127 / 255 = 127.
    expectNear(pixelAt(shot, 100, 400), Color4B(127, 0, 0, 255), 3, "red under the half-dark layer");
}

TEST_F(RenderTest, ASpriteSpunByWholeTurnsDrawsAsIfNeverTurned) {
    // A full-frame picture: drawn a hair off upright it would be a slanted quad over the whole target.
    RefPtr<Texture> picture = Texture::createWithSurface(
        "frame.png", makePicture(1024, 768, [](int x, int y) { return Color4B(x % 251, y % 241, 90, 255); }));
    struct Probe {
        int x, y;
    };
    // The four corners move furthest under a slight turn; the two inner points catch a shift of
    // the picture.
    const Probe probes[] = {{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {300, 200}, {777, 555}};
    // Uses a new renderer and a new sprite for each angle, so nothing is left over from the
    // drawing before.
    auto draw = [&](float rotation) {
        std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Size(1024, 768)));
        RefPtr<Sprite> sprite = Sprite::createWithTexture(picture.get());
        sprite->setPosition(Vec2(512, 384));
        sprite->setRotation(rotation);
        renderer->beginFrame(Color4B::BLACK);
        sprite->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
        renderer->endFrame();
        std::vector<Color4B> seen;
        for (const Probe& p : probes)
            seen.push_back(pixelAt(renderer->softwareSurface(), p.x, p.y));
        return seen;
    };
    const std::vector<Color4B> upright = draw(0);
    for (float turns : {360.0f, -360.0f, 720.0f}) {
        const std::vector<Color4B> spun = draw(turns);
        // Exact equality is asked for: the picture's colours change from pixel to pixel, so a
        // shift by a single pixel would show.
        for (size_t i = 0; i < spun.size(); ++i)
            expectNear(spun[i], upright[i], 0, std::to_string(turns) + " at probe " + std::to_string(i));
    }
    // half a turn: the picture stands on its head, the corners swapped
    const std::vector<Color4B> flipped = draw(180);
    // Probe 0 is the top left corner and probe 3 the bottom right one.
    expectNear(flipped[0], upright[3], 0, "top left shows the bottom right");

    RefPtr<Sprite> sprite = Sprite::createWithTexture(picture.get());
    sprite->setRotation(90);
    const AffineTransform quarter = sprite->getNodeToParentTransform();
    // A cosine of 90 degrees worked out from rounded radians is close to zero but not zero, so the
    // exact 0 and -1 require quarter turns to be handled without that error.
    EXPECT_EQ(quarter.a, 0);
    EXPECT_EQ(quarter.b, -1);
}

TEST_F(RenderTest, ASlantedPictureOverTheWholeTargetIsDrawnInPieces) {
    // Filled triangle by triangle, a quad this size once read outside its texture; in pieces it
    // lands as one picture.
    RefPtr<Texture> picture =
        Texture::createWithSurface("quarters.png", makePicture(1024, 768, [](int x, int y) {
                                       // Four plain quarters, so the colour at a probe tells which
                                       // part of the picture landed there.
                                       if (y < 384)
                                           return x < 512 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
                                       return x < 512 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255);
                                   }));
    // A plain slant, one just short of a whole turn, and one the other way round.
    for (float rotation : {10.0f, 359.9f, -30.0f}) {
        std::unique_ptr<Renderer> renderer(Renderer::createSoftware(Size(1024, 768)));
        RefPtr<Sprite> sprite = Sprite::createWithTexture(picture.get());
        sprite->setPosition(Vec2(512, 384));
        sprite->setScale(1.1f);
        sprite->setRotation(rotation);
        renderer->beginFrame(Color4B::BLACK);
        sprite->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
        renderer->endFrame();
        SDL_Surface* s = renderer->softwareSurface();
        const std::string turn = std::to_string(rotation);
        // The probes lie 150 across and 100 up or down from the centre (512, 384), about 34
        // degrees off the horizontal. A turn of up to 30 degrees therefore leaves each in its own
        // quarter, clear of the borders between the colours.
        expectNear(pixelAt(s, 362, 284), Color4B(255, 0, 0, 255), 2, turn + ": top left");
        expectNear(pixelAt(s, 662, 284), Color4B(0, 255, 0, 255), 2, turn + ": top right");
        expectNear(pixelAt(s, 362, 484), Color4B(0, 0, 255, 255), 2, turn + ": bottom left");
        expectNear(pixelAt(s, 662, 484), Color4B(255, 255, 255, 255), 2, turn + ": bottom right");
    }
}

// A word too wide for its box at the smallest caption size is set smaller, whole on one line, rather
// than broken into "custome" over "r".
TEST_F(RenderTest, ACaptionKeepsItsWordsWhole) {
    // Draws a look filled in by hand, so neither a table nor a cache has a part in the result.
    StandInArt art;
    StandInLook look;
    look.size = Size(70, 40);
    look.kind = StandInKind::Icon;
    // A dark fill, so that the white of the letters is the only thing above the limit of 200.
    look.fill = Color4B(40, 40, 40, 255);
    look.caption = "customer";
    look.titled = true;
    SDL_Surface* s = art.draw(look);
    ASSERT_NE(s, nullptr);
    // Bands of rows that hold the caption's white ink: one line of text is one band.
    int bands = 0;
    bool inked = false;
    for (int y = 0; y < s->h; ++y) {
        bool row = false;
        // Stops at the first white pixel, as one is enough to mark the row.
        for (int x = 0; x < s->w && !row; ++x) {
            const uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            row = p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
        // A band is counted where an inked row follows an empty one, so rows 0 1 1 0 1 make two.
        // The word has no dotted letter, so a single line of it is one unbroken band.
        bands += row && !inked;
        inked = row;
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(bands, 1);
}
