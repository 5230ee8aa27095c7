// The title's web poster against a loopback web service: the first visit downloads, shows and keeps
// the poster; the close moves the turn on; a later visit to the slot takes the kept picture; and every
// way the service or its document can fail ends the popup and gives the title its input back.

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/director/EventListener.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "game/promo/RingAlert.h"
#include "tests/game/promo/PromoFixture.h"

namespace {

using namespace promotest;

// The path is used two ways: server.url() turns it into the absolute address put in the document,
// and requests() counts it as the server saw it.
constexpr const char* kPoster = "/pics/poster1.png";
constexpr const char* kStoreLink = "market://details?id=com.maker.burgers";

// The posters argument is pasted in as raw JSON, so the caller brings the square brackets of the
// list. The member name carries the slot, as "banner5" does for slot 5.
std::string bannerWith(const std::string& member, const std::string& posters) {
    return "{\"" + member + "\": " + posters + "}";
}

// Both picture addresses come from the one argument: /pics/poster1.png gives
// /pics/poster1.png-portrait as the portrait one, so the path of a request tells which orientation
// was chosen. Nothing is escaped, so the arguments must hold no quotes or backslashes.
std::string poster(const std::string& landscape, const std::string& link) {
    return "{\"bannerlandscape\": \"" + landscape + "\", \"bannerportrait\": \"" + landscape +
           "-portrait\", \"ituneslink\": \"" + link + "\"}";
}

// The helpers look the popup up afresh in the running scene and read the settings store on each
// call. They therefore serve the fixture's own game and the games that some tests build in a loop
// alike.
class WebPoster : public PromoTest {
protected:
    WebPoster() {
        // A loader with nothing to load: the title's input comes back only through the poster.
        server.serve("/webservice/api/moregames/71", json("{\"moregame\": []}"));
    }

    // Serving the same path again changes what the next visit gets, which the tests with two
    // documents or a table of cases rely on.
    void serveBanner(const std::string& body) { server.serve("/webservice/api/banner/71", json(body)); }
    // The document fills slots 1 and 2 but gives an answer just for slot 1's picture. Slot 2 is
    // there so that a close has a next slot to move on to.
    void serveStandardBanner() {
        serveBanner("{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "], \"banner2\": [" +
                    poster(server.url("/pics/poster2.png"), "market://details?id=com.maker.steaks") + "]}");
        server.serve(kPoster, png(200, 100));
    }

    // Null while another scene runs, while no child has the tag, and when the tagged child is of
    // another type: the cast passes a null through.
    RingAlert* popup() const { return dynamic_cast<RingAlert*>(titlePopup(PosterTag)); }

    // Null means that no poster is on screen yet, so the tests use this as their wait condition.
    // The overlay is a sprite of the same popup and is told apart by its picture name; a sprite
    // still hidden does not count.
    engine::Sprite* shownPoster() const {
        RingAlert* p = popup();
        if (!p) return nullptr;
        for (engine::Node* child : p->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getPictureName() != "black_screen.png" && sprite->isVisible())
                return sprite;
        }
        return nullptr;
    }

    // Needs the popup to be up, since its children are read without a null check.
    engine::Sprite* overlay() const {
        for (engine::Node* child : popup()->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getPictureName() == "black_screen.png")
                return sprite;
        return nullptr;
    }

    // The first menu among the title's children decides, and a title without a menu counts as
    // taking no input. The title must be the running scene.
    bool titleTakesInput() const {
        for (engine::Node* child : title()->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu->isEnabled();
        return false;
    }

    int setting(const std::string& key) const { return Settings().getIntegerForKey(key); }
    bool flag(const std::string& key) const { return Settings().getBoolForKey(key); }
};

