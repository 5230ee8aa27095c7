// The promoted-game badge against a loopback web service: the "singlegame" document, its icon, the
// tap that opens the store link, and the documents and answers that must leave the badge hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/app/GameState.h"
#include "game/title/MainScreen.h"
#include "tests/game/title/TitleProbe.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::LoopbackServer;
using titletest::answer;
using titletest::calls;
using titletest::logHas;
using titletest::logHasPrefix;
using titletest::node;
using titletest::picture;
using titletest::stepUntil;

// Each test readies its answers on a LoopbackServer, launches a headless game at it and steps
// frames until a log line or the badge's frame shows how far the fetch has come. That fetch runs
// in a chain: the list is asked for, saved, parsed, and then one icon is fetched and put in the
// badge. The fixtures share one setup through their constructors, while the plain tests build
// server, folder, options and game themselves. Answers must be in place before launch. What
// happened is read from the scene, the game's globals, the log, the calls to the host and the
// server's request list.
constexpr const char* kListPath = "/webservice/api/singlegame/71";
constexpr const char* kFrame = "web_New_Game_Frame.png";

// an 8 x 8 red PNG
const std::string kIconPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08\x08\x06"
    "\x00\x00\x00\xc4\x0f\xbe\x8b\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x1f\x66\x18"
    "\x19\x0a\x00\xc2\xd7\x7f\x81\x2f\x71\xe0\x01\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    75);

// The values are pasted in unescaped, so icon and link must hold no quotes or backslashes.
std::string entry(const std::string& icon, const std::string& link) {
    return "{\"icon\":\"" + icon + "\",\"ituneslink\":\"" + link + "\",\"name\":\"ignored\"}";
}

int requestsFor(const LoopbackServer& server, const std::string& path) {
    auto paths = server.requestedPaths();
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
}

// A frame missing from the scene counts as hidden too, so false does not tell the two apart.
bool badgeVisible(headless::HeadlessGame& game) {
    auto frame = node(game, kFrame);
    return frame && frame->visible;
}

// A file that cannot be opened reads as an empty string, so comparing it with a non-empty body
// still fails.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WebBadge : public testsupport::HeadlessTest {
protected:
    // The answers are in place before the game launches: its title asks at once.
    WebBadge() {
        options.webBase = server.baseUrl();
        options.online = true;
        engine::Log::clear();
        serveThreeGames();
    }
    void serveThreeGames() {
        // The body is kept so that a test can compare the saved file with it byte for byte. Only
        // the last entry's icon gets an answer, because the first two must not be asked for.
        body = "{\"singlegame\":[" +
               entry(server.url("/icons/1.png"), "https://play.google.com/store/apps/details?id=one") + "," +
               entry(server.url("/icons/2.png"), "https://play.google.com/store/apps/details?id=two") + "," +
               entry(server.url("/icons/3.png"), kThirdLink) + "]}";
        server.serve(kListPath, answer(body));
        server.serve("/icons/3.png", picture(kIconPng));
    }
    // A market link where the other two are https, so the test also shows that this scheme reaches
    // the host.
    static constexpr const char* kThirdLink = "market://details?id=com.velmora.third";
    LoopbackServer server;
    std::string body;
};

TEST_F(WebBadge, TheLastGameOfTheDocumentIsShownAndItsLinkOpened) {
    ASSERT_TRUE(stepUntil(game(), [&] { return badgeVisible(game()); }));
    EXPECT_TRUE(isNewGameTextureLoaded);
    // Slot 1 holds the last entry's icon, not the second's.
    EXPECT_EQ(webStrIconURL1[1], server.url("/icons/3.png"));
    EXPECT_EQ(webIconLink_Stable, kThirdLink);
    // The log counts entries from 0 and the icon files from 1: entry 2 is /icons/3.png.
    for (int i = 0; i < 3; ++i) {
        std::string icon = server.url("/icons/" + std::to_string(i + 1) + ".png");
        EXPECT_TRUE(logHas("URL Value icon is" + std::to_string(i) + ": " + icon)) << i;
    }
    // All three entries are parsed and logged, yet only the last one costs a download.
    EXPECT_EQ(requestsFor(server, "/icons/3.png"), 1);
    EXPECT_EQ(requestsFor(server, "/icons/1.png") + requestsFor(server, "/icons/2.png"), 0);
    EXPECT_EQ(readFile(data.path() + "/singlegame.json"), body);

    // the icon keeps the placeholder's place and size inside the frame
    EXPECT_FALSE(node(game(), "web_new_game_icon.png").has_value());
    // Nodes are looked up by picture, and once the icon is in place its picture is the URL it came
    // from.
    auto icon = node(game(), server.url("/icons/3.png"));
    ASSERT_TRUE(icon.has_value());
    EXPECT_NEAR(icon->x, 100, 0.01);
    // The frame stands at y 677 and the icon 13 above it, at 690.
    EXPECT_NEAR(icon->y, 677 + 13, 0.5);

    game().run(8);  // the intro gives input back
    ASSERT_TRUE(game().tapSprite(kFrame));
    game().step();
    auto opened = calls(game(), "showMoreApps");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].at(0), kThirdLink);

    // a later title of the run shows the badge at once and asks nothing
    int lists = requestsFor(server, kListPath);
    engine::Director::getInstance()->replaceScene(MainScreen::createScene());
    game().step();
    game().step();
    EXPECT_TRUE(badgeVisible(game()));
    // A second more gives a stray request time to reach the server before the counts are compared.
    game().run(1);
    EXPECT_EQ(requestsFor(server, kListPath), lists);
}

