// The web service as outside input: documents nested without end and pictures that claim more
// pixels than any screen. Each is "no document" or a failed download, in one log line, and the game
// goes on with its memory where it was.

#include <zlib.h>

#include <fstream>
#include <string>

#include "game/app/SingleGameDocument.h"
#include "game/promo/MoreGamesDocument.h"
#include "game/promo/PosterCache.h"
#include "game/promo/RingAlert.h"
#include "tests/game/promo/PromoFixture.h"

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

long residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4096 / (1 << 20);
}

class HostileWeb : public PromoTest {};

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
        const auto own = gameOn(folder);
        headless::HeadlessGame& g = *own;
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
    const std::string poster = "{\"banner1\": [{\"bannerlandscape\": \"" + server.url("/pics/huge.png") +
                               "\", \"bannerportrait\": \"\", \"ituneslink\": \"market://details?id=x\"}]}";
    server.serve("/webservice/api/moregames/71", json("{\"moregame\": []}"));
    server.serve("/webservice/api/banner/71", json(poster));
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
        const auto own = gameOn(folder);
        headless::HeadlessGame& g = *own;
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
