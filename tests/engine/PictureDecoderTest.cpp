// Downloaded pictures decoded off the frame thread: the picture is cached and handed over only inside
// the frame loop's dispatch, in the order the decodes were asked for, a refused one with its reason;
// a restart drops what has not been handed over.

#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

std::vector<char> pngOf(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 90, 200, 255));
    std::vector<char> bytes(static_cast<size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    ImageCodecs::savePNG(surface, out, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

struct Handed {
    std::string key;
    int width = 0;
    std::string error;
    std::thread::id thread;
};

class PictureDecoderTest : public ::testing::Test {
protected:
    ~PictureDecoderTest() override { AutoreleasePool::instance().drain(); }

    void decode(const std::string& key, std::vector<char> bytes, long maxSide) {
        decoder.decode(
            key, std::move(bytes), maxSide, [this, key](Texture* texture, const std::string& error) {
                handed.push_back(
                    {key, texture ? texture->getPixelsWide() : 0, error, std::this_thread::get_id()});
            });
    }

    TextureCache cache;
    PictureDecoder decoder;
    std::vector<Handed> handed;
};

}  // namespace

TEST_F(PictureDecoderTest, PicturesAreHandedOverOnlyInsideDispatchInTheOrderAsked) {
    decode("poster", pngOf(300, 20), 2048);
    decode("icon", pngOf(600, 20), 512);
    decode("noise", std::vector<char>(64, '\x5a'), 512);
    decode("badge", pngOf(40, 20), 2048);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(handed.empty()) << "nothing is handed over outside the frame loop";
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 4u);
    const char* order[] = {"poster", "icon", "noise", "badge"};
    for (size_t i = 0; i < handed.size(); ++i) {
        EXPECT_EQ(handed[i].key, order[i]);
        EXPECT_EQ(handed[i].thread, std::this_thread::get_id());
    }
    EXPECT_EQ(handed[0].width, 300);
    EXPECT_EQ(cache.getTextureForKey("poster")->getPixelsWide(), 300);
    EXPECT_EQ(handed[1].width, 0);
    EXPECT_EQ(handed[1].error, "its header claims 600 x 20 pixels, more than 512 a side");
    EXPECT_EQ(cache.getTextureForKey("icon"), nullptr);
    EXPECT_EQ(handed[2].error, "not a PNG, JPEG, GIF or BMP picture");
    EXPECT_EQ(handed[3].width, 40);
}

TEST_F(PictureDecoderTest, AfterAWaitADecodeAskedForLaterWaitsForTheNextFrame) {
    decode("first", pngOf(10, 10), 512);
    decoder.waitForDecodes();
    decode("second", pngOf(12, 10), 512);  // asked for during the frame
    std::this_thread::sleep_for(200ms);
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].key, "first");
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].key, "second");
}

TEST_F(PictureDecoderTest, ARestartDropsWhatWasNotHandedOver) {
    decode("done", pngOf(10, 10), 512);
    decoder.waitForDecodes();
    decode("queued", pngOf(10, 10), 512);
    decoder.cancelAll();
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(cache.getTextureForKey("done"), nullptr);
    decode("after", pngOf(10, 10), 512);
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].key, "after");
}
