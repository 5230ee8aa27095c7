// Downloaded pictures decoded off the frame thread: the picture is cached and handed over only inside
// the frame loop's dispatch, in the order the decodes were asked for, a refused one with its reason;
// a restart drops what has not been handed over. A JPEG is walked marker by marker first: each scan
// costs the decoder a pass over the whole picture, so one of more scans than a real picture has, or
// whose markers do not reach their end, is refused. The end waits for no decode.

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
#include "tests/support/JpegFixture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Encodes a picture of one colour to PNG in memory, so the tests need no picture files.
std::vector<char> pngOf(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 90, 200, 255));
    // Room for the raw pixels plus 4096 bytes for what PNG adds: a 300 x 20 picture gets 24000 +
    // 4096 = 28096 bytes. The surplus is cut off after encoding.
    std::vector<char> bytes(static_cast<size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    ImageCodecs::savePNG(surface, out, 0);
    // The stream's position is the encoded length. It has to be read before the stream is closed,
    // which is why saving must leave the stream open.
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

// Copies by the string's length, so zero bytes inside a JPEG survive.
std::vector<char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Counts log lines about one picture. The colon after the key is part of the search, so a key that
// merely begins with the same words isn't counted.
int linesMentioning(const std::string& key) {
    int lines = 0;
    for (const std::string& line : Log::lines())
        if (line.find("image data of " + key + ":") != std::string::npos) ++lines;
    return lines;
}

using Clock = std::chrono::steady_clock;

// Records one callback: a width of 0 means no texture came, and the thread id shows where the
// callback ran.
struct Handed {
    std::string key;
    int width = 0;
    std::string error;
    std::thread::id thread;
};

// Owns a cache and a decoder of its own, so tests share neither textures nor pending decodes.
class PictureDecoderTest : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so pooled textures are let go
    // while the cache and the decoder still exist.
    ~PictureDecoderTest() override { AutoreleasePool::instance().drain(); }

    // Asks for a decode whose callback adds to the list. The key is captured by value because the
    // callback runs later, inside dispatchDecoded.
    void decode(const std::string& key, std::vector<char> bytes, long maxSide) {
        decoder.decode(
            key, std::move(bytes), maxSide, [this, key](Texture* texture, const std::string& error) {
                handed.push_back(
                    {key, texture ? texture->getPixelsWide() : 0, error, std::this_thread::get_id()});
            });
    }

    // Declared before the decoder and so destroyed after it.
    TextureCache cache;
    PictureDecoder decoder;
    // Filled in the order the callbacks run. They run on the thread that dispatches, so the list
    // needs no lock.
    std::vector<Handed> handed;
};

}  // namespace

TEST_F(PictureDecoderTest, PicturesAreHandedOverOnlyInsideDispatchInTheOrderAsked) {
    // Four requests mix good and bad input: the second is 600 wide against a limit of 512, and the
    // third has no picture signature.
    decode("poster", pngOf(300, 20), 2048);
    decode("icon", pngOf(600, 20), 512);
    decode("noise", std::vector<char>(64, '\x5a'), 512);
    decode("badge", pngOf(40, 20), 2048);
    // Gives the workers time to finish, so the empty list shows that finished pictures wait for a
    // dispatch and aren't merely late.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(handed.empty()) << "nothing is handed over outside the frame loop";
    // Without this wait a slow machine might dispatch before the four decodes are ready.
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
    // A refused picture still gets its callback, in its turn, with a null texture and a reason,
    // and it leaves no cache entry behind.
    EXPECT_EQ(handed[1].width, 0);
    EXPECT_EQ(handed[1].error, "its header claims 600 x 20 pixels, more than 512 a side");
    EXPECT_EQ(cache.getTextureForKey("icon"), nullptr);
    EXPECT_EQ(handed[2].error, "not a PNG, JPEG, GIF or BMP picture");
    EXPECT_EQ(handed[3].width, 40);
}

// A wait draws a line between requests: the next dispatch hands over what was asked for before it,
// and a later request needs the next wait.
TEST_F(PictureDecoderTest, AfterAWaitADecodeAskedForLaterWaitsForTheNextFrame) {
    decode("first", pngOf(10, 10), 512);
    decoder.waitForDecodes();
    decode("second", pngOf(12, 10), 512);  // asked for during the frame
    // Long enough for the tiny second picture to be decoded as well, so it is held back by the
    // rule and not by its speed.
    std::this_thread::sleep_for(200ms);
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].key, "first");
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].key, "second");
}

