// The photo screen opened from the title: the entrance, the title's place by level, the delayed
// interstitial, the four buttons, the snapshot written before it is shared, and the dark overlay
// of a key release that the next key release takes down.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/leftovers/LastScreen.h"
#include "game/map/LevelSelect.h"
#include "game/promo/PromoLinks.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlert.h"
#include "game/promo/RingAlert_MoreGame.h"
#include "tests/game/leftovers/ScreensFixture.h"

namespace {

using leftovertest::ScreensTest;
using testsupport::RunningLayer;
using testsupport::Showing;

// Button centres in the design frame.
constexpr engine::Vec2 kMoreGames{322, 55};
constexpr engine::Vec2 kHome{452, 55};
constexpr engine::Vec2 kShare{572, 55};
constexpr engine::Vec2 kRate{692, 52};

// Everything the tests read back comes through these helpers. The snapshot path is where a test
// plants or inspects the file, press() carries a button through to its task, and storeLinks() and
// photoOf() expose the outcome.
class LastScreenTest : public ScreensTest {
protected:
    // The tests also occupy this path themselves, with text or with a directory, to steer how a
    // screen loads or writes its photo.
    std::string snapshot() const { return data.file("RenderedImage.jpg"); }
    void tap(engine::Vec2 at) { game().tap(at.x, at.y); }
    // A tap and its 0.4 s press, after which the button's task runs.
    void press(engine::Vec2 at) {
        // The tap only begins the press. Running 0.45 s passes its 0.4 s with 0.05 s to spare, so
        // the task has run when press() returns.
        tap(at);
        game().run(0.45);
    }
    // One argument list per call, in call order. Rate and More Games both report here, so a test
    // tells them apart by the link in argument 0.
    std::vector<std::vector<std::string>> storeLinks() {
        return testsupport::HostCalls(game(), "showMoreApps");
    }
    // The snapshot sprite: the second picture on the layer, after the background and the backdrop.
    static engine::Sprite* photoOf(LastScreen* screen) {
        // Index 2 relies on the order of the layer's children. A node inserted ahead of the photo
        // would shift it, and a child that is no sprite gives null, which the callers do not
        // expect.
        return dynamic_cast<engine::Sprite*>(screen->getChildren()[2]);
    }
};

// The entrance is sampled at 0, 0.4, 0.6 and 1.1 s, which brackets the request at 0.5 s and shows
// that the title appears only after the photo has reached full size.
TEST_F(LastScreenTest, FromTheTitleItSpinsInAndAsksForTheInterstitialAtHalfASecond) {
    ASSERT_EQ(indexScene, 0);
    // Hides may already have been counted before the screen opens, so only the difference of one
    // is checked.
    const int hides = hostCalls("hideAd");
    LastScreen* screen = open<LastScreen>("LastScreen");
    EXPECT_EQ(indexScene, 1);
    EXPECT_EQ(hostCalls("hideAd"), hides + 1);
    engine::Node* title = Showing(screen, "title_photo.png");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), engine::Vec2(230, 580));
    EXPECT_EQ(title->getLocalZOrder(), 21);
    EXPECT_EQ(title->getOpacity(), 0);
    EXPECT_EQ(title->getRotation(), -30);
    EXPECT_EQ(photoOf(screen)->getScaleX(), 0);

    game().run(0.4);
    EXPECT_EQ(hostCalls("loadChartboost"), 0);
    game().run(0.2);
    EXPECT_EQ(hostCalls("loadChartboost"), 1);
    EXPECT_EQ(photoOf(screen)->getScaleX(), 1);
    EXPECT_EQ(title->getOpacity(), 0);
    game().run(0.5);
    EXPECT_EQ(title->getOpacity(), 255);
    // Still one at 1.1 s: the request is made once and does not repeat.
    EXPECT_EQ(hostCalls("loadChartboost"), 1);
}

TEST_F(LastScreenTest, TheTitleStandsWhereTheLevelPutsIt) {
    struct Case {
        int level;
        engine::Vec2 at;
    };
    // Levels 0, 2 and 4 share one place, while 1, 3 and 5 stand 10 higher and step 20 to the left
    // each time: x is 200, 180, then 160.
    for (Case c : {Case{0, {230, 580}}, Case{1, {200, 590}}, Case{2, {230, 580}}, Case{3, {180, 590}},
                   Case{4, {230, 580}}, Case{5, {160, 590}}}) {
        // The level has to be set before the screen opens, because the position is checked
        // straight after opening with no frame run.
        LevelNumber = c.level;
        LastScreen* screen = open<LastScreen>("LastScreen");
        EXPECT_EQ(Showing(screen, "title_photo.png")->getPosition(), c.at) << "level " << c.level;
    }
}