// The times below are steps along one drop-in, so each run() adds to those before it: 0.4, 0.6,
// 0.8 and 1.0 seconds. Adding a step in between shifts every later expectation.
TEST_F(WebPoster, FirstVisitDownloadsShowsKeepsAndCloseMovesTheTurnOn) {
    serveStandardBanner();
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    EXPECT_EQ(isWebPosterLoaded, 1);
    EXPECT_EQ(Settings().getStringForKey("webPosterGameLink1"), kStoreLink);
    // The sprite is visible but still moving here, and the file is written after it has stopped.
    EXPECT_FALSE(dataFileExists("webPoster1.png")) << "the picture is kept once it has come to rest";

    // Shown at the placeholder's size, from below the screen.
    engine::Sprite* poster = shownPoster();
    // The served picture is 200 x 100, so 940 x 700 can come only from the placeholder and not
    // from the download.
    EXPECT_EQ(poster->getContentSize().width, 940);
    EXPECT_EQ(poster->getContentSize().height, 700);
    game().step();  // the frame the answer came in starts the drop-in: its clock runs from here
    game().run(0.4);
    // The rest position is 384, half of the 768 high layout. The bounce goes 30 above it (414) and
    // then 30 below it (354) before it settles.
    EXPECT_NEAR(poster->getPositionY(), 414, 1) << "risen past its rest after 0.4 s";
    game().run(0.2);
    EXPECT_NEAR(poster->getPositionY(), 354, 1) << "below its rest after 0.6 s";
    game().run(0.2);
    EXPECT_EQ(poster->getPositionX(), 512);
    EXPECT_EQ(poster->getPositionY(), 384) << "at rest after 0.8 s";
    game().run(0.2);
    EXPECT_EQ(overlay()->getOpacity(), 145) << "the overlay has faded in after 1.0 s";

    // Kept as shown: the downloaded picture's own size times the layout's smaller scale.
    ASSERT_TRUE(dataFileExists("webPoster1.png"));
    // The file is decoded again rather than just found, which proves that it is a whole picture.
    // At the layout's own size the scale is 1, so 200 x 100 stays 200 x 100. The surface belongs
    // to the test and is freed below.
    SDL_Surface* kept = IMG_Load(data.file("webPoster1.png").c_str());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->w, 200);
    EXPECT_EQ(kept->h, 100);
    SDL_FreeSurface(kept);

    // A tap on the poster opens its store link and leaves it up.
    game().tap(512, 384);
    ASSERT_EQ(calls(game(), "showMoreApps").size(), 1u);
    EXPECT_EQ(calls(game(), "showMoreApps")[0][0], kStoreLink);
    EXPECT_TRUE(logHas(std::string("Request to: ") + kStoreLink));

    ASSERT_TRUE(game().tapSprite("web_close.png"));
    // The result of the second tap is not checked, because the button may already be gone or
    // disabled. What counts is that the turn goes from 1 to 2 and not to 3.
    game().tapSprite("web_close.png");
    game().run(1.0);
    game().step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(setting("getPosterTurnIndex"), 2) << "two taps on the close move the turn once";
    EXPECT_EQ(setting("lastPosterWas"), 1);
    EXPECT_TRUE(flag("isWebPosterLoadedInCache1"));
    EXPECT_EQ(AlertIndex, 0);
    // The flag was 1 while the poster was up and is 2 after the close, so the two states can be
    // told apart later.
    EXPECT_EQ(isWebPosterLoaded, 2);
    EXPECT_EQ(RingIndex, 0) << "the title has taken the close";
    EXPECT_TRUE(titleTakesInput());
}

