/*
 * Checks sprites against two small pictures painted at run time, whose sizes and colours are
 * known, so expected sizes and pixels can be worked out by hand. The fixture saves them into a
 * temporary folder and points the Director's FileUtils at it; sprites then load them by relative
 * name through the shared texture cache. The drawing tests render one sprite into a software
 * surface and read single pixels back. The pool, the cache and the Director outlive a test, so
 * TearDown has to put them back.
 */
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// A picture whose left `split` columns are red and the rest blue.
void savePicture(const std::string& path, int w, int h, int split) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Blue fills the whole surface first (a null rect means all of it), then red covers columns 0
    // to split - 1. In the other order no red would be left.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect left{0, 0, split, h};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // A failed ASSERT returns from this helper only; SetUp would go on.
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

Color3B pixelAt(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    // Rows are pitch bytes apart, which can be more than width * 4, and a pixel is taken to be 4
    // bytes. With a pitch of 80, pixel (10, 10) starts at byte 10 * 80 + 10 * 4 = 840.
    SDL_memcpy(&value, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    Color3B c;
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    return c;
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist first: saving a PNG does not create it.
        std::filesystem::create_directories(assets.file("Map"));
        savePicture(assets.file("Map/Level.png"), 30, 20, 10);
        savePicture(assets.file("coin.png"), 8, 6, 4);
        auto files = std::make_unique<FileUtils>();
        files->setSearchPaths({assets.path()});
        Director::getInstance()->setFileUtils(std::move(files));
        Log::setEchoToStderr(false);
    }
    void TearDown() override {
        // Draining comes first, so that sprites held only by the pool are gone before the cache is
        // emptied. Emptying the cache keeps a "coin.png" of this test from being found by the next
        // one, which has its own folder.
        AutoreleasePool::instance().drain();
        Director::getInstance()->getTextureCache()->removeAllTextures();
        Director::getInstance()->setFileUtils(nullptr);
        Log::setEchoToStderr(true);
    }
    // Draws `sprite` alone into a view of `size` and returns the surface's pixels.
    SDL_Surface* draw(Sprite* sprite, Size size) {
        // Replaces the renderer of an earlier call, so a surface has to be read before the next
        // draw(). The tests do not free it.
        renderer.reset(Renderer::createSoftware(size));
        renderer->beginFrame(Color4B::BLACK);
        sprite->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
        renderer->endFrame();
        return renderer->softwareSurface();
    }

    TempDir assets;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace

TEST_F(SpriteTest, TakesItsSizeAndNameFromThePicture) {
    struct Case {
        const char* file;
        Size size;
        bool placeholder;
    };
    for (const Case& c : {Case{"Map/Level.png", {30, 20}, false}, Case{"coin.png", {8, 6}, false},
                          Case{"absent_button.png", {64, 64}, true}}) {
        // A missing file still gives a sprite: it keeps the name asked for and shows a 64 x 64
        // placeholder.
        Sprite* sprite = Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr) << c.file;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.file;
        EXPECT_EQ(sprite->getTexture()->isPlaceholder(), c.placeholder) << c.file;
        EXPECT_EQ(sprite->getPictureName(), c.file);
        EXPECT_STREQ(sprite->getClassName(), "Sprite");
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    }
    // Sprites of one file share one texture.
    EXPECT_EQ(Sprite::create("coin.png")->getTexture(), Sprite::create("coin.png")->getTexture());
}

TEST_F(SpriteTest, SettingTextureOrRectChangesTheContentSize) {
    Sprite* sprite = Sprite::create("coin.png");
    sprite->setTexture("Map/Level.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getPictureName(), "Map/Level.png");

    // Only a texture pointer is handed over here, yet the picture name has to follow it as it does
    // for a path.
    Texture* coin = Director::getInstance()->getTextureCache()->addImage("coin.png");
    sprite->setTexture(coin);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_EQ(sprite->getPictureName(), "coin.png");

    // The size comes from the rect's width and height; its origin (2, 1) plays no part.
    sprite->setTextureRect(Rect(2, 1, 5, 3));
    EXPECT_EQ(sprite->getContentSize(), Size(5, 3));
    Sprite* cut = Sprite::createWithTexture(coin, Rect(0, 0, 4, 6));
    EXPECT_EQ(cut->getContentSize(), Size(4, 6));
    EXPECT_EQ(cut->getTextureRect(), Rect(0, 0, 4, 6));
}

TEST_F(SpriteTest, NullTextureGivesAnEmptySpriteThatDrawsNothing) {
    Sprite* sprite = Sprite::createWithTexture(nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    sprite->setPosition(10, 10);
    // The sprite's position is the middle of the view, so black there is the colour beginFrame
    // cleared to.
    SDL_Surface* s = draw(sprite, Size(20, 20));
    EXPECT_EQ(pixelAt(s, 10, 10), Color3B::BLACK);
}

TEST_F(SpriteTest, DrawsThePictureFlippedAndCut) {
    // coin.png: 8 x 6, red left half, blue right half; scaled 10 times and centred in a 100 x 80 view.
    struct Case {
        bool flipX;
        Rect rect;
        Color3B left, right;
    };
    for (const Case& c : {Case{false, {0, 0, 8, 6}, Color3B::RED, Color3B::BLUE},
                          Case{true, {0, 0, 8, 6}, Color3B::BLUE, Color3B::RED},
                          Case{false, {4, 0, 4, 6}, Color3B::BLUE, Color3B::BLUE}}) {
        Sprite* sprite = Sprite::create("coin.png");
        sprite->setTextureRect(c.rect);
        sprite->setFlippedX(c.flipX);
        sprite->setScale(10);
        sprite->setPosition(50, 40);
        SDL_Surface* s = draw(sprite, Size(100, 80));
        // Half the drawn width: 8 * 10 / 2 = 40 puts the edges at x = 10 and 90, and the samples 3
        // pixels inside them at 13 and 87. The cut of 4 columns gives 20, so 33 and 67, both from
        // the blue half.
        float half = c.rect.size.width * 10 / 2;
        EXPECT_EQ(pixelAt(s, static_cast<int>(50 - half + 3), 40), c.left)
            << c.flipX << " " << c.rect.size.width;
        EXPECT_EQ(pixelAt(s, static_cast<int>(50 + half - 3), 40), c.right)
            << c.flipX << " " << c.rect.size.width;
    }
}

TEST_F(SpriteTest, TexturesOfDroppedSpritesAreFreedByTheCache) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    RefPtr<Sprite> kept = Sprite::create("coin.png");
    Sprite::create("Map/Level.png");
    Sprite::create("absent_button.png");
    // Until the pool is drained it still holds the two dropped sprites, and their textures would
    // count as used. The RefPtr carries the coin sprite past the drain.
    AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("coin.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("Map/Level.png"), nullptr);
    // a stand-in is kept for the next scene that shows it
    EXPECT_NE(cache->getTextureForKey("absent_button.png"), nullptr);
}
