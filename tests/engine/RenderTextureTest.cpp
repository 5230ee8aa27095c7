/*
 * Renders small node trees into an off-screen picture, saves it as JPEG or PNG and checks the
 * result by loading the file back or comparing its bytes. The fixture installs a file service on
 * the shared Director whose writable folder is a temporary one, so each save lands where the test
 * can list it. Drawing goes begin, visit, end, and a save follows. The refusal tests check that a
 * bad name, a missing folder or an impossible size leaves no file or no picture. The last test
 * compares drawing on the frame with the decoder's work off it.
 */
#include "engine/scene/RenderTexture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// Works for 3-byte and 4-byte pixels alike, because the size comes from the surface's format. A
// format without alpha reads back as a = 255. The caller keeps x and y inside the surface, as
// nothing here checks them.
Color4B pixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    // Rows are stepped by pitch, not by width, since a row may be padded: with 3-byte pixels and a
    // pitch of 192, (10, 24) starts at byte 24 * 192 + 30 = 4638.
    SDL_memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
               s->format->BytesPerPixel);
    Color4B c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto files = std::make_unique<FileUtils>();
        files->setWritablePath(data.path());
        Director::getInstance()->setFileUtils(std::move(files));
        Log::setEchoToStderr(false);
        Log::clear();
    }
    // The pool is drained while the Director still has its file service and the temporary folder
    // still exists; the Director outlives the test, so what SetUp put there is taken out again.
    void TearDown() override {
        AutoreleasePool::instance().drain();
        Director::getInstance()->setFileUtils(nullptr);
        Log::setEchoToStderr(true);
    }
    // A 64 x 48 picture of a node whose left half is a red layer; the right half stays empty.
    RenderTexture* snapshot() {
        Node* root = Node::create();
        LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 32, 48);
        root->addChild(red);
        // Added after the red layer and as large as the picture: if visit() ignored visibility,
        // green would show in both halves.
        LayerColor* hidden = LayerColor::create(Color4B(0, 255, 0, 255), 64, 48);
        hidden->setVisible(false);
        root->addChild(hidden);
        RenderTexture* picture = RenderTexture::create(64, 48);
        picture->begin();
        picture->visit(root);
        picture->end();
        return picture;
    }

    TempDir data;
};

}  // namespace

TEST_F(RenderTextureTest, SavesAJpegThatReadsBack) {
    ASSERT_TRUE(snapshot()->saveToFile("RenderedImage.jpg", RenderTexture::Format::JPEG));
    std::string path = data.file("RenderedImage.jpg");
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 64);
    EXPECT_EQ(back->h, 48);
    // Both samples lie well away from the colour edge at x = 32, where JPEG blurs most.
    Color4B left = pixelAt(back, 10, 24), right = pixelAt(back, 50, 24);
    EXPECT_GT(left.r, 230);
    // JPEG is lossy, so the colours get a margin. The channels add up as int and cannot wrap at
    // 255.
    EXPECT_LT(left.g + left.b, 40);
    // JPEG has no alpha, so the empty half is expected to come back as near black.
    EXPECT_LT(right.r + right.g + right.b, 40);
    SDL_FreeSurface(back);
    // Nothing but the picture is left in the folder.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(data.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(RenderTextureTest, PngKeepsTheTransparentPart) {
    ASSERT_TRUE(snapshot()->saveToFile("webPoster1.png", RenderTexture::Format::PNG));
    SDL_Surface* back = IMG_Load(data.file("webPoster1.png").c_str());
    ASSERT_NE(back, nullptr);
    // PNG is lossless, so the colour must match exactly.
    EXPECT_EQ(pixelAt(back, 10, 24), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(back, 50, 24).a, 0);
    SDL_FreeSurface(back);
}