// A detailed poster's PNG takes most of a second to encode: the frame the poster comes to rest in
// copies its pixels only, and a worker writes the file, whole and at the screen's scale, by the next.
TEST_F(WebPoster, TheKeptPictureIsEncodedOffTheFrameThatKeepsIt) {
    options.width = 1536;  // the layout's smaller scale: 1.5
    options.height = 1152;
    serveBanner("{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "]}");
    // Noise hardly compresses, so this PNG is slow to encode. A flat picture could be written
    // within the frame and would not show whether the encoding had left it.
    server.serve(
        kPoster,
        answer(200, testsupport::EncodedPicture(1000, 600, testsupport::PictureContent::Noise), "image/png"));
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    engine::Sprite* shown = shownPoster();
    int frame = 0, restFrame = -1, fileFrame = -1;
    // The loop notes the first frame in which each event is seen and stops at the file, or after
    // 120 frames if none comes. Both are looked at after the same step, so a file written in the
    // rest frame itself would give equal numbers.
    for (; frame < 120 && fileFrame < 0; ++frame) {
        game().step();
        // The drop-in is an action on the sprite, so a count of zero marks the frame in which it
        // has come to rest.
        if (restFrame < 0 && shown->getNumberOfRunningActions() == 0) restFrame = frame;
        if (dataFileExists("webPoster1.png")) fileFrame = frame;
    }
    ASSERT_GE(restFrame, 0);
    EXPECT_EQ(shown->getPositionY(), 384 * 1.5f) << "at rest";
    // Exactly one frame apart: an equal number would mean that the rest frame waited for the
    // encoder, a larger one that the next frame did not wait for the worker.
    EXPECT_EQ(fileFrame, restFrame + 1) << "the file is there at the end of the frame that keeps it";
    SDL_Surface* kept = IMG_Load(data.file("webPoster1.png").c_str());
    ASSERT_NE(kept, nullptr) << IMG_GetError();
    // 1000 x 600 at scale 1.5 gives 1500 x 900.
    EXPECT_EQ(kept->w, 1500);
    EXPECT_EQ(kept->h, 900);
    SDL_FreeSurface(kept);
    // The bytes are written under the temporary name first, and nothing of that name may stay once
    // the picture is in place.
    EXPECT_FALSE(dataFileExists("webPoster1.png.tmp"));
}

// Bytes between markers that the JPEG decoder skips do not make the poster "no picture".
TEST_F(WebPoster, AJpegWithStrayBytesBeforeItsFrameHeaderIsShown) {
    std::string jpeg =
        testsupport::EncodedPicture(64, 48, testsupport::PictureContent::Flat, engine::ImageFormat::JPEG);
    // FF C0 is the marker of a baseline JPEG's frame header, and the three zero bytes go right in
    // front of it. If the encoder wrote no such marker, find() would return npos and insert()
    // would throw, so the test cannot pass on an unchanged picture. The count constructor is
    // needed because a literal of zeros would end at its first one.
    jpeg.insert(jpeg.find("\xff\xc0"), std::string(3, '\0'));
    serveBanner("{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "]}");
    server.serve(kPoster, answer(200, jpeg, "image/jpeg"));
    launch();
    // The second condition ends the wait as soon as the popup gives up, so a rejected picture
    // fails at the next line instead of using up the frame budget.
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr || AlertIndex == 0; }));
    ASSERT_NE(shownPoster(), nullptr);
    // The texture's width is asked for because the sprite's content size is the placeholder's and
    // says nothing about the decoded picture.
    EXPECT_EQ(shownPoster()->getTexture()->getPixelsWide(), 64);
    EXPECT_FALSE(logHas("call here5"));
}

TEST_F(WebPoster, AVisitToAKeptSlotWithTheSameLinkShowsTheFileWithoutAPictureRequest) {
    serveStandardBanner();
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    game().run(1.0);
    ASSERT_TRUE(game().tapSprite("web_close.png"));
    game().run(1.2);
    ASSERT_EQ(requests(kPoster), 1);

    // Checked before it is overwritten: the close must have stored 2, or setting it to 1 would
    // prove nothing.
    ASSERT_EQ(setting("getPosterTurnIndex"), 2);
    game().setInt("getPosterTurnIndex", 1);  // as five closes later
    // The restart keeps the data folder and the store, so the second visit finds both the kept
    // picture and the link saved with it.
    game().restart();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    EXPECT_EQ(requests(kPoster), 1) << "no second picture request";
    EXPECT_EQ(shownPoster()->getContentSize().width, 940);
    game().run(0.9);
    EXPECT_EQ(shownPoster()->getPositionY(), 384);
}

