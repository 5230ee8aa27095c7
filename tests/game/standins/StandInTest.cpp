// The stand-in art the game is seen through: every picture the game names has a row, every screen
// and popup finds its pictures in the table, popups darken what is behind them, and the variants of
// one family can be told apart.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/StandInTable.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "game/popups/AllAlert.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlert.h"
#include "game/promo/RingAlertExtra.h"
#include "game/promo/RingAlert_MoreGame.h"
#include "tests/support/HeadlessTest.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

engine::StandInTable assetTable() {
    engine::StandInTable table;
    table.parse(readFile(fs::path(TEST_SOURCE_DIR) / "assets" / engine::StandInTable::kFileName));
    return table;
}

class StandInTest : public testsupport::HeadlessTest {
protected:
    StandInTest() { options.online = false; }

    engine::TextureCache& cache() { return *engine::Director::getInstance()->getTextureCache(); }

    void bonusTaken() {
        game().setBool("isToadayBonus", true);
        game().setInt("StoreDate", engine::Director::getInstance()->getClock()->localTime().day);
    }

    void enterMap() {
        engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
        game().run(1);
    }

    // A popup on a scene of its own, shown long enough for its pages to change their pictures.
    template <typename Popup>
    void show(int zOrder, int tag, double seconds = 1.5) {
        engine::Scene* scene = freshScene();
        RingIndex = 0;
        if (Popup* popup = Popup::create()) scene->addChild(popup, zOrder, tag);
        game().run(seconds);
    }

    // Mean brightness (0..765) of the last screenshot outside `box` (design space, y up).
    double brightnessOutside(const std::string& shot, const engine::Rect& box) {
        SDL_Surface* raw = IMG_Load(shot.c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return 0;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        double sum = 0;
        long count = 0;
        for (int y = 0; y < image->h; ++y)
            for (int x = 0; x < image->w; ++x) {
                if (box.containsPoint(engine::Vec2(x + 0.5f, image->h - y - 0.5f))) continue;
                const uint8_t* p = static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                sum += p[0] + p[1] + p[2];
                ++count;
            }
        SDL_FreeSurface(image);
        return count ? sum / count : 0;
    }
};

// What the game's sources name: "….png" literals, with each "%d" tried as 1, 2 and 3.
std::set<std::string> picturesTheGameNames() {
    std::set<std::string> names;
    const std::regex literal(R"re("([A-Za-z0-9_/%]+\.png)")re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TEST_SOURCE_DIR) / "game")) {
        if (!entry.is_regular_file()) continue;
        std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            std::string name = (*it)[1];
            for (int n = 1; n <= 3; ++n) {
                std::string filled = std::regex_replace(name, std::regex("%d"), std::to_string(n));
                names.insert(filled);
            }
        }
    }
    return names;
}

TEST(StandInTable, EveryPictureTheGameNamesHasARow) {
    engine::StandInTable table = assetTable();
    std::set<std::string> names = picturesTheGameNames();
    ASSERT_GT(names.size(), 150u);
    for (const std::string& name : names)
        EXPECT_TRUE(table.find(name)) << name << " has no row in assets/" << engine::StandInTable::kFileName;
}

TEST_F(StandInTest, EveryScreenAndPopupKindFindsItsPicturesInTheTable) {
    game().run(4);  // the title with its intro
    game().keyBack();
    game().run(1);  // the exit panel
    enterMap();     // with its daily bonus
    bonusTaken();
    enterMap();
    for (int kind = 1; kind <= 22; ++kind) {
        SCOPED_TRACE(kind);
        for (bool keyLevel : {false, true}) {
            MainLevelNumber = 1;
            LevelNumber = 1;
            SubLevelNumber = keyLevel ? 1 : 2;
            Getno = 1;
            Settings().setBoolForKey("isTaskDone1", kind == 10);
            AlertNo = kind;
            show<AllAlert>(AlertZOrder, AlertTag);
        }
    }
    for (int mode : {CompletePanel, SocialLinks, LevelDonePanel, ExitConfirm, LoadingGate}) {
        AlertIndexEx = mode;
        show<RingAlertExtra>(RingAlertZOrder, TitlePopupTag);
    }
    for (int mode : {DimOnly, PosterFetch, PosterFromCache}) {
        AlertIndex = mode;
        show<RingAlert>(PosterZOrder, PosterTag);
    }
    AlertIndex_MoreGame = MoreGamesActive;
    show<RingAlert_MoreGame>(RingAlertZOrder, MoreGamesTag);

    // The pictures were met: each panel, a page's picture and the promotion popups' faces.
    std::set<std::string> met;
    for (const std::string& line : engine::Log::lines())
        if (size_t at = line.find("missing picture "); at != std::string::npos)
            met.insert(line.substr(at + 16, line.find(',', at) - at - 16));
    for (const char* picture :
         {"splash_bg.png", "header_board.png", "Alert_Exit2.png", "alert_start.png", "select_booster.png",
          "alert_daily_bonus.png", "alert_achievement.png", "alert_achievement_hint.png", "alert_done2.png",
          "social_media_alert.png", "loading_bg.png", "alert_start_booster_lock.png"})
        EXPECT_EQ(met.count(picture), 1u) << picture;
    EXPECT_GT(met.size(), 150u);

    std::string unmatched;
    for (const std::string& name : cache().unmatchedPictures())
        unmatched += " " + name;
    EXPECT_EQ(cache().unmatchedCount(), 0u) << "no stand-in row for" << unmatched;
}

TEST_F(StandInTest, APopupDarkensTheMapOutsideItsPanel) {
    bonusTaken();
    enterMap();
    const std::string before = data.file("map.png"), after = data.file("popup.png");
    ASSERT_TRUE(game().screenshot(before));
    AlertNo = 20;  // settings: a small panel in the middle
    auto* popup = AllAlert::create();
    ASSERT_NE(popup, nullptr);
    engine::Director::getInstance()->getRunningScene()->getChildren().front()->addChild(popup, AlertZOrder,
                                                                                        AlertTag);
    game().run(1);
    ASSERT_TRUE(game().screenshot(after));
    engine::Node* panel = popup->Panel;
    engine::Size size = panel->getContentSize();
    engine::Vec2 low = panel->convertToWorldSpace({0, 0}),
                 high = panel->convertToWorldSpace({size.width, size.height});
    engine::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
    ASSERT_GT(box.size.width, 100);
    double open = brightnessOutside(after, box), shut = brightnessOutside(before, box);
    EXPECT_GT(shut, 100) << "the map is not dark of itself";
    EXPECT_LT(open, shut * 0.7) << "open " << open << ", shut " << shut;
}

TEST_F(StandInTest, VariantsOfOneFamilyDrawDifferentPixelsOfOneSize) {
    const std::pair<const char*, const char*> pairs[] = {
        {"selection_button_1.png", "selection_button_2.png"},    // lit and unlit level buttons
        {"alert_life_button1.png", "alert_life_button1_1.png"},  // a button and its greyed face
        {"BT_sound_on.png", "BT_sound_off.png"},                 // a switch
        {"alert_start_booster_1.png", "alert_start_booster_2.png"},
        {"select_booster_button1.png", "select_booster_button3.png"},
        {"selection_board_light_1.png", "selection_board_light_2.png"},
        {"alert_start_button1.png", "alert_start_button3.png"},  // Upgrade and Play
    };
    for (const auto& [one, other] : pairs) {
        SCOPED_TRACE(std::string(one) + " / " + other);
        engine::Texture* a = cache().addImage(one);
        engine::Texture* b = cache().addImage(other);
        ASSERT_NE(a->getSurface(), nullptr);
        ASSERT_NE(b->getSurface(), nullptr);
        ASSERT_EQ(a->getContentSize(), b->getContentSize());
        SDL_Surface* sa = a->getSurface();
        SDL_Surface* sb = b->getSurface();
        long differ = 0;
        for (int y = 0; y < sa->h; ++y)
            for (int x = 0; x < sa->w * 4; ++x)
                differ += static_cast<uint8_t*>(sa->pixels)[y * sa->pitch + x] !=
                          static_cast<uint8_t*>(sb->pixels)[y * sb->pitch + x];
        EXPECT_GT(differ, sa->w * sa->h / 10);
    }
}

TEST_F(StandInTest, GoodsAndTokensAreColourGlyphsAndButtonsAreOpaque) {
    auto saturated = [](SDL_Surface* s) {
        long count = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                count += p[3] > 200 && hi - lo > 80;
            }
        return count;
    };
    // A coin on a see-through box: only the glyph gives it colour.
    SDL_Surface* coin = cache().addImage("alert_daily_bonus_coin.png")->getSurface();
    ASSERT_NE(coin, nullptr);
    EXPECT_GT(saturated(coin), coin->w * coin->h / 8);

    SDL_Surface* play = cache().addImage("alert_start_button3.png")->getSurface();
    ASSERT_NE(play, nullptr);
    const uint8_t* middle = static_cast<uint8_t*>(play->pixels) + (play->h / 2) * play->pitch + 8 * 4;
    EXPECT_EQ(middle[3], 255);

    // The dim behind popups is opaque black (one pixel, stretched): its node's opacity alone sets how
    // dark it is.
    engine::Texture* dim = cache().addImage("black_screen.png");
    ASSERT_NE(dim->getSurface(), nullptr);
    EXPECT_EQ(dim->getContentSize(), engine::Size(1024, 768));
    const uint8_t* p = static_cast<uint8_t*>(dim->getSurface()->pixels);
    EXPECT_EQ(p[0] + p[1] + p[2], 0);
    EXPECT_EQ(p[3], 255);
}

}  // namespace