TEST_F(RenderTextureTest, RefusesNamesThatAreNotPlainFileNames) {
    RenderTexture* picture = snapshot();
    for (const char* name :
         {"../RenderedImage.jpg", "sub/RenderedImage.jpg", "/tmp/RenderedImage.jpg", "..", ""}) {
        // Cleared for each name, so the count below is that of one refusal.
        Log::clear();
        EXPECT_FALSE(picture->saveToFile(name)) << name;
        EXPECT_EQ(Log::lines().size(), 1u) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

TEST_F(RenderTextureTest, WithoutAWritableFolderNothingIsSaved) {
    // Replaces the fixture's file service with one that was given no writable path.
    Director::getInstance()->setFileUtils(std::make_unique<FileUtils>());
    EXPECT_FALSE(snapshot()->saveToFile("RenderedImage.jpg"));
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

TEST_F(RenderTextureTest, SidesThatCannotBeDrawnGiveNoRenderTexture) {
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{0, 48}, Case{64, -1}, Case{100000, 10}})
        EXPECT_EQ(RenderTexture::create(c.w, c.h), nullptr) << c.w << "x" << c.h;
}

// A sprite that a worker draws and saves is the picture the frame's own drawing saves, byte for byte:
// scaled by fractions, translucent, mirrored, tinted and faded.
TEST_F(RenderTextureTest, ASpriteSavedOffTheFrameIsThePictureDrawnOnIt) {
    SDL_Surface* gradient = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < gradient->h; ++y)
        for (int x = 0; x < gradient->w; ++x) {
            auto* p = static_cast<Uint8*>(gradient->pixels) + y * gradient->pitch + x * 4;
            // The colour channels wrap modulo 256: x = 100, y = 0 gives 700, stored as 188.
            p[0] = static_cast<Uint8>(x * 7 + y);
            p[1] = static_cast<Uint8>(y * 5);
            p[2] = static_cast<Uint8>((x ^ y) * 3);
            // Alpha climbs from 0 at the left edge to 255 at x = 299, so blending is tested at
            // every level.
            p[3] = static_cast<Uint8>(x * 255 / (gradient->w - 1));
        }
    Texture* texture = Texture::createWithSurface("gradient", gradient);
    ASSERT_NE(texture, nullptr);
    struct Case {
        const char* name;
        float scale;
        bool flipX;
        uint8_t opacity;
        Color3B color;
    };
    const Case cases[] = {
        {"as it is", 1, false, 255, Color3B::WHITE},
        {"at 0.78125", 0.78125f, false, 255, Color3B::WHITE},
        {"at 1.5, mirrored", 1.5f, true, 255, Color3B::WHITE},
        {"at 0.91, faded and tinted", 0.91f, false, 128, Color3B(200, 100, 50)},
    };
    // A file that cannot be opened reads as an empty string.
    auto bytesOf = [&](const std::string& name) {
        std::ifstream in(data.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fractions are cut off: at 0.78125 the picture is 234 x 156, from 234.375 x 156.25.
        const int w = static_cast<int>(300 * c.scale), h = static_cast<int>(200 * c.scale);
        Sprite* copy = Sprite::createWithTexture(texture);
        // Uses the size before it is cut, so at 0.78125 the sprite sits at (117.1875, 78.125), off
        // the pixel grid.
        copy->setPosition(Vec2(300 * c.scale / 2, 200 * c.scale / 2));
        copy->setScale(c.scale);
        copy->setFlippedX(c.flipX);
        copy->setOpacity(c.opacity);
        copy->setColor(c.color);
        RenderTexture* onFrame = RenderTexture::create(w, h);
        onFrame->begin();
        onFrame->visit(copy);
        onFrame->end();
        ASSERT_TRUE(onFrame->saveToFile("onFrame.png", RenderTexture::Format::PNG));
        ASSERT_TRUE(
            RenderTexture::saveSpriteOffFrame(copy, w, h, "offFrame.png", RenderTexture::Format::PNG));
        // The file must be finished before it is read below.
        Director::getInstance()->getPictureDecoder()->waitForDecodes();
        const std::string drawn = bytesOf("onFrame.png");
        // Without this, two unreadable files would compare as equal.
        EXPECT_FALSE(drawn.empty());
        EXPECT_TRUE(drawn == bytesOf("offFrame.png"));
        // Otherwise the next case could match against this one's leftover.
        std::filesystem::remove(data.file("offFrame.png"));
    }
}