// The icon comes late in real time, while frames go on.
class SlowWebBadge : public WebBadge {
protected:
    SlowWebBadge() {
        options.webRealTime = true;
        // The base constructor has already served this path without a delay; the tests below need
        // this slower answer to take its place.
        server.serve("/icons/3.png", picture(kIconPng, 1500));
    }
};

TEST_F(SlowWebBadge, AnIconThatComesAfterItsTitleTouchesNothingOfIt) {
    // Entry 2 is the last, so its line means the document is parsed while the icon is still under
    // way. That is the gap in which the title has to go.
    ASSERT_TRUE(stepUntil(game(), [&] { return logHasPrefix("URL Value icon is2: "); }));
    // the title that asked goes; the next one (online, so isSplash holds again) asks anew
    engine::Director::getInstance()->replaceScene(MainScreen::createScene());
    game().step();
    game().step();
    EXPECT_TRUE(isSplash);
    // The order of the two waits matters: the first title's icon must arrive and be dropped with
    // the badge still hidden, and only then may the second title's icon show it.
    ASSERT_TRUE(stepUntil(game(), [&] { return logHas("singlegame: the icon came after its title"); }));
    EXPECT_FALSE(badgeVisible(game())) << "the first icon was for a title that is gone";
    ASSERT_TRUE(stepUntil(game(), [&] { return badgeVisible(game()); })) << "the second title's own icon";
    EXPECT_EQ(requestsFor(server, kListPath), 2);
}

TEST_F(SlowWebBadge, AnIconAfterPlayIsDroppedAndTheNextTitleAsksAgain) {
    ASSERT_TRUE(stepUntil(game(), [&] { return logHasPrefix("URL Value icon is2: "); }));
    // These 8 seconds are game time, enough for the intro to give input back. The icon's delay
    // runs in real time, so it is still to come when Play is tapped.
    game().run(8);
    ASSERT_TRUE(game().tapSprite("play.png"));
    EXPECT_FALSE(isSplash);
    ASSERT_TRUE(stepUntil(game(), [&] { return logHas("singlegame: the icon came after its title"); }));
    // The dropped icon must leave this unset, or the next title would take the badge as ready and
    // not ask again.
    EXPECT_FALSE(isNewGameTextureLoaded);
    engine::Director::getInstance()->replaceScene(MainScreen::createScene());
    ASSERT_TRUE(stepUntil(game(), [&] { return requestsFor(server, kListPath) == 2; }));
}

