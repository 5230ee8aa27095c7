#pragma once
// The level map's fixed data: where things stand and what each restaurant needs. Positions on the
// front plane are in its own unscaled coordinates; the plane carries the device scale.

#include <climits>

#include "game/app/GameConstants.h"

namespace levelmap {

// Plane root x (times scaleX) by the saved "WhichLevel"; the first band whose bounds hold applies.
struct ScrollBand {
    int lowest, highest, back, middle, front;
};
// clang-format off
// "WhichLevel" from, to; back, middle, front
constexpr ScrollBand kStartScrollBands[] = {
    {INT_MIN, 6, 650, 650, 650},
    {7, 14, 395, 140, -370},
    {15, 22, 130, -390, -1430},
    {23, 30, -110, -870, -2390},
    {31, 39, -370, -1390, -3430},
    {40, 47, -610, -1870, -4390},
    {48, 55, -855, -2360, -5370},
    {56, 64, -1100, -2850, -6350},
    {65, 72, -1355, -3360, -7370},
    {73, 80, -1595, -3850, -8330},
    {81, 88, -1825, -4300, -9250},
    {89, 96, -2065, -4780, -10210},
    {97, 105, -2320, -5290, -11230},
    {106, 113, -2565, -5780, -12210},
    {114, 121, -2805, -6260, -13170},
    {122, 130, -3045, -6740, -14130},
    {131, 138, -3310, -7270, -15190},
    {139, INT_MAX, -3575, -7800, -16250},
};
// clang-format on

// The drag: design units per move event, and the front root's bounds (times scaleX).
constexpr float kBackStep = 5;
constexpr float kMiddleStep = 10;
constexpr float kFrontStep = 20;
constexpr float kFrontLeftmost = -16510;
constexpr float kFrontRightmost = 650;

struct Point {
    int x, y;
};

// Level button g at [g - 1].
// clang-format off
constexpr Point kLevelButtonPositions[kLevelCount] = {
    {331, 293}, {360, 172}, {538, 242}, {682, 210}, {843, 116}, {917, 268}, {1069, 330}, {1157, 167}, {1340, 276}, {1462, 182},
    {1625, 111}, {1695, 265}, {1841, 315}, {1981, 254}, {2157, 254}, {2309, 199}, {2448, 112}, {2550, 260}, {2666, 328}, {2766, 218},
    {2919, 223}, {3049, 281}, {3137, 158}, {3307, 130}, {3382, 226}, {3483, 329}, {3599, 256}, {3744, 181}, {3867, 274}, {3976, 163},
    {4143, 130}, {4217, 254}, {4337, 327}, {4453, 239}, {4569, 171}, {4690, 275}, {4815, 199}, {4935, 119}, {5050, 189}, {5133, 315},
    {5266, 328}, {5366, 218}, {5519, 223}, {5649, 281}, {5737, 158}, {5907, 130}, {5982, 226}, {6083, 329}, {6199, 256}, {6344, 181},
    {6467, 274}, {6576, 163}, {6743, 130}, {6817, 254}, {6937, 327}, {7053, 239}, {7169, 171}, {7290, 275}, {7415, 199}, {7535, 119},
    {7650, 189}, {7733, 315}, {7866, 328}, {7966, 218}, {8119, 223}, {8249, 281}, {8337, 158}, {8507, 130}, {8582, 226}, {8683, 329},
    {8799, 256}, {8944, 181}, {9067, 274}, {9176, 163}, {9343, 130}, {9417, 254}, {9537, 327}, {9653, 239}, {9769, 171}, {9890, 275},
    {10015, 199}, {10135, 119}, {10250, 189}, {10333, 315}, {10466, 328}, {10566, 218}, {10719, 223}, {10849, 281}, {10937, 158}, {11107, 130},
    {11182, 226}, {11283, 329}, {11399, 256}, {11544, 181}, {11667, 274}, {11776, 163}, {11943, 130}, {12017, 254}, {12137, 327}, {12253, 239},
    {12369, 171}, {12490, 275}, {12615, 199}, {12735, 119}, {12850, 189}, {12933, 315}, {13066, 328}, {13166, 218}, {13319, 223}, {13449, 281},
    {13537, 158}, {13707, 130}, {13782, 226}, {13883, 329}, {13999, 256}, {14144, 181}, {14267, 274}, {14376, 163}, {14543, 130}, {14617, 254},
    {14737, 327}, {14853, 239}, {14969, 171}, {15090, 275}, {15215, 199}, {15335, 119}, {15450, 189}, {15533, 315}, {15646, 252}, {15738, 134},
    {15890, 203}, {16016, 282}, {16151, 172}, {16248, 328}, {16439, 328}, {16510, 159}, {16691, 141}, {16818, 282}, {16982, 170}, {17091, 329},
    {17276, 315}, {17276, 169}, {17447, 132}, {17528, 256}, {17694, 190},
};
// clang-format on

// Each restaurant (its levels are in kRestaurantLevels): its board, the upgrade tasks its board
// counts and, for the first four, the end check that opens the next one through gift box r.
struct Restaurant {
    Point board;
    int firstTask, lastTask, allClaimed;
    int searchFrom;
    int back, middle, front;  // plane x (times scaleX) that shows the gift box
};
// clang-format off
// board; upgrade tasks, all claimed at; search from; planes at its gift
constexpr Restaurant kRestaurants[kRestaurantCount + 1] = {
    {},
    {{730, 638},   1, 9,   9,  1,  -95,   -840,  -2330},
    {{3950, 640},  12, 20, 9,  26, -840,  -2330, -5310},
    {{6550, 638},  23, 31, 9,  51, -1525, -3800, -8250},
    {{9280, 638},  34, 43, 10, 76, -2605, -5860, -12370},
    {{13680, 665}, 47, 58, 12, 1,  0,     0,     0},
};
// clang-format on

// Gift box d reveals these levels when it is open ("isGiftOpen%d" of d); the fourth reveals from
// 76 on, not 111, as it always has.
struct Reveal {
    int first, last;
};
constexpr Reveal kGiftReveals[kGiftCount + 1] = {{}, {26, 50}, {51, 75}, {76, 110}, {76, 145}};

// Header bar children, in the bar's own coordinates.
constexpr Point kHeaderBoardAt = {512, 734};
constexpr Point kLifeLabelAt = {94, 39};
constexpr Point kLifeMaxLabelAt = {118, 39};
constexpr Point kLifeButtonAt = {161, 39};
constexpr Point kCoinLabelAt = {278, 39};
constexpr Point kDiamondLabelAt = {437, 39};
constexpr Point kRewardButtonAt = {495, 39};
constexpr Point kHeaderSparkleAt = {119, 33};

// Buttons on the layer, at layer points times (scaleX, scaleY), scaled by minscale.
struct LayerButton {
    const char* picture;
    Point at;
    bool hidden;
};
constexpr LayerButton kMenuButton = {"BT_menu.png", {79, 79}, false};
constexpr LayerButton kMenuEntries[5] = {
    {},
    {"BT_home.png", {199, 77}, true},
    {"BT_rate_us.png", {299, 77}, true},
    {"BT_daily_bonus.png", {399, 77}, true},
    {"BT_settings.png", {499, 77}, true},
};
constexpr LayerButton kTasksButton = {"achievement_button.png", {79, 672}, false};
constexpr LayerButton kVideoButton = {"video_ad_button.png", {80, 523}, false};
constexpr LayerButton kShopButton = {"purchase_button.png", {932, 672}, false};
constexpr LayerButton kBoosterButton = {"booster_reward_button.png", {932, 523}, false};

}  // namespace levelmap