// The first launch is on slot 1, for which this document has no member, so no poster is shown. The
// turn is then set to 5, and the restart is the visit under test.
TEST_F(WebPoster, ClosingSlotFiveWrapsTheTurnToOne) {
    serveBanner(bannerWith("banner5", "[" + poster(server.url(kPoster), kStoreLink) + "]"));
    server.serve(kPoster, png(64, 48));
    options.dataDir = data.path();
    launch();
    game().setInt("getPosterTurnIndex", 5);
    game().restart();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    game().run(1.0);
    ASSERT_TRUE(game().tapSprite("web_close.png"));
    game().run(1.2);
    // 5 is followed by 1 and not by 6, while lastPosterWas keeps the slot that was closed.
    EXPECT_EQ(setting("getPosterTurnIndex"), 1);
    EXPECT_EQ(setting("lastPosterWas"), 5);
    EXPECT_TRUE(dataFileExists("webPoster5.png"));
}

TEST_F(WebPoster, AClosedDuringTheDropInKeepsThePictureUnderItsOwnSlot) {
    serveStandardBanner();
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    // At 0.3 seconds the drop-in, which takes 0.8, is still running, so the picture has not been
    // kept when the close is tapped.
    game().run(0.3);
    ASSERT_TRUE(game().tapSprite("web_close.png"));
    game().run(1.2);
    EXPECT_EQ(setting("getPosterTurnIndex"), 2);
    EXPECT_TRUE(dataFileExists("webPoster1.png"));
    // The close has already moved the turn to 2. A file name built from the current turn, and not
    // from the slot of the shown poster, would end up here.
    EXPECT_FALSE(dataFileExists("webPoster2.png")) << "slot 2 has had no poster yet";
}

TEST_F(WebPoster, TheLastPosterOfTheSlotDecidesAndTheOrientationPicksItsPicture) {
    serveBanner(bannerWith("banner1", "[" + poster(server.url("/pics/first.png"), "market://first") + ", " +
                                          poster(server.url("/pics/second.png"), "market://second") + "]"));
    // The portrait picture is given an answer as well, so a wrong choice would load normally and
    // be caught by the request counts below.
    server.serve("/pics/second.png", png(50, 50));
    server.serve("/pics/second.png-portrait", png(50, 50));
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    EXPECT_EQ(requests("/pics/first.png"), 0);
    EXPECT_EQ(requests("/pics/second.png"), 1);
    EXPECT_EQ(requests("/pics/second.png-portrait"), 0)
        << "a landscape screen never asks for the portrait one";
    EXPECT_EQ(webPosterGameLink, "market://second");
}

TEST_F(WebPoster, OnAPortraitScreenThePortraitPictureDropsInAndTheCloseEndsThePopup) {
    options.width = 768;
    options.height = 1024;
    serveBanner("{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "]}");
    // The landscape picture has no answer here, so the poster can appear only by way of the
    // portrait address.
    server.serve(std::string(kPoster) + "-portrait", png(70, 94));
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    EXPECT_EQ(requests(kPoster), 0) << "a portrait screen never asks for the landscape picture";
    engine::Sprite* shown = shownPoster();
    EXPECT_EQ(shown->getContentSize().width, 700) << "the portrait placeholder's size";
    game().run(1.0);
    // 768 x 1024 against 1024 x 768: sx 0.75, sy 4/3
    EXPECT_NEAR(shown->getPositionX(), 384 * 0.75f, 0.01);
    EXPECT_NEAR(shown->getPositionY(), 512 * 4.0f / 3, 0.01);
    EXPECT_TRUE(dataFileExists("webPoster1.png"));
    ASSERT_TRUE(game().tapSprite("web_close.png"));
    game().run(1.2);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(isWebPosterLoaded, 2);
    EXPECT_EQ(setting("getPosterTurnIndex"), 2);
}