// Cancelling covers both a decode that has finished but not been handed over and one asked for
// just before. Neither callback runs and the finished picture isn't cached.
TEST_F(PictureDecoderTest, ARestartDropsWhatWasNotHandedOver) {
    decode("done", pngOf(10, 10), 512);
    decoder.waitForDecodes();
    decode("queued", pngOf(10, 10), 512);
    decoder.cancelAll();
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(cache.getTextureForKey("done"), nullptr);
    // The decoder stays usable after a cancel, and the earlier requests don't turn up late.
    decode("after", pngOf(10, 10), 512);
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].key, "after");
}

TEST_F(PictureDecoderTest, AJpegOfEndlessScansOrBrokenMarkersIsRefusedInOneLineBeforeItIsDecoded) {
    const std::string baseline = testsupport::BaselineJpeg(40, 24);
    const std::string progressive = testsupport::ProgressiveJpeg(64, 10);
    // The offset of the first Huffman table marker, FF C4; the next line finds the first scan
    // marker, FF DA. The damaged variants are cut or altered at these two places.
    const size_t table = progressive.find("\xff\xc4");
    const size_t firstScan = progressive.find("\xff\xda");
    // Everything up to the first scan plus ten bytes: two for the marker and eight for the header
    // of a one-component scan. What is appended is then read as scan data.
    const std::string scanHeaders = progressive.substr(0, firstScan + 10);
    std::string longSegment = progressive;
    // The two bytes after a marker hold its segment's length, high byte first. With 7F there the
    // segment claims at least 32512 bytes.
    longSegment[table + 2] = '\x7f';
    auto insertedIn = [](const std::string& jpeg, size_t at, const std::string& bytes) {
        return jpeg.substr(0, at) + bytes + jpeg.substr(at);
    };
    auto inserted = [&](size_t at, const std::string& bytes) { return insertedIn(progressive, at, bytes); };
    // The length is given explicitly, as a plain literal would end at its first zero byte.
    const std::string zeros("\0\0\0", 3);
    std::string strayBomb = testsupport::WithLastScanRepeated(progressive, 191);
    // Puts three zero bytes before each scan marker. After the insertion the marker sits at at + 3
    // and at + 4, so the search resumes at at + 5; from an earlier start it would find the same
    // marker again and not end.
    for (size_t at = strayBomb.find("\xff\xda"); at != std::string::npos;
         at = strayBomb.find("\xff\xda", at + 5))
        strayBomb.insert(at, zeros);
    const std::string broken = "its markers are cut short or damaged";
    const std::string eightMegabytes(8u << 20, '\0');
    std::string stuffed = eightMegabytes, restarts = eightMegabytes;
    // Works in pairs of bytes. One string becomes FF 00 throughout, a stuffed FF in scan data; the
    // other becomes FF D0 to FF D7, the eight restart markers in turn, so index 14 gives D7 and
    // index 16 gives D0 again.
    for (size_t i = 0; i < eightMegabytes.size(); i += 2) {
        stuffed[i] = restarts[i] = '\xff';
        restarts[i + 1] = static_cast<char>(0xd0 + i / 2 % 8);
    }
    struct Case {
        const char* key;
        std::string bytes;
        int width;  // 0: refused, for `refusal`
        std::string refusal;
    };
    // The limit is 100 scans, and a picture with exactly 100 passes. Ten scans plus 191 repeats,
    // or one plus 200, make the 201 that the refusal names. Cutting four bytes from the end takes
    // the two of the end marker and two before it.
    const Case cases[] = {
        {"a baseline jpeg", baseline, 40, ""},
        {"ten scans", progressive, 64, ""},
        {"a hundred scans", testsupport::ProgressiveJpeg(64, 100), 64, ""},
        {"the last scan 191 times more", testsupport::WithLastScanRepeated(progressive, 191), 0,
         "it has 201 scans, more than 100"},
        {"a baseline scan 200 times more", testsupport::WithLastScanRepeated(baseline, 200), 0,
         "it has 201 scans, more than 100"},
        {"cut in its last scan", progressive.substr(0, progressive.size() - 4), 0, broken},
        {"cut in a scan header", progressive.substr(0, firstScan + 5), 0, broken},
        {"cut after its frame header", progressive.substr(0, table), 0, broken},
        {"a segment longer than the file", longSegment, 0, broken},
        // what the decoder skips on its way to a marker: stray bytes, fill, a stuffed zero
        {"three zero bytes before the frame header", insertedIn(baseline, baseline.find("\xff\xc0"), zeros),
         40, ""},
        {"a zero byte after SOI", insertedIn(baseline, 2, zeros.substr(0, 1)), 40, ""},
        {"stray bytes between segments", inserted(firstScan, "\x12\x34"), 64, ""},
        {"fill and a stuffed zero before a marker", inserted(firstScan, std::string("\xff\x00\xff\xff", 4)),
         64, ""},
        {"stray bytes before each of 201 scans", strayBomb, 0, "it has 201 scans, more than 100"},
        {"stray bytes where the EOI was", progressive.substr(0, progressive.size() - 2) + zeros, 0, broken},
        {"a second SOI", inserted(firstScan, "\xff\xd8"), 0, broken},
        {"8 MB of fill bytes", scanHeaders + std::string(8u << 20, '\xff'), 0, broken},
        {"8 MB of stuffed bytes", scanHeaders + stuffed, 0, broken},
        {"8 MB of restarts", scanHeaders + restarts, 0, broken},
    };
    Log::clear();
    for (const Case& c : cases)
        decode(c.key, bytesOf(c.bytes), 2048);
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    // Must hold before the loop, which pairs results with cases by index and relies on the
    // callbacks coming in the order asked.
    ASSERT_EQ(handed.size(), std::size(cases));
    for (size_t i = 0; i < handed.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(handed[i].width, c.width) << handed[i].error;
        if (c.width) continue;
        EXPECT_EQ(handed[i].error, c.refusal);
        // A refusal is logged exactly once, so a damaged file can't fill the log with a decoder's
        // own warnings.
        EXPECT_EQ(linesMentioning(c.key), 1);
        EXPECT_EQ(cache.getTextureForKey(c.key), nullptr);
    }
}

