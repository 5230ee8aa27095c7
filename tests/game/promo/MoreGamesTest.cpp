// The more-games list against a loopback web service: the title's hidden loader fetches the document
// and the icons one at a time, the title's button then opens the list at once, a slot opens its game,
// and a document that is short, broken or of the wrong shape ends the loader without harm.

#include "engine/platform/MessageBox.h"
#include "engine/render/Texture.h"
#include "game/promo/RingAlert_MoreGame.h"
#include "tests/game/promo/PromoFixture.h"

namespace {

using namespace promotest;

constexpr const char* kDocumentPath = "/webservice/api/moregames/71";

// The index is the zero-based slot, so sixteen icons run from /icons/0.png to /icons/15.png.
// iconRequests() recognises icons by this same /icons/ prefix; change both together.
std::string iconPath(int i) {
    return "/icons/" + std::to_string(i) + ".png";
}

// Each link carries its slot's number, so a store call shows which slot was tapped: slot 5 gives a
// link ending in game5.
std::string storeLink(int i) {
    return "market://details?id=com.maker.game" + std::to_string(i);
}

class MoreGames : public PromoTest {
protected:
    // The banner request gets a 404, so no poster picture is offered beside the list's own
    // traffic.
    MoreGames() { server.serve("/webservice/api/banner/71", answer(404, "")); }

    // A document of `n` games whose icons the server has.
    void serveGames(int n, const std::string& namePrefix = "Game ") {
        std::string body = "{\"moregame\": [";
        for (int i = 0; i < n; ++i) {
            if (i) body += ", ";
            body += "{\"icon\": \"" + server.url(iconPath(i)) + "\", \"ituneslink\": \"" + storeLink(i) +
                    "\", \"appname\": \"" + namePrefix + std::to_string(i) + "\", \"rating\": 5}";
            // Every icon has its own width, 40 plus its index, so a texture that lands in the
            // wrong slot is noticed: slot 15 must be 55 pixels wide.
            server.serve(iconPath(i), png(40 + i, 40));
        }
        // Serving a path again replaces its earlier answer. A test that wants one icon to fail
        // must therefore override it after this call, not before.
        server.serve(kDocumentPath, json(body + "]}"));
    }

    // Null means either that no popup has this tag or that the popup there is of another class, so
    // a non-null result proves both.
    RingAlert_MoreGame* list(int tag) const { return dynamic_cast<RingAlert_MoreGame*>(titlePopup(tag)); }

    // Collects icon paths in the order they were requested. They add up over the server's whole
    // life, across title visits and games, so a test with several rounds has to count from a
    // baseline.
    std::vector<std::string> iconRequests() const {
        std::vector<std::string> out;
        for (const std::string& p : server.requestedPaths())
            if (p.rfind("/icons/", 0) == 0) out.push_back(p);
        return out;
    }

    // Opens the list from the title's more-games button once its intro has brought it in.
    void tapTitleMoreGames() {
        game().run(6);
        auto buttons = nodes(game(), "bt_more_game.png");
        // A failed assertion here leaves only this helper, not the test that called it; the caller
        // still has to check that the list is open.
        ASSERT_GE(buttons.size(), 2u);
        game().tap(buttons[1].x, buttons[1].y + buttons[1].h / 2);  // anchored at its bottom centre
        game().step();
    }

    std::vector<titletest::Seen> visibleSlots() {
        std::vector<titletest::Seen> out;
        for (const auto& slot : nodes(game(), "game_box.png"))
            if (slot.visible && slot.x > 0 && slot.x < 1024) out.push_back(slot);
        return out;
    }
};

TEST_F(MoreGames, TheLoaderFetchesSixteenIconsInOrderAndTheListThenOpensAtOnce) {
    serveGames(16);
    launch();
    ASSERT_TRUE(waitFor([] { return isLoadedAllImageFromServer == 1; }));
    // Icons beyond the last slot would be asked for late, so the game is given time to make such a
    // request before the paths are compared.
    settle();
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i)
        expected.push_back(iconPath(i));
    EXPECT_EQ(iconRequests(), expected) << "each icon once, in slot order, and no seventeenth";
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(webTexture[i], nullptr) << i;
        EXPECT_EQ(webTexture[i]->getPixelsWide(), 40 + i);
    }
    EXPECT_EQ(webStrName[15], "Game 15");
    EXPECT_TRUE(logHas("URL Value icon is0: " + server.url(iconPath(0))));
    EXPECT_TRUE(logHas("URL Value appname is15: Game 15"));
    EXPECT_TRUE(dataFileExists("moregame.json"));

    // Taken once the loader has settled, so a request made by opening the list would raise the
    // count.
    const int before = server.requestCount();
    tapTitleMoreGames();
    ASSERT_NE(list(TitlePopupTag), nullptr);
    EXPECT_EQ(server.requestCount(), before) << "the list opens from what the loader stored";
    game().run(0.8);
    auto slots = nodes(game(), "game_box.png");
    // the loader's copy sits far off the screen: these are the title's
    std::vector<titletest::Seen> shown;
    for (const auto& s : slots)
        if (s.x < 2000) shown.push_back(s);
    ASSERT_EQ(shown.size(), 16u);
    // Slots fill two columns row by row, so 0 and 2 are neighbours in the left column. The upper
    // row has the larger y, which keeps the difference positive.
    EXPECT_NEAR(shown[0].y - shown[2].y, 128, 0.5) << "rows 128 apart";
    EXPECT_LT(shown[0].x, shown[1].x) << "even slots on the left";

    // Slot 5 opens its own game's store page; the list stays.
    const auto& slot5 = shown[5];
    game().tap(slot5.x, slot5.y);
    game().step();
    auto opened = calls(game(), "showMoreApps");
    // Asserted rather than expected, since back() on an empty list is undefined.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back()[0], storeLink(5));
    EXPECT_TRUE(logHas("Request to: " + storeLink(5)));
    EXPECT_NE(list(TitlePopupTag), nullptr);

    // The close shrinks the list away and hands input back.
    ASSERT_TRUE(game().tapSprite("web_close.png"));
    game().run(0.7);
    EXPECT_EQ(list(TitlePopupTag), nullptr);
    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_EQ(isWebPosterLoaded, 2);
    EXPECT_EQ(RingIndex, 0) << "the title has taken the close";
}