TEST_F(WebPoster, APosterTapLeavesTheExitPanelsModeAlone) {
    serveStandardBanner();
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    game().run(1.0);
    // The mode is set by hand while the poster is up. The tap must still reach the poster, which
    // the one call below shows, and leave this value as it is.
    AlertIndexEx = ExitConfirm;
    game().tap(512, 384);
    EXPECT_EQ(AlertIndexEx, ExitConfirm);
    EXPECT_EQ(calls(game(), "showMoreApps").size(), 1u);
}

TEST_F(WebPoster, AStoreLinkThatIsNoWebOrStoreAddressIsNotHandedToTheHost) {
    // The picture itself is good, so the poster is shown and the link is the one thing in the
    // document that can be refused.
    serveBanner("{\"banner1\": [" + poster(server.url(kPoster), "javascript:alert(1)") + "]}");
    server.serve(kPoster, png(8, 8));
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    game().run(1.0);
    game().tap(512, 384);
    EXPECT_TRUE(calls(game(), "showMoreApps").empty());
    EXPECT_NE(popup(), nullptr) << "the poster stays up for its close button";
}

TEST_F(WebPoster, ANewDocumentReplacesTheKeptOneWholly) {
    // The padding makes the first document some 400 bytes longer than the second. If the new one
    // were written over the old without cutting it off, the tail would remain and the byte
    // comparison at the end would fail.
    serveBanner("{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "], \"padding\": \"" +
                std::string(400, 'x') + "\"}");
    server.serve(kPoster, png(8, 8));
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    const std::string shorter = "{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "]}";
    serveBanner(shorter);
    // The first poster is not closed before, so the turn stays at 1 and the second visit reads the
    // same slot.
    visitTitleAgain();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    std::ifstream in(data.file("bannerFile.json"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), shorter);
}

// A document that cannot be kept is still the one shown: the answer is read, not an older copy of
// it, and the failed write leaves one log line.
TEST_F(WebPoster, ADocumentThatCannotBeKeptIsStillTheOneShown) {
    const std::string older =
        "{\"banner1\": [" + poster(server.url("/pics/older.png"), "market://older") + "]}";
    // The temporary stream closes at the end of the statement, so the older document is on disk
    // before the game starts.
    std::ofstream(data.file("bannerFile.json")) << older;
    // A directory cannot be opened as a file for writing, so the document's temporary file cannot
    // be made.
    std::filesystem::create_directory(data.file("bannerFile.json.tmp"));  // the write's way is blocked
    server.serve("/pics/older.png", png(8, 8));
    serveStandardBanner();
    launch();
    ASSERT_TRUE(waitFor([&] { return shownPoster() != nullptr; }));
    EXPECT_EQ(requests(kPoster), 1);
    EXPECT_EQ(requests("/pics/older.png"), 0);
    EXPECT_EQ(webPosterGameLink, kStoreLink);
    EXPECT_EQ(Settings().getStringForKey("webPosterGameLink1"), kStoreLink);
    // Each comparison adds 1 or 0, which counts the matching lines. A plain search for the text
    // would not notice a failure logged twice.
    int failures = 0;
    for (const std::string& line : engine::Log::lines())
        failures += line.find("cannot write") != std::string::npos;
    EXPECT_EQ(failures, 1);
    std::ifstream in(data.file("bannerFile.json"), std::ios::binary);
    // The failed write must leave the earlier file as it was, byte for byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), older);
}

TEST_F(WebPoster, ADocumentThatComesAfterThePopupEndedChangesNothing) {
    server.serve("/webservice/api/banner/71",
                 answer(200, "{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "]}",
                        "application/json", 300));
    launch();
    // This happens during the 300 ms for which the server holds the answer back, so the document
    // arrives when AlertIndex is already 0.
    AlertIndex = 0;  // another popup has ended meanwhile
    // 120 frames with a 5 ms pause each are at least 600 ms, twice the delay, so the checks below
    // run after the answer and not before it.
    settle(120);
    EXPECT_FALSE(dataFileExists("bannerFile.json"));
    EXPECT_FALSE(logHas("Path= " + data.file("bannerFile.json")));
    EXPECT_EQ(requests(kPoster), 0);
}