TEST_F(LastScreenTest, WithoutASnapshotThePhotoKeepsItsWhiteFrame) {
    LastScreen* screen = open<LastScreen>("LastScreen");
    EXPECT_EQ(photoOf(screen)->getPictureName(), "whiteFrame.png");
    EXPECT_TRUE(testsupport::LogHas("LastScreen: no RenderedImage.jpg yet, the photo keeps its white frame"));

    // a file that is no picture: the frame again, and no crash
    std::ofstream(snapshot()) << "not a jpeg";
    screen = open<LastScreen>("LastScreen");
    EXPECT_EQ(photoOf(screen)->getPictureName(), "whiteFrame.png");
    game().run(1);
}

TEST_F(LastScreenTest, ShareWritesTheSnapshotThenHandsItToTheHostAndTheNextScreenShowsIt) {
    LastScreen* screen = open<LastScreen>("LastScreen");
    game().run(1);
    press(kShare);
    ASSERT_TRUE(std::filesystem::exists(snapshot()));
    // press() returns 0.05 s after the button's press ends, so both the write and the hand-over to
    // the host must fit in that margin.
    EXPECT_EQ(hostCalls("ShareImageJNI"), 1);
    EXPECT_TRUE(menuOf(screen)->isVisible());
    EXPECT_TRUE(menuOf(screen)->isEnabled());
    // Decoding the file proves it holds a whole picture and not just some bytes. The surface
    // belongs to the test, which frees it below.
    SDL_Surface* picture = IMG_Load(snapshot().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1024);
    EXPECT_EQ(picture->h, 768);
    SDL_FreeSurface(picture);

    screen = open<LastScreen>("LastScreen");
    engine::Sprite* photo = photoOf(screen);
    EXPECT_EQ(photo->getPictureName(), snapshot());
    EXPECT_EQ(photo->getContentSize(), engine::Size(1024, 768));
    EXPECT_FALSE(photo->getTexture()->isPlaceholder());

    // a second share replaces the file, and the screen after it loads the new one, not the cached one
    const auto firstWrite = std::filesystem::last_write_time(snapshot());
    game().run(1);
    press(kShare);
    EXPECT_EQ(hostCalls("ShareImageJNI"), 2);
    // Not strictly later, because two writes close together can carry the same time on a coarse
    // file clock.
    EXPECT_GE(std::filesystem::last_write_time(snapshot()), firstWrite);
    // Kept only as an address to compare. It is not dereferenced after the next screen opens.
    engine::Texture* before = photo->getTexture();
    screen = open<LastScreen>("LastScreen");
    EXPECT_NE(photoOf(screen)->getTexture(), before);
}

TEST_F(LastScreenTest, ASnapshotThatCannotBeWrittenIsNotShared) {
    // A directory under the same name cannot be opened as a file for writing, which makes the save
    // fail without touching permissions.
    std::filesystem::create_directory(snapshot());  // the file's place is taken
    LastScreen* screen = open<LastScreen>("LastScreen");
    game().run(1);
    press(kShare);
    // The extra 0.1 s gives a late hand-over the chance to show up before the count is expected to
    // be zero.
    game().run(0.1);
    EXPECT_EQ(hostCalls("ShareImageJNI"), 0);
    EXPECT_TRUE(testsupport::LogHas("LastScreen: RenderedImage.jpg was not written, nothing to share"));
    EXPECT_TRUE(menuOf(screen)->isVisible());
    EXPECT_TRUE(menuOf(screen)->isEnabled());
}

TEST_F(LastScreenTest, RateOpensTheGamesStorePageOncePerPress) {
    open<LastScreen>("LastScreen");
    tap(kRate);
    game().run(0.1);
    tap(kRate);  // still pressed: ignored
    // The second tap came 0.1 s into the 0.4 s press. By 0.5 s the first press has finished, so
    // one sound and one link mean the second started nothing.
    game().run(0.4);
    EXPECT_EQ(played("button.mp3"), 1);
    ASSERT_EQ(storeLinks().size(), 1u);
    EXPECT_EQ(storeLinks()[0][0], PromoLinks::storePage);
    EXPECT_EQ(std::string(PromoLinks::storePage).find("com.velmora.pannora2") != std::string::npos, true);
}

TEST_F(LastScreenTest, HomeFadesToTheLevelMap) {
    LastScreen* screen = open<LastScreen>("LastScreen");
    press(kHome);
    // The menu is already off when the fade begins, so no other button can start a second
    // transition.
    EXPECT_FALSE(menuOf(screen)->isEnabled());
    game().run(0.6);
    EXPECT_NE(RunningLayer<LevelSelect>(), nullptr);
}