// The slowest picture the check lets through: 2048 a side, a hundred scans.
class SlowPictures : public PictureDecoderTest {
protected:
    // Built anew for each test's fixture, before the test body starts, so making it doesn't count
    // in any timing.
    const std::string slow = testsupport::ProgressiveJpeg(2048, 100);

    // Times one whole decode on the calling thread, without queue or cache, as the measure for the
    // timing test. The surface belongs to the caller and is freed here after the clock has been
    // read.
    double secondsOfOneDecode() const {
        std::string error;
        const auto start = Clock::now();
        SDL_Surface* surface = PictureDecoder::decodeNow(slow.data(), slow.size(), 2048, error);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_NE(surface, nullptr) << error;
        SDL_FreeSurface(surface);
        return seconds;
    }
};

// The end drops the queued decodes and abandons the two under way at their next read; a decode past
// its reads (a progressive JPEG's output pass) cannot be stopped and is waited for, so the end never
// takes as long as one whole decode, let alone the four asked for.
TEST_F(SlowPictures, TheEndWaitsOnlyForTheDecodesUnderWay) {
    // Measured on the machine at hand, so the comparison below scales with its speed.
    const double decodeSeconds = secondsOfOneDecode();
    // The callbacks refer to this list, so it is declared before the decoder and outlives it.
    std::vector<std::string> delivered;
    // Held by pointer so that its destruction can be started, and timed, at a chosen moment.
    auto ending = std::make_unique<PictureDecoder>();
    for (int i = 0; i < 4; ++i)
        ending->decode("slow", bytesOf(slow), 2048,
                       [&](Texture*, const std::string&) { delivered.push_back("slow"); });
    std::this_thread::sleep_for(20ms);  // both workers in a decode
    const auto start = Clock::now();
    ending.reset();
    const double endSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The fixed limit catches a hang; the comparison after it catches an end that waits for a full
    // decode, even on a fast machine.
    EXPECT_LT(endSeconds, 2.0) << "the end hung on a decode";
    EXPECT_LT(endSeconds, decodeSeconds) << "the end waited out a whole decode of " << decodeSeconds << " s";
    EXPECT_TRUE(delivered.empty());
}

// The small picture is asked for second and arrives first, so a dispatch without a wait hands over
// what is finished and doesn't hold it for an earlier request still under way.
TEST_F(SlowPictures, ASlowPictureHoldsNoLaterOneBack) {
    decode("slow", bytesOf(slow), 2048);
    decode("small", pngOf(10, 10), 512);
    // A deadline, so that a decoder that delivers nothing fails the test and doesn't leave it
    // looping.
    const auto give_up = Clock::now() + 5s;
    while (handed.empty() && Clock::now() < give_up) {
        decoder.dispatchDecoded(cache);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(handed[0].key, "small");
    // The slow picture is still owed after the small one; once it is waited for, it arrives whole.
    decoder.waitForDecodes();
    decoder.dispatchDecoded(cache);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].width, 2048);
}