// A turn the store holds outside 1..5 is read as the nearest slot: that slot's poster shows, and
// its close moves the turn on into the rotation again.
TEST_F(WebPoster, ATurnOutsideOneToFiveShowsTheNearestSlotAndCloseMovesOn) {
    // The turn as stored, the slot it is read as, and the turn after the close. For 6 the slot is
    // 5 and the next turn wraps to 1; for -3 the slot is 1 and the next turn is 2.
    struct Case {
        int stored, slot, next;
    };
    // INT_MAX also shows that the value is brought into range before one is added, since adding
    // first would overflow.
    for (const Case& c : {Case{0, 1, 2}, Case{-3, 1, 2}, Case{6, 5, 1}, Case{INT_MAX, 5, 1}}) {
        SCOPED_TRACE(c.stored);
        // Declared before the game, so the game is destroyed first and the folder outlives it. A
        // fresh folder for each case also keeps a picture or document of an earlier case from
        // being found.
        testsupport::TempDir folder;
        const std::string link = "market://details?id=slot" + std::to_string(c.slot);
        server.serve("/webservice/api/banner/71",
                     json(bannerWith("banner" + std::to_string(c.slot),
                                     "[" + poster(server.url(kPoster), link) + "]")));
        server.serve(kPoster, png(8, 8));
        // The case has a game of its own and the fixture's is never launched, so game() and
        // waitFor() must not be used in this loop.
        headless::HeadlessGame g(firstLaunchIn(folder));
        g.launch();
        g.setInt("getPosterTurnIndex", c.stored);
        g.restart();
        ASSERT_TRUE(titletest::stepUntil(g, [&] { return shownPoster() != nullptr; }));
        EXPECT_EQ(webPosterGameLink, link);
        EXPECT_EQ(Settings().getStringForKey("webPosterGameLink" + std::to_string(c.slot)), link);
        g.run(1.0);
        ASSERT_TRUE(g.tapSprite("web_close.png"));
        g.run(1.2);
        EXPECT_EQ(setting("getPosterTurnIndex"), c.next);
        EXPECT_EQ(setting("lastPosterWas"), c.slot);
    }
}

// Every failure of the service, its document or the picture: the popup ends before anything is shown,
// with the log lines of the failed request where there are any, and the title takes input again.
TEST_F(WebPoster, EveryFailureEndsThePopupAndGivesTheTitleItsInputBack) {
    struct Case {
        const char* name;
        Answer banner;
        Answer picture;
        int turn;             // the saved slot at the visit
        const char* logLine;  // a line the failure leaves, or ""
        bool pictureRequested;
    };
    // A well-formed document, shared by the cases in which the picture is what fails.
    const std::string good = "{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "]}";
    // clang-format off
    const Case cases[] = {
        {"HTTP 500", answer(500, "oops"), png(8, 8), 1, "onHttpRequestCompleted - Response code: 500", false},
        {"no answer", noAnswer(), png(8, 8), 1, "onHttpRequestCompleted - Response failed", false},
        {"body of two bytes", json("{}"), png(8, 8), 1, "", false},
        {"not JSON", json("{\"banner1\": [ {"), png(8, 8), 1, "", false},
        {"slot is no list", json("{\"banner1\": \"poster.png\"}"), png(8, 8), 1, "", false},
        {"member of the wrong type", json("{\"banner1\": [{\"bannerlandscape\": 7, \"bannerportrait\": \"\", \"ituneslink\": \"\"}]}"), png(8, 8), 1, "", false},
        {"no member for the slot", json("{\"banner2\": []}"), png(8, 8), 1, "", false},
        {"empty list", json("{\"banner1\": []}"), png(8, 8), 1, "", false},
        {"picture missing", json(good), answer(404, "gone"), 1, "call here5", true},
        {"picture is no picture", json(good), answer(200, "<html>not a picture</html>", "text/html"), 1, "call here5", true},
        {"picture not on the web", json("{\"banner1\": [" + poster("file:///etc/passwd", kStoreLink) + "]}"), png(8, 8), 1, "call here5", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        server.serve("/webservice/api/banner/71", c.banner);
        server.serve(kPoster, c.picture);
        // The server lives through the whole table and its list of requests keeps growing, so each
        // case compares with the count at its start.
        const int picturesBefore = requests(kPoster);
        // Several cases expect the same line, so one left by an earlier case must not satisfy a
        // later one.
        engine::Log::clear();

        headless::HeadlessGame g(firstLaunchIn(folder));
        g.launch();
        if (c.turn != 1) {
            g.setInt("getPosterTurnIndex", c.turn);
            g.restart();
        }
        // The three conditions belong together: the popup is gone, its mode is cleared, and the
        // title has reacted to the end.
        ASSERT_TRUE(titletest::stepUntil(g, [&] { return RingIndex == 0 && AlertIndex == 0 && !popup(); }));
        // Half a minute of nothing is not needed: 30 more frames give a popup that comes back, or
        // a late poster, the chance to show itself before the checks.
        for (int i = 0; i < 30; ++i)
            g.step();
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(AlertIndex, 0);
        EXPECT_EQ(RingIndex, 0) << "the title has taken the end";
        EXPECT_TRUE(titleTakesInput());
        // The flag is a global that carries over from case to case, so the test rules out just the
        // value that stands for a poster on screen.
        EXPECT_NE(isWebPosterLoaded, 1) << "no poster was shown";
        if (*c.logLine) {
            EXPECT_TRUE(logHas(c.logLine));
        }
        EXPECT_EQ(requests(kPoster) - picturesBefore, c.pictureRequested ? 1 : 0);
        std::ifstream kept(folder.file("webPoster1.png"));
        EXPECT_FALSE(kept.good());
    }
}

