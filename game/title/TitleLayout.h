#pragma once
// Where the title screen puts its nodes and where the intro moves them: design points, multiplied by
// the screen's own horizontal and vertical factors.

#include "game/title/MainScreen.h"

namespace title {

// (sx, sy), the uniform S, or grown later from nothing
enum class Scale { Screen, Uniform, Zero };

struct SplashRow {
    const char* picture;
    float x, y;
    Scale scale;
    int z;
};

enum SplashNode {
    Background,
    ChefBack,
    Table,
    Piece1,
    Piece2,
    Piece3,
    Piece4,
    Piece5,
    ChefFront,
    Logo,
    Play
};

// picture, position, scale, z (in order of adding)
constexpr SplashRow kSplash[] = {
    {"splash_bg.png", 512, 384, Scale::Screen, 0},
    {"chef_ani_back.json", -300, 95, Scale::Uniform, 0},
    {"splash_bg_table.png", 512, 384, Scale::Screen, 0},
    {"splash_bg_table_1.png", 361, 134, Scale::Screen, 0},
    {"splash_bg_table_2.png", 639, 142, Scale::Screen, 0},
    {"splash_bg_table_3.png", 783, 144, Scale::Screen, 0},
    {"splash_bg_table_4.png", 932, 148, Scale::Screen, 0},
    {"splash_bg_table_5.png", 49, 207, Scale::Screen, 0},
    {"chef_ani_front.json", -301, 95, Scale::Screen, 2},
    {"title.png", 628, 2098, Scale::Uniform, 1},
    {"play.png", 764, 296, Scale::Zero, 4},
};

constexpr const char* kChefBackAtlas = "chef_ani_back.atlas";
constexpr const char* kChefFrontAtlas = "chef_ani_front.atlas";
constexpr const char* kChefBackAnimation = "splash_chef_back";
constexpr const char* kChefFrontAnimation = "splash_chef_front";
constexpr const char* kStoveAnimated = "splash_bg_table_stove1.png";
constexpr const char* kStoveFlicker = "splash_bg_table_stove2.png";
constexpr const char* kStoveStatic = "splash_bg_table_stove3.png";
constexpr const char* kPlayIcon = "play1.png";
constexpr engine::Vec2 kPlayIconAt{100, 60};  // local to the Play button, anchored at its foot

enum class Idle { Wobble, Pulse };

struct MenuRow {
    const char* picture;
    void (MainScreen::*callback)(engine::Ref*);
    float x, y;  // at build
    float anchorX, anchorY;
    Idle idle;
    float slideDelay;  // after the intro starts
    float toX, toY;    // where the intro moves it
};

// the sound and rate items stay outside the visible area for the life of the screen
constexpr MenuRow kTitleMenu[] = {
    {"bt_more_game.png", &MainScreen::onSound, 2800, 1500, 0.5f, 0.0f, Idle::Wobble, 1.0f, 2800, 6500},
    {"bt_more_game.png", &MainScreen::onMoreGame, 1200, 650, 0.5f, 0.0f, Idle::Wobble, 1.0f, 965, 650},
    {"BT_info.png", &MainScreen::onRateUs, 800, -200, 0.5f, 0.5f, Idle::Pulse, 2.0f, 9650, 601},
    {"BT_info.png", &MainScreen::onSocial, 1200, 550, 0.5f, 0.0f, Idle::Wobble, 1.0f, 965, 550},
};

enum MenuSlot { SoundSlot, MoreGamesSlot, RateSlot, SocialSlot };

constexpr engine::Vec2 kLogoRest{628, 598};
constexpr engine::Vec2 kChefBackRest{300, 95};
constexpr engine::Vec2 kChefFrontRest{301, 95};
constexpr engine::Vec2 kBadgeAt{100, 677};
constexpr engine::Vec2 kPlayParticleAt{88, 85};  // local to the Play button

}  // namespace title
