// The web service as outside input: documents nested without end and pictures that claim more
// pixels than any screen or scans than any picture. Each is "no document" or a failed download, in
// one log line, and the game goes on with its memory where it was; its end waits for no picture.

#include <zlib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/app/SingleGameDocument.h"
#include "game/promo/MoreGamesDocument.h"
#include "game/promo/PosterCache.h"
#include "game/promo/RingAlert.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/JpegFixture.h"

namespace {

using namespace promotest;

constexpr size_t kMegabyte = 1 << 20;

std::string nestedArrays() {
    return std::string(kMegabyte, '[');
}
std::string nestedObjects() {
    std::string text;
    while (text.size() < kMegabyte)
        text += "{\"a\":";
    return text;
}
// closed as well: a well-formed document, just deep
std::string closedArrays() {
    return std::string(kMegabyte / 2, '[') + std::string(kMegabyte / 2, ']');
}

void chunk(std::string& png, const char* type, const std::string& data) {
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>(v >> shift & 0xff);
    };
    be32(static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    be32(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

std::string header(uint32_t width, uint32_t height, char bitDepth, char colour) {
    std::string data;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            data += static_cast<char>(v >> shift & 0xff);
    data += bitDepth;
    data += colour;
    data += std::string(3, '\0');  // deflate, adaptive filters, no interlace
    return data;
}

// A valid 20,000 x 20,000 black-and-white PNG: a few hundred kilobytes that decode to 1.6 GB.
std::string hugePng() {
    const uint32_t side = 20000;
    const std::string row(1 + side / 8, '\0');
    z_stream z{};
    deflateInit(&z, 9);
    std::string compressed;
    std::string out(1 << 16, '\0');
    for (uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header(side, side, 1, 0));
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", "");
    return png;
}

// 69 bytes whose header claims 20,000 x 20,000 RGBA pixels.
std::string lyingPng() {
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header(20000, 20000, 8, 6));
    chunk(png, "IDAT", std::string(12, 'x'));
    chunk(png, "IEND", "");
    return png;
}

void little16(std::string& out, int v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8 & 0xff);
}

// One frame of a GIF: its descriptor at `left`,`top` of `width` x `height`, no colours of its own, and
// a few bytes of picture data.
std::string gifFrame(int left, int top, int width, int height) {
    std::string frame = ",";
    for (int v : {left, top, width, height})
        little16(frame, v);
    frame += std::string("\x00\x02\x02\x4c\x01\x00", 6);
    return frame;
}

// A GIF89a of a `width` x `height` screen with a 2-colour palette, a graphic control extension and
// the given frames.
std::string gif(int width, int height, const std::vector<std::string>& frames) {
    std::string bytes = "GIF89a";
    little16(bytes, width);
    little16(bytes, height);
    bytes += std::string("\x80\x00\x00", 3);
    bytes += std::string("\x00\x00\x00\xff\xff\xff", 6);
    bytes += std::string("!\xf9\x04\x01\x00\x00\x00\x00", 8);
    for (const std::string& frame : frames)
        bytes += frame;
    return bytes + ";";
}

long residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4096 / (1 << 20);
}

class HostileWeb : public PromoTest {
protected:
    // A banner whose poster is the server's `path`, and a more-games list with nothing to load.
    void servePosterAt(const std::string& path) {
        server.serve("/webservice/api/moregames/71", json("{\"moregame\": []}"));
        server.serve("/webservice/api/banner/71",
                     json("{\"banner1\": [{\"bannerlandscape\": \"" + server.url(path) +
                          "\", \"bannerportrait\": \"\", \"ituneslink\": \"market://details?id=x\"}]}"));
    }
};

}  // namespace

TEST_F(HostileWeb, EveryReaderTakesAMegabyteOfNestingAsNoDocument) {
    for (const std::string& body : {nestedArrays(), nestedObjects(), closedArrays()}) {
        EXPECT_FALSE(PosterCache::readBanner(body, 1, true));
        EXPECT_FALSE(ParseSingleGameDocument(body));
        EXPECT_FALSE(MoreGamesDocument::read(body));
    }
}