TEST(BadgeFromABadDocument, StaysHiddenWithALogLine) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string logPrefix;
    };
    // The opening that the rows below complete: doc + "]}" gives {"singlegame":[]}, a valid
    // document with no entries.
    const std::string doc = "{\"singlegame\":[";
    // clang-format off
    const Case cases[] = {
        {"a failed answer", 500, "{}", "onHttpRequestCompleted - Response failed"},
        {"not JSON", 200, "not json at all", "singlegame: the document is not a JSON object"},
        {"a root that is not an object", 200, "[1,2,3]", "singlegame: the document is not a JSON object"},
        {"no singlegame", 200, "{\"games\":[]}", "singlegame: no \"singlegame\" array"},
        {"a singlegame that is no array", 200, "{\"singlegame\":{\"icon\":\"x\"}}", "singlegame: no \"singlegame\" array"},
        {"an entry that is no object", 200, doc + "\"x\"]}", "singlegame: an entry is not an object"},
        {"an icon that is no string", 200, doc + "{\"icon\":5,\"ituneslink\":\"https://x\"}]}", "singlegame: an entry lacks a string \"icon\" or \"ituneslink\""},
        {"a link that is no string", 200, doc + "{\"icon\":\"/icons/3.png\",\"ituneslink\":null}]}", "singlegame: an entry lacks a string \"icon\" or \"ituneslink\""},
        {"a 2-byte body", 200, "{}", "singlegame: the document is too short"},
        {"an empty array", 200, doc + "]}", "singlegame: no icon to fetch"},
        {"an icon that does not decode", 200, doc + entry("/icons/bad.png", "https://x") + "]}", "TextureCache: cannot decode the image data of"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server;
        server.serve(kListPath, answer(c.body, c.status));
        server.serve("/icons/bad.png", picture("GIF? no, just text"));
        testsupport::TempDir dir;
        headless::Options o;
        o.dataDir = dir.path();
        // A fixed time keeps the run independent of the machine's clock.
        o.now = 1767225600;
        o.webBase = server.baseUrl();
        o.online = true;
        // Neighbouring cases wait for the same line, such as the two for a document that is not an
        // object. Without clearing, the second wait would end at once on the first one's line.
        engine::Log::clear();
        headless::HeadlessGame game(o);
        game.launch();
        ASSERT_TRUE(stepUntil(game, [&] { return logHasPrefix(c.logPrefix); }));
        // The tap below proves something only once the intro has given input back.
        game.run(8);
        EXPECT_FALSE(badgeVisible(game));
        EXPECT_FALSE(isNewGameTextureLoaded);
        game.tap(100, 677);  // where the badge would be
        game.step();
        EXPECT_TRUE(calls(game, "showMoreApps").empty());
        auto paths = server.requestedPaths();
        // The title may send other requests under /webservice/. An icon taken from a rejected
        // entry, such as the /icons/3.png whose link is null, fails here.
        for (const auto& p : paths)
            EXPECT_TRUE(p == kListPath || p == "/icons/bad.png" || p.rfind("/webservice/", 0) == 0) << p;
    }
}

TEST(BadgeWithAStrangeLink, ShowsButHandsTheHostNothing) {
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end"}) {
        SCOPED_TRACE(link);
        LoopbackServer server;
        // The icon is a bare path, so the badge shows only if it is resolved against webBase. The
        // link does not keep the badge hidden; it is refused at the tap.
        server.serve(kListPath, answer("{\"singlegame\":[" + entry("/icons/3.png", link) + "]}"));
        server.serve("/icons/3.png", picture(kIconPng));
        testsupport::TempDir dir;
        headless::Options o;
        o.dataDir = dir.path();
        o.now = 1767225600;
        o.webBase = server.baseUrl();
        o.online = true;
        headless::HeadlessGame game(o);
        game.launch();
        ASSERT_TRUE(stepUntil(game, [&] { return badgeVisible(game); }));
        game.run(8);
        ASSERT_TRUE(game.tapSprite(kFrame));
        game.step();
        EXPECT_TRUE(calls(game, "showMoreApps").empty());
    }
}

TEST(BadgeWithAnUnwritableListFile, TreatsItAsAFailedFetch) {
    LoopbackServer server;
    server.serve(kListPath, answer("{\"singlegame\":[" + entry("/icons/3.png", "https://x") + "]}"));
    server.serve("/icons/3.png", picture(kIconPng));
    testsupport::TempDir dir;
    // a folder where the document should go: the write cannot replace it
    std::filesystem::create_directories(dir.path() + "/singlegame.json/kept");
    headless::Options o;
    o.dataDir = dir.path();
    o.now = 1767225600;
    o.webBase = server.baseUrl();
    o.online = true;
    engine::Log::clear();
    headless::HeadlessGame game(o);
    game.launch();
    ASSERT_TRUE(stepUntil(game, [&] { return logHas("singlegame: cannot write singlegame.json"); }));
    game.run(2);
    EXPECT_FALSE(badgeVisible(game));
    // The document is written before the icon is asked for, so a failed write ends the chain
    // there.
    EXPECT_EQ(requestsFor(server, "/icons/3.png"), 0);
}

TEST(BadgeOffline, SendsNothingAndStaysHidden) {
    LoopbackServer server;
    testsupport::TempDir dir;
    headless::Options o;
    o.dataDir = dir.path();
    // The address is set even though the game is offline, so that any request sent by mistake
    // would reach this server and be counted.
    o.webBase = server.baseUrl();
    o.online = false;
    headless::HeadlessGame game(o);
    game.launch();
    game.run(3);
    EXPECT_FALSE(badgeVisible(game));
    EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace
