// The stand-ins of the pictures the asset folder lacks outlive the scene that showed them: the next
// scene that shows one finds it made and looks for no file, and what is kept stays within the
// cache's bound.

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Probe.h"

namespace {

engine::TextureCache& cache() {
    return *engine::Director::getInstance()->getTextureCache();
}

engine::FileUtils& files() {
    return *engine::Director::getInstance()->getFileUtils();
}

class KeptStandInsTest : public testsupport::HeadlessTest {
protected:
    // Offline: no web poster on the title.
    KeptStandInsTest() { options.online = false; }

    // Play on the title, the map, the back key, the title again.
    void tripToTheMap() {
        ASSERT_TRUE(game().tapSprite("play.png"));
        game().run(3);
        ASSERT_TRUE(testsupport::Showing(engine::Director::getInstance()->getRunningScene(),
                                         "selection_button_1.png"));
        game().keyBack();
        game().run(2);
        ASSERT_TRUE(testsupport::Showing(engine::Director::getInstance()->getRunningScene(), "play.png"));
    }

    // A scene showing the panels numbered first to last, each drawn as the host draws a frame.
    void showPanels(int first, int last) {
        engine::Scene* scene = freshScene();
        for (int n = first; n <= last; ++n)
            scene->addChild(engine::Sprite::create(panel(n)));
        ASSERT_TRUE(game().screenshot(data.file("panels.png")));
    }
    static std::string panel(int n) { return "alert_upgrade_done" + std::to_string(n) + ".png"; }
};

}  // namespace

TEST_F(KeptStandInsTest, ASecondTripToTheMapMakesNoPictureAndLooksForNoFile) {
    testsupport::TakeTodaysBonus(game());
    game().run(3);
    tripToTheMap();
    const size_t made = cache().madeCount();
    const size_t lookups = files().assetLookups();
    tripToTheMap();
    EXPECT_EQ(cache().madeCount(), made);
    EXPECT_EQ(files().assetLookups(), lookups);
}

// Each panel's stand-in is 500 x 330, 660,000 bytes drawn: forty of them are more than the bound
// holds, and those of the scene left last are the ones kept.
TEST_F(KeptStandInsTest, KeptStandInsStayWithinTheBoundAndTheLastShownStay) {
    showPanels(1, 40);
    showPanels(41, 80);
    freshScene();
    EXPECT_LE(cache().keptStandInBytes(), engine::TextureCache::kKeptStandInBytes);
    EXPECT_GT(cache().keptStandInBytes(), engine::TextureCache::kKeptStandInBytes / 2);
    int keptFirst = 0, keptLast = 0;
    for (int n = 1; n <= 80; ++n)
        (n <= 40 ? keptFirst : keptLast) += cache().getTextureForKey(panel(n)) != nullptr;
    EXPECT_EQ(keptFirst, 0);
    EXPECT_GT(keptLast, 10);
    EXPECT_LT(keptLast, 40);
}