TEST_F(MoreGames, AShorterDocumentShowsOnlyItsOwnGamesAndNoStaleOnes) {
    serveGames(16);
    server.serve(iconPath(5), answer(404, ""));  // the chain stops at slot 5: not all icons are in
    launch();
    // Icons 0 to 4 arrive and icon 5 fails, which makes six requests. A loader that skipped the
    // failed slot and carried on would go past six while the game settles.
    ASSERT_TRUE(waitFor([&] { return iconRequests().size() == 6; }));
    settle();
    ASSERT_EQ(isLoadedAllImageFromServer, 0);

    // The new prefix tells the documents apart: slot 2 was "Game 2" and must become "New 2".
    serveGames(3, "New ");
    visitTitleAgain();
    // The count goes on from the first visit: six earlier requests and three new ones make nine.
    ASSERT_TRUE(waitFor([&] { return iconRequests().size() == 9; }));
    settle();
    EXPECT_EQ(iconRequests().back(), iconPath(2));
    EXPECT_EQ(iconRequests().size(), 9u) << "three icons, none for a slot the new document does not have";
    EXPECT_EQ(webStrName[2], "New 2");
    // Slot 3 is the first one past the new document, and the first visit had given it a name, a
    // link and a texture, so anything left over would show here.
    EXPECT_EQ(webStrName[3], "") << "nothing of the older document is kept";
    EXPECT_EQ(webStrMoregameURL[3], "");
    EXPECT_EQ(webTexture[3], nullptr);
    EXPECT_EQ(nodes(game(), "game_box.png").size(), 3u) << "the loader's list has three slots";
    EXPECT_EQ(isLoadedAllImageFromServer, 0) << "fewer games than slots never count as all loaded";
}

TEST_F(MoreGames, OfflineTheListSaysSoAndLeavesNoPopupBehind) {
    options.online = false;
    launch();
    game().step();
    // The popup is added by hand under the title's tag, so the index that marks the list as active
    // is set by hand as well.
    AlertIndex_MoreGame = MoreGamesActive;
    title()->addChild(RingAlert_MoreGame::create(), RingAlertZOrder, TitlePopupTag);
    game().step();
    game().step();
    EXPECT_EQ(titlePopup(TitlePopupTag), nullptr);
    auto messages = engine::Director::getInstance()->getMessageBox()->records();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "Please check your internet connection and try again");
    EXPECT_EQ(messages[0].title, "No connection to store");
    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_EQ(isWebPosterLoaded, 2);
    EXPECT_EQ(RingIndex, 0) << "the title has taken the end";
}