TEST_F(HostileWeb, TheTitleGoesOnWhenEveryDocumentIsNestedWithoutEnd) {
    for (const std::string& body : {nestedArrays(), nestedObjects()}) {
        server.serve("/webservice/api/banner/71", json(body));
        server.serve("/webservice/api/moregames/71", json(body));
        server.serve("/webservice/api/singlegame/71", json(body));
        testsupport::TempDir folder;
        headless::HeadlessGame g(firstLaunchIn(folder));
        g.launch();
        EXPECT_TRUE(
            titletest::stepUntil(g, [] { return logHas("singlegame: the document is not a JSON object"); }));
        g.run(9);
        EXPECT_TRUE(g.isRunning());
        EXPECT_TRUE(g.tapSprite("play.png"));
        g.run(3);
        EXPECT_EQ(title(), nullptr) << "play led on to the map";
    }
}

TEST_F(HostileWeb, APictureLargerThanAScreenIsRefusedBeforeItIsDecoded) {
    servePosterAt("/pics/huge.png");
    struct Case {
        const char* what;
        std::string picture;
    };
    const Case cases[] = {{"a valid 20,000 x 20,000 PNG", hugePng()},
                          {"69 bytes that claim as much", lyingPng()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.serve("/pics/huge.png", answer(200, c.picture, "image/png"));
        testsupport::TempDir folder;
        headless::HeadlessGame g(firstLaunchIn(folder));
        engine::Log::clear();
        const long before = residentMegabytes();
        g.launch();
        EXPECT_TRUE(titletest::stepUntil(
            g, [] { return logHasPrefix("TextureCache: cannot decode the image data"); }));
        g.run(9);
        EXPECT_LT(residentMegabytes() - before, 200) << "the picture was decoded";
        int refusals = 0;
        for (const auto& line : engine::Log::lines())
            if (line.find("claims 20000 x 20000 pixels") != std::string::npos) ++refusals;
        EXPECT_EQ(refusals, 1);
        EXPECT_NE(isWebPosterLoaded, 1);
        EXPECT_TRUE(g.tapSprite("play.png")) << "the title takes input again";
    }
}

// A downloaded poster is bounded by what it shows (2048 a side), and every frame of a GIF by its
// screen: the decoder allocates a frame by its own descriptor. The refused cases stay small (a
// frame of 3000 x 3000 at most), so a failing run costs megabytes, not the gigabytes of the real thing.
TEST_F(HostileWeb, APosterPastItsUseOrAGifFrameOutsideItsScreenIsRefusedBeforeItIsDecoded) {
    servePosterAt("/pics/poster.gif");
    struct Case {
        const char* what;
        std::string picture;
        const char* refusal;  // null: the poster shows
    };
    const Case cases[] = {
        {"a 3000 x 3000 frame on a 32 x 32 screen", gif(32, 32, {gifFrame(0, 0, 3000, 3000)}),
         "a frame of 3000 x 3000 pixels at 0,0 lies outside its 32 x 32 screen"},
        {"a frame that starts inside and ends outside", gif(32, 32, {gifFrame(20, 20, 16, 16)}),
         "a frame of 16 x 16 pixels at 20,20 lies outside its 32 x 32 screen"},
        {"a second frame outside", gif(32, 32, {gifFrame(0, 0, 32, 32), gifFrame(0, 0, 40, 8)}),
         "a frame of 40 x 8 pixels at 0,0 lies outside its 32 x 32 screen"},
        {"a PNG one pixel wider than a poster may be", pngPicture(2049, 8),
         "its header claims 2049 x 8 pixels, more than 2048 a side"},
        {"a GIF whose two frames lie inside", gif(32, 32, {gifFrame(0, 0, 32, 32), gifFrame(8, 8, 24, 24)}),
         nullptr},
        {"a PNG as wide as a poster may be", pngPicture(2048, 8), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.serve("/pics/poster.gif", answer(200, c.picture, "image/gif"));
        testsupport::TempDir folder;
        headless::HeadlessGame g(firstLaunchIn(folder));
        engine::Log::clear();
        isWebPosterLoaded = 0;
        g.launch();
        EXPECT_TRUE(titletest::stepUntil(g, [] {
            return isWebPosterLoaded == 1 || logHasPrefix("TextureCache: cannot decode the image data");
        }));
        if (c.refusal) {
            EXPECT_TRUE(
                logHas(std::string("TextureCache: cannot decode the image data of webPosterDownload: ") +
                       c.refusal));
            EXPECT_NE(isWebPosterLoaded, 1);
            g.run(3);
            EXPECT_TRUE(g.tapSprite("play.png")) << "the title takes input again";
        } else {
            EXPECT_EQ(isWebPosterLoaded, 1);
            EXPECT_FALSE(logHasPrefix("TextureCache: cannot decode the image data"));
        }
    }
}

// The title's badge shows its icon at 110 x 110: the web may send it as large as a poster, no larger.
TEST_F(HostileWeb, ABadgeIconPastAPostersSideIsRefusedBeforeItIsDecoded) {
    const std::string icon = server.url("/icons/badge.png");
    server.serve("/webservice/api/singlegame/71", json("{\"singlegame\":[{\"icon\":\"" + icon +
                                                       "\",\"ituneslink\":\"market://details?id=x\"}]}"));
    struct Case {
        int width;
        bool shown;
    };
    for (const Case c : {Case{2049, false}, Case{2048, true}}) {
        SCOPED_TRACE(c.width);
        server.serve("/icons/badge.png", answer(200, pngPicture(c.width, 8), "image/png"));
        testsupport::TempDir folder;
        headless::HeadlessGame g(firstLaunchIn(folder));
        engine::Log::clear();
        isNewGameTextureLoaded = false;
        g.launch();
        EXPECT_TRUE(titletest::stepUntil(g, [] {
            return isNewGameTextureLoaded || logHasPrefix("TextureCache: cannot decode the image data");
        }));
        EXPECT_EQ(isNewGameTextureLoaded, c.shown);
        EXPECT_EQ(logHas("TextureCache: cannot decode the image data of " + icon +
                         ": its header claims 2049 x 8 pixels, more than 2048 a side"),
                  !c.shown);
    }
}

// A 2048 x 2048 poster whose last scan is repeated 20,000 times (a pass of the decoder each, some
// fifteen seconds of it): refused before its decode, the title goes on and the game ends at once.
TEST_F(HostileWeb, APosterOfEndlessScansIsRefusedBeforeItIsDecoded) {
    servePosterAt("/pics/poster.jpg");
    const std::string endless =
        testsupport::WithLastScanRepeated(testsupport::ProgressiveJpeg(2048, 10), 20000);
    server.serve("/pics/poster.jpg", answer(200, endless, "image/jpeg"));
    testsupport::TempDir folder;
    auto g = std::make_unique<headless::HeadlessGame>(firstLaunchIn(folder));
    engine::Log::clear();
    isWebPosterLoaded = 0;
    g->launch();
    EXPECT_TRUE(titletest::stepUntil(*g, [] {
        return isWebPosterLoaded == 1 || logHasPrefix("TextureCache: cannot decode the image data");
    }));
    int refusals = 0;
    for (const auto& line : engine::Log::lines())
        if (line.starts_with(
                "TextureCache: cannot decode the image data of webPosterDownload: it has 20010 scans"))
            ++refusals;
    EXPECT_EQ(refusals, 1);
    EXPECT_NE(isWebPosterLoaded, 1);
    g->run(3);
    EXPECT_TRUE(g->tapSprite("play.png")) << "the title takes input again";
    const auto start = std::chrono::steady_clock::now();
    g.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// The slowest poster the check lets through (2048 a side, a hundred scans) is still in its decode
// when the game ends: the end does not wait for it (the bound only guards against a hang).
TEST_F(HostileWeb, TheGameEndsWithoutWaitingForAPosterInItsDecode) {
    servePosterAt("/pics/poster.jpg");
    server.serve("/pics/poster.jpg", answer(200, testsupport::ProgressiveJpeg(2048, 100), "image/jpeg"));
    testsupport::TempDir folder;
    auto g = std::make_unique<headless::HeadlessGame>(firstLaunchIn(folder));
    engine::Log::clear();
    isWebPosterLoaded = 0;
    g->launch();
    ASSERT_TRUE(titletest::stepUntil(*g, [&] { return logHas(server.url("/pics/poster.jpg")); }));
    g->step();  // its answer is handed over and its decode asked for
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // and begun by a worker
    const auto start = std::chrono::steady_clock::now();
    g.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_NE(isWebPosterLoaded, 1);
}