TEST_F(WebPoster, ARefusedConnectionLogsTheFailedRequest) {
    // Nothing is expected to listen on this loopback port, so the connection is refused at once.
    // launch() fills in the fixture's server only where webBase is empty and so keeps this
    // address.
    options.webBase = "http://127.0.0.1:1";
    launch();
    ASSERT_TRUE(waitFor([&] { return logHas("onHttpRequestCompleted - Response failed"); }));
    game().step();
    // With no HTTP answer there is no status, and the code is logged as 0.
    EXPECT_TRUE(logHas("onHttpRequestCompleted - Response code: 0"));
    EXPECT_TRUE(logHasPrefix("onHttpRequestCompleted - Error buffer: "));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(AlertIndex, 0);
}

TEST_F(WebPoster, AServiceThatDoesNotAnswerInTimeEndsThePopup) {
    server.serve("/webservice/api/banner/71", answer(200, "{}", "application/json", 3000));
    // The launch is offline because the HTTP client can be reached only once the game runs. The
    // shorter timeouts are thus in place before the banner is asked for on the second visit.
    options.online = false;
    options.webRealTime = true;
    launch();
    // Both limits are far below the server's delay of 3000 ms, so the request runs out of time
    // before the answer is due.
    engine::Director::getInstance()->getHttpClient()->setTimeouts(std::chrono::milliseconds(200),
                                                                  std::chrono::milliseconds(300));
    game().setOnline(true);
    visitTitleAgain();
    // The popup is up while the banner is in flight, so finding it gone at the end shows that the
    // timeout ended it.
    ASSERT_NE(popup(), nullptr);
    // the title's other documents fail at once with their 404s, beside the banner still in flight
    ASSERT_TRUE(waitFor([&] {
        // Other failed requests log the same prefix, so the line must also speak of a timeout to
        // count as the banner's.
        for (const std::string& line : engine::Log::lines())
            if (line.rfind("onHttpRequestCompleted - Error buffer: ", 0) == 0 &&
                line.find("timed out") != std::string::npos)
                return true;
        return false;
    }));
    game().step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(AlertIndex, 0);
}

