// The stand-in art the game is seen through: every picture the game names has a row, every screen
// and popup finds its pictures in the table, popups darken what is behind them, and the variants of
// one family can be told apart.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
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
#include "engine/scene/Skeleton.h"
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
    auto pictureChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '%';
    };
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TEST_SOURCE_DIR) / "game")) {
        if (!entry.is_regular_file()) continue;
        const std::string text = readFile(entry.path());
        for (size_t end = text.find(".png\""); end != std::string::npos; end = text.find(".png\"", end + 1)) {
            size_t begin = end;
            while (begin > 0 && pictureChar(text[begin - 1]))
                --begin;
            if (begin == end || begin == 0 || text[begin - 1] != '"') continue;
            const std::string name = text.substr(begin, end + 4 - begin);
            if (name.rfind("%d.", 0) == 0) continue;  // a suffix the code joins to a prefix
            for (int n = 1; n <= 3; ++n) {
                std::string filled;
                for (size_t i = 0; i < name.size(); ++i) {
                    if (name.compare(i, 2, "%d") == 0) {
                        filled += std::to_string(n);
                        ++i;
                    } else {
                        filled += name[i];
                    }
                }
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

// What each numbered picture shows, number by number: the goal and condition icons of the level
// start and note, the boosters, the shop's packs, and the levels an upgrade tile names.
TEST(StandInTable, EveryNumberedRowSaysWhatItsNumberStandsFor) {
    struct Case {
        const char* picture;
        const char* caption;
        const char* glyph;  // null: any
    };
    const Case cases[] = {
        {"start_icon1.png", "Timer", "\u23f0"},
        {"start_icon2.png", "Coins", "\U0001fa99"},
        {"start_icon3.png", "Dishes", nullptr},
        {"start_icon4.png", "Likes", "\U0001f44d"},
        {"start_icon5.png", "No\ndustbin", nullptr},
        {"start_icon6.png", "No\nburning", "\U0001f525"},
        {"start_icon7.png", "No angry\ncustomer", "\U0001f620"},
        {"alert_start_icon2.png", "Coins", "\U0001fa99"},
        {"alert_start_icon5.png", "No\ndustbin", nullptr},
        {"alert_start_icon6.png", "No\nburning", "\U0001f525"},
        {"alert_start_icon7.png", "No angry\ncustomer", "\U0001f620"},
        {"alert_daily_bonus_stamp.png", "Come back\ntomorrow", nullptr},
        {"alert_start_booster_1.png", "Ultra cooker", nullptr},
        {"alert_start_booster_2.png", "Double coin", nullptr},
        {"alert_start_booster_3.png", "Instant cook", nullptr},
        {"alert_mystery_box_booster1.png", "Ultra cooker", nullptr},
        {"alert_mystery_box_booster3.png", "Instant cook", nullptr},
        {"alert_booster_added_1.png", "3 ultra cookers", nullptr},
        {"alert_booster_added_2.png", "3 double coins", nullptr},
        {"alert_booster_added_3.png", "3 instant cooks", nullptr},
        {"alert_booster_added_4.png", "1 of each", nullptr},
        {"alert_booster_added_6.png", "3 of each", nullptr},
        {"select_booster_button1.png", "150", nullptr},
        {"select_booster_button2.png", "300", nullptr},
        {"select_booster_button3.png", "450", nullptr},
        {"upgrade_burger1_2.png", "Plates", nullptr},  // no step: its card counts from the level
        {"upgrade_steak9_3.png", "Steak", nullptr},
        {"upgrade_sandwich12_1.png", "Coffee cup", nullptr},
        {"selection_button_star_2.png", "2 stars", nullptr},
        {"alert_daily_bonus_day5.png", "Day 5", nullptr},
        {"alert_pause_button1.png", "Quit", nullptr},
        {"alert_pause_button2.png", "Resume", nullptr},
    };
    engine::StandInTable table = assetTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        std::optional<engine::StandInLook> look = table.find(c.picture);
        ASSERT_TRUE(look);
        EXPECT_EQ(look->caption, c.caption);
        if (c.glyph) {
            EXPECT_EQ(look->glyph, c.glyph);
        }
    }
}

// A customer's board lists what it wants: an order icon, or one flying to its board, never shows a
// number a player would read as how many.
TEST(StandInTable, NoOrderIconShowsANumber) {
    engine::StandInTable table = assetTable();
    int orders = 0;
    for (const std::string& name : picturesTheGameNames()) {
        const bool order = name.find("thumb") != std::string::npos || name.rfind("icon_", 0) == 0;
        if (!order) continue;
        ++orders;
        std::optional<engine::StandInLook> look = table.find(name);
        ASSERT_TRUE(look) << name;
        EXPECT_EQ(look->caption.find_first_of("0123456789"), std::string::npos)
            << name << ": " << look->caption;
    }
    EXPECT_GT(orders, 40);
}

// Variants five numbers apart share a shade: drawn alike, they show that no number is drawn on an
// order icon, its flight's picture, a station or an ingredient box.
TEST_F(StandInTest, OrderIconsStationsAndBoxesDrawNoNumber) {
    const std::pair<const char*, const char*> pairs[] = {
        {"burger_thumb_1.png", "burger_thumb_6.png"}, {"glass_thumb_2.png", "glass_thumb_7.png"},
        {"icon_tea_cup1.png", "icon_tea_cup6.png"},   {"steak_thumb_3.png", "steak_thumb_8.png"},
        {"plate_bun_1.png", "plate_bun_6.png"},       {"burger_gas_1.png", "burger_gas_6.png"},
    };
    for (const auto& [one, other] : pairs) {
        SCOPED_TRACE(std::string(one) + " / " + other);
        SDL_Surface* a = cache().addImage(one)->getSurface();
        SDL_Surface* b = cache().addImage(other)->getSurface();
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        long differ = 0;
        for (int y = 0; y < a->h; ++y)
            differ += std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                                  static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                                  static_cast<size_t>(a->w) * 4) != 0;
        EXPECT_EQ(differ, 0) << "rows that differ";
    }
}

// The pixels of two screenshots that differ inside the box (design space, y up); `backwards` reads
// the second one's box right to left.
long pixelsDiffering(const std::string& one, const std::string& other, const engine::Rect& box,
                     bool backwards = false) {
    SDL_Surface* a = IMG_Load(one.c_str());
    SDL_Surface* b = IMG_Load(other.c_str());
    long differ = -1;
    if (a && b) {
        SDL_Surface* ra = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* rb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
        differ = 0;
        for (int y = 0; y < ra->h; ++y)
            for (int x = 0; x < ra->w; ++x) {
                if (!box.containsPoint(engine::Vec2(x + 0.5f, ra->h - y - 0.5f))) continue;
                const uint8_t* p = static_cast<uint8_t*>(ra->pixels) + y * ra->pitch + x * 4;
                const int qx = backwards ? std::clamp(static_cast<int>(box.getMinX() + box.getMaxX()) - 1 - x,
                                                      0, rb->w - 1)
                                         : x;
                const uint8_t* q = static_cast<uint8_t*>(rb->pixels) + y * rb->pitch + qx * 4;
                differ += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
            }
        SDL_FreeSurface(ra);
        SDL_FreeSurface(rb);
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return differ;
}

// A mirrored node mirrors its picture, not its caption: a button and a figure that are the same
// either way round look the same mirrored, caption included.
TEST_F(StandInTest, ACaptionReadsRightWhateverTheNodesFlip) {
    engine::Scene* scene = freshScene();
    auto* button = engine::Sprite::create("alert_pause_button2.png");  // "Resume", no glyph
    button->setPosition(300, 384);
    scene->addChild(button);
    auto* chef = engine::Skeleton::createWithJsonFile("chef_ani_front.json", "chef_ani_front.atlas");
    chef->setPosition(600, 250);
    chef->setAnimation(0, "level note ani", true);
    scene->addChild(chef);
    game().step();
    const std::string plain = data.file("plain.png"), mirrored = data.file("mirrored.png");
    ASSERT_TRUE(game().screenshot(plain));
    button->setFlippedX(true);
    chef->setScaleX(-1);
    chef->setPositionX(600 + chef->getContentSize().width);  // the same box, mirrored in place
    game().step();
    ASSERT_TRUE(game().screenshot(mirrored));

    // Text drawn back to front differs in most of its strokes; the shapes match but for an edge.
    const engine::Rect buttonBox(300 - 85, 384 - 40, 170, 80);
    EXPECT_LT(pixelsDiffering(plain, mirrored, buttonBox), 60);
    // The figure's caption, above its head.
    const engine::Size figure = chef->getContentSize();
    const engine::Rect captionBand(600 + 8, 250 + figure.height - 24, figure.width - 16, 24);
    // Read as drawn, it matches the unmirrored caption far better than the caption turned round does.
    const long asDrawn = pixelsDiffering(plain, mirrored, captionBand);
    const long turnedRound = pixelsDiffering(plain, plain, captionBand, true);
    EXPECT_LT(asDrawn * 2, turnedRound) << asDrawn << " against " << turnedRound;
}

}  // namespace