TEST_F(MoreGames, EveryFailureOfTheDocumentOrAnIconEndsTheLoaderWithoutHarm) {
    // A complete, well-formed game, so the cases built on it can fail only at the icon.
    const std::string entry = "{\"icon\": \"" + server.url(iconPath(0)) +
                              "\", \"ituneslink\": \"market://x\", \"appname\": \"One\"}";
    struct Case {
        const char* name;
        Answer document;
        Answer icon;
        const char* logLine;  // a line the failure leaves, or ""
        // Zero where the document is unusable or its icon link is not a web address, one where the
        // icon is requested and then fails.
        int iconRequests;
        bool ringClosed;  // the loader told the title it has gone
    };
    // clang-format off
    const Case cases[] = {
        {"HTTP 500", answer(500, "oops"), png(8, 8), "onHttpRequestCompleted - Response code: 500", 0, true},
        {"no answer", noAnswer(), png(8, 8), "onHttpRequestCompleted - Response failed", 0, true},
        {"body of two bytes", json("{}"), png(8, 8), "", 0, true},
        {"not JSON", json("{\"moregame\": [ {"), png(8, 8), "", 0, true},
        {"list is no array", json("{\"moregame\": {}}"), png(8, 8), "", 0, true},
        {"member of the wrong type", json("{\"moregame\": [{\"icon\": 1, \"ituneslink\": \"\", \"appname\": \"\"}]}"), png(8, 8), "", 0, true},
        {"icon is no picture", json("{\"moregame\": [" + entry + "]}"), answer(200, "GIF89a?", "image/gif"), "", 1, false},
        {"icon missing", json("{\"moregame\": [" + entry + "]}"), answer(404, ""), "", 1, false},
        {"icon not on the web", json("{\"moregame\": [{\"icon\": \"javascript:alert(1)\", \"ituneslink\": \"market://x\", " "\"appname\": " "\"One\"}]}"), png(8, 8), "", 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for every case keeps a document saved by one from reaching the next.
        // Declared before the game, it is also destroyed after it.
        testsupport::TempDir folder;
        server.serve(kDocumentPath, c.document);
        server.serve(iconPath(0), c.icon);
        // The server is shared by all cases, so each one counts only the requests made after this
        // point.
        const int iconsBefore = static_cast<int>(iconRequests().size());
        engine::Log::clear();

        headless::Options o;
        o.dataDir = folder.path();
        o.webBase = server.baseUrl();
        o.now = 1767225600;
        headless::HeadlessGame g(o);
        g.launch();
        ASSERT_TRUE(titletest::stepUntil(g, [&] { return logHasPrefix("Path= ") || logHas(c.logLine); }));
        if (c.iconRequests > 0) {
            ASSERT_TRUE(titletest::stepUntil(
                g, [&] { return static_cast<int>(iconRequests().size()) - iconsBefore == c.iconRequests; }));
        }
        // Sixty steps with 5 ms pauses give at least 300 ms of real time, enough for an unwanted
        // icon request or a late change of state to show before the checks.
        for (int i = 0; i < 60; ++i) {
            g.step();
            SDL_Delay(5);
        }
        if (*c.logLine) {
            EXPECT_TRUE(logHas(c.logLine));
        }
        EXPECT_EQ(isLoadedAllImageFromServer, 0);
        EXPECT_EQ(static_cast<int>(iconRequests().size()) - iconsBefore, c.iconRequests);
        if (c.ringClosed) {
            EXPECT_EQ(AlertIndex_MoreGame, 0);
            EXPECT_EQ(RingIndex, 0) << "the title has taken the end";
        }
        EXPECT_EQ(webTexture[0], nullptr);
    }
}

TEST_F(MoreGames, ADocumentOfMoreThanAHundredGamesFillsTheListsAndNoMore) {
    serveGames(150);
    launch();
    // The flag counts filled slots, not games: sixteen icons set it although 134 of the 150 games
    // never have theirs fetched.
    ASSERT_TRUE(waitFor([] { return isLoadedAllImageFromServer == 1; }));
    settle();
    // Index 99 is the last entry stored, so index 100 is the first that must leave no log line.
    EXPECT_EQ(webStrName[99], "Game 99");
    EXPECT_FALSE(logHasPrefix("URL Value appname is100:"));
    EXPECT_EQ(iconRequests().size(), 16u) << "only the sixteen slots fetch their icons";
}

}  // namespace

// An icon shows at 110 x 110: the web may send one 512 a side and no larger; a larger one ends the
// chain as a picture that is no picture does.
TEST_F(MoreGames, AnIconPastFiveHundredAndTwelveASideIsRefusedBeforeItIsDecoded) {
    serveGames(3);
    // The two widths sit on either side of the limit: 512 is the largest accepted and 513 the
    // smallest refused. Icon 2 stays valid, so only the broken chain can keep it from being
    // requested.
    server.serve(iconPath(0), png(512, 8));
    server.serve(iconPath(1), png(513, 8));
    launch();
    ASSERT_TRUE(waitFor([] { return logHasPrefix("TextureCache: cannot decode the image data"); }));
    settle();
    EXPECT_TRUE(logHas(
        "TextureCache: cannot decode the image data of moregameIcon1: its header claims 513 x 8 pixels, "
        "more than 512 a side"));
    // The refusal of icon 1 must not cost the list the icon it already holds.
    ASSERT_NE(webTexture[0], nullptr);
    EXPECT_EQ(webTexture[0]->getPixelsWide(), 512);
    EXPECT_EQ(webTexture[1], nullptr);
    EXPECT_EQ(iconRequests(), (std::vector<std::string>{iconPath(0), iconPath(1)}));
    EXPECT_NE(isLoadedAllImageFromServer, 1);
}