TEST_F(WebPoster, APictureThatComesAfterPlayDrawsNothing) {
    serveBanner("{\"banner1\": [" + poster(server.url(kPoster), kStoreLink) + "]}");
    server.serve(kPoster, answer(200, pngPicture(8, 8), "image/png", 400));
    launch();
    // The server has the request but holds the picture back for 400 ms, so the flag below changes
    // while the download is under way.
    ASSERT_TRUE(waitFor([&] { return requests(kPoster) == 1; }));
    isSplash = false;  // what Play does
    ASSERT_TRUE(waitFor([&] { return AlertIndex == 0; }));
    EXPECT_EQ(shownPoster(), nullptr);
    EXPECT_NE(isWebPosterLoaded, 1);
}

// A document the service leaves hanging holds its own answer back and nothing else: the banner and its
// poster come while the badge's document has not answered (the web in real time, as on a device).
TEST_F(WebPoster, ADocumentThatHangsDoesNotHoldThePosterBack) {
    serveStandardBanner();
    server.serve("/webservice/api/singlegame/71", answer(200, "{}", "application/json", 8000));
    options.webRealTime = true;
    launch();
    // The limit of 5 seconds lies below the 8 seconds for which the badge's document hangs, so a
    // poster that waited for it would come too late. It is a wall clock limit because the web runs
    // in real time here and a number of frames would say little.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!shownPoster() && std::chrono::steady_clock::now() < until) {
        game().step();
        SDL_Delay(5);
    }
    EXPECT_NE(shownPoster(), nullptr) << "the poster waited for the hanging document";
    EXPECT_EQ(requests(kPoster), 1);
    // Once answered, the two-byte body would leave this line. Its absence shows that the poster
    // came first and not that the delay had already passed.
    EXPECT_FALSE(logHas("singlegame: the document is too short")) << "the hanging document has not answered";
}

// A kill while a poster was written leaves the slot's temporary file; the next start removes it, and
// only it: the kept pictures, other files and anything of that name that is no regular file stay.
TEST_F(WebPoster, AStartRemovesThePosterFilesAKillLeftHalfWritten) {
    namespace fs = std::filesystem;
    // The stream is a temporary, so the file is closed and complete when the call returns.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(data.file(name), std::ios::binary) << bytes;
    };
    // The link's target lies in a folder of its own, so a removal that followed the link would be
    // seen outside the data folder.
    testsupport::TempDir outside;
    const std::string target = outside.file("kept.png");
    std::ofstream(target) << "not ours";
    // Slots 1, 3 and 5 get regular leftovers, while 2 becomes a link and 4 a directory below, so
    // each of the five names is tried once.
    for (int slot : {1, 3, 5})
        write("webPoster" + std::to_string(slot) + ".png.tmp", std::string(4096, 'x'));
    write("webPoster3.png", pngPicture(4, 4));
    // The name fits the pattern but 6 is outside the slots 1 to 5, so the file must stay.
    write("webPoster6.png.tmp", "no slot of ours");
    write("bannerFile.json.tmp", "{}");
    fs::create_symlink(target, data.file("webPoster2.png.tmp"));
    fs::create_directory(data.file("webPoster4.png.tmp"));
    launch();
    game().step();
    // symlink_status looks at the name itself and does not follow a link, so a link counts as
    // present even if its target were gone.
    for (const char* gone : {"webPoster1.png.tmp", "webPoster3.png.tmp", "webPoster5.png.tmp"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(data.file(gone)))) << gone;
    for (const char* kept : {"webPoster3.png", "webPoster6.png.tmp", "bannerFile.json.tmp",
                             "webPoster2.png.tmp", "webPoster4.png.tmp"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(data.file(kept)))) << kept;
    EXPECT_TRUE(fs::is_symlink(data.file("webPoster2.png.tmp")));
    EXPECT_TRUE(fs::is_directory(data.file("webPoster4.png.tmp")));
    std::ifstream in(target);
    // The empty braces make the end iterator, so the whole file is read: the link and the contents
    // of its target must both be untouched.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");
}

}  // namespace