TEST_F(LastScreenTest, MoreGamesOpensTheListOnlyOnceTheTitleHasIt) {
    struct Case {
        int googleIndex;
        bool online;
        bool listLoaded;
        bool developerPage;
        bool list;
    };
    // Offline nothing opens, even with the list loaded. Online without the list the developer page
    // opens, and with it the list does. Index 0 opens neither, even when online and loaded.
    for (Case c : {Case{1, false, true, false, false}, Case{1, true, false, true, false},
                   Case{1, true, true, false, true}, Case{0, true, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.googleIndex << c.online << c.listLoaded);
        isPlayGoogleAccountIndex = c.googleIndex;
        isLoadMoreGames = c.listLoaded;
        isLoadedAllImageFromServer = 1;  // the list builds from what is stored, with no fetch
        game().setOnline(c.online);
        // Host calls pile up over the four cases, so each case measures its own growth.
        const size_t links = storeLinks().size();
        LastScreen* screen = open<LastScreen>("LastScreen");
        press(kMoreGames);
        EXPECT_EQ(storeLinks().size() - links, c.developerPage ? 1u : 0u);
        if (c.developerPage) {
            EXPECT_EQ(storeLinks().back()[0], PromoLinks::developerPage);
        }
        auto* list = dynamic_cast<RingAlert_MoreGame*>(screen->getChildByTag(MoreGamesTag));
        EXPECT_EQ(list != nullptr, c.list);
        EXPECT_EQ(menuOf(screen)->isEnabled(), !c.list);
        if (c.list) {
            // a key release under the list only clicks
            const int clicks = played("button.mp3");
            game().keyBack();
            EXPECT_EQ(played("button.mp3"), clicks + 1);
            // A count of seven includes the list and leaves no room for a dark overlay, which the
            // same key would add on a bare screen.
            EXPECT_EQ(screen->getChildrenCount(), 7u);
            // the list going away gives the screen its input back on the next poll
            list->removeFromParent();
            // Removing the list is not enough: the screen learns of it from this value, and its
            // poll then enables the menu and sets the value back to 0. The list pointer must not
            // be used from here on.
            RingIndex = RingClosed;
            game().run(0.5);
            EXPECT_TRUE(menuOf(screen)->isEnabled());
            EXPECT_EQ(RingIndex, 0);
        }
    }
    // The last case leaves this global at 0, and it outlives the screens, so it is put back to 1.
    isPlayGoogleAccountIndex = 1;
}

TEST_F(LastScreenTest, AKeyReleaseDimsTheScreenAndTheNextOneGivesItsInputBack) {
    LastScreen* screen = open<LastScreen>("LastScreen");
    game().run(1);
    game().keyBack();
    auto* dim = testsupport::FindInScene<RingAlert>();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getParent(), screen);
    EXPECT_EQ(dim->getLocalZOrder(), 55);
    EXPECT_EQ(AlertIndex, DimOnly);
    EXPECT_NE(Showing(dim, "black_screen.png"), nullptr);
    EXPECT_FALSE(menuOf(screen)->isEnabled());
    // The menu is off under the overlay, so a full press on Rate must reach neither the store nor
    // the button sound.
    press(kRate);
    EXPECT_TRUE(storeLinks().empty());

    game().keyBack();
    EXPECT_EQ(testsupport::FindInScene<RingAlert>(), nullptr);
    // One click for each of the two key releases. The ignored press on Rate added none.
    EXPECT_EQ(played("button.mp3"), 2);
    // Taking the overlay down does not enable the menu at once, so half a second is left for the
    // screen to notice.
    game().run(0.5);
    EXPECT_TRUE(menuOf(screen)->isEnabled());
    press(kRate);
    EXPECT_EQ(storeLinks().size(), 1u);

    // and the next release dims again
    game().keyBack();
    EXPECT_NE(testsupport::FindInScene<RingAlert>(), nullptr);
}

TEST_F(LastScreenTest, MovesLogTheTouchPoint) {
    open<LastScreen>("LastScreen");
    game().drag(100, 100, 200, 150, 0.1);
    // Only the prefix is matched, since the logged coordinates depend on where the drag is at each
    // move.
    EXPECT_TRUE(testsupport::LogHasPrefix("Move: X= "));
}

TEST_F(LastScreenTest, TheSavePathAsksTheHostToSave) {
    LastScreen* screen = open<LastScreen>("LastScreen");
    screen->enableMenu2();
    // The call only schedules the save: nothing reaches the host until frames run, and 0.05 s is
    // enough for it.
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 0);
    game().run(0.05);
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
}

}  // namespace
