/*
 * Defines the globals that the screens share and gives each its starting value, then lists them
 * again in one table that pairs a name with a typed pointer. Two walks run over that table:
 * ResetSharedState writes the starting values back and releases held textures, and DumpGlobalsJson
 * writes the current values as JSON. The table is a constexpr array of variants, and each walk is
 * a std::visit with one lambda per kind of global. A new global therefore needs both a definition
 * and a table entry, since the compiler does not notice a missing entry.
 */
#include "game/app/GameState.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <span>
#include <variant>

#include "engine/render/Texture.h"

// --- the definitions, with their values at load
float scaleX = 0;
float scaleY = 0;
float minscale = 0;
int deviceOrientation = 0;
std::vector<std::string> AnimationList;

// The reset zeroes these mirrors without reading or writing the saved settings, so they have to be
// filled from the saved values again afterwards.
int TotalCoin = 0;
int TotalDiamond = 0;
int TotalLife = 0;
int CoinAddNo = 0;
int DiamonAddNo = 0;
int Delay_Value = 0;

// Restaurant, level and stage count from 1, so these start at 1 and their table entries must carry
// that 1 too.
int MainLevelNumber = 1;
int LevelNumber = 1;
int SubLevelNumber = 1;
int Getno = 0;
int OpenLevelNumber = 1;
int indexScene = 0;

bool isCoinTarget = false;
bool isPlateTarget = false;
bool isLikeTarget = false;
bool isKeyLevel = false;
bool isTimer = false;
int ConditionNo = 0;
int LevelTarget[6][200][10] = {};
int CustomerCount[60] = {};
int Ch_Time = 0;
int Ch_StayTime = 0;

bool isLevelDone = false;
bool isLevelFail = false;
bool isCondition1Fail = false;
bool isCondition2Fail = false;
int DoneTargetValue = 0;
int TotalLocalCoin = 0;
bool isAddMoreCustomerOrTime = false;
bool isDoubleCoinBoosterActive = false;
int soundply = 0;
int fryoil = 0;
int DoneLevelCount = 0;

// Starts at 1, unlike the 0 that a closed popup leaves, so a reset and a popup close leave
// different values here.
int AlertNo = 1;
int RingIndex = 0;
int AlertIndex = 0;
int AlertIndexEx = 0;
int AlertIndex_MoreGame = 0;
bool isLevelStart = false;
bool isOneTime = false;
bool isCustomerAdd_UseDiamond = false;
bool isTimeFinish = false;
bool isOutOfTime_Ch_Close = false;
bool isCoinDoubleAd = false;
bool isVideoForDiamond = false;
bool isVideoForLife = false;
bool isTaskDoneAlert = false;
bool isFindNewJob = false;
bool isOpenLifeAlert = false;
bool isBoosterPurchase = false;
bool isLifeAdByDiamond = false;
bool isUpgrageScreen = false;
bool isMysteryAlertShow = false;
bool isAdForCoin = false;
int Target_min = 0;
int Target_sec = 0;
int ScrollPositionGetNo = 0;

int RunningTaskNo[100] = {};
int ClaimCount[100] = {};
int TaskPrice[100] = {};
int ClaimValue[10] = {};
int FoodCookTime[5] = {};
int JuiceMakeTime[5] = {};

bool isSplash = true;
int isWebPosterLoaded = 3;
int isPlayGoogleAccountIndex = 1;
int CallCount = 16;
bool isLoadMoreGames = false;
int isLoadedAllImageFromServer = 0;
bool isNewGameTextureLoaded = false;
engine::Texture* webNewGameTexture = nullptr;
std::string webIconLink_Stable;
std::string webStrIconURL1[100];
std::string webStrIconURL[100];
std::string webStrMoregameURL[100];
std::string webStrName[100];
std::string webPosterURL;
std::string webPosterGameLink;
engine::Texture* webTexture[100] = {};

bool isAdActive = false;
std::atomic<bool> isAvail{false};
int addcount = 0;
int adTypeIndex = 0;
int requestVideoItemIndex = 1;
// Named once so that the definition and the table entry share the same pointer and the reset
// restores exactly what load gave.
constexpr const char* kAppActivityClassName = "org/stagekit/cpp/AppActivity";
const char* AppActivityClassName = kAppActivityClassName;
bool ShowAddWork = true;
int isCBInterShow = 0;
bool isDebug = false;

bool isAddPurchaseAlert = false;
int UnlockKeyGiftNo = 0;
bool isVideoForBonus = false;
bool isVideoForContinue = false;

// --- the listing that the reset and the dump walk: one entry per global above, with its value at
// load where that is not zero, false, empty or null
namespace {

// atLoad has to repeat the initializer of the definition, as nothing ties the two together:
// CallCount is 16 in both places. An entry that leaves it out is reset to 0.
struct Int {
    int* global;
    int atLoad = 0;
};
struct Bool {
    bool* global;
    bool atLoad = false;
};
// Has no atLoad: the reset writes 0, so a float that starts at another value would need such a
// field first.
struct Float {
    float* global;
};
// Kept apart from Bool because a std::atomic<bool> cannot be reached through a bool pointer; it is
// read with load and written with store.
struct AtomicBool {
    std::atomic<bool>* global;
};
struct Text {
    std::string* global;
};
// Points at the pointer, not at the characters. The reset swaps the pointer back and frees
// nothing, so the text it points to must be owned elsewhere, as a string literal is.
struct CText {
    const char** global;
    const char* atLoad;
};
struct TextList {
    std::vector<std::string>* global;
};
// The span takes its length from the array it is built from, so arrays of 5, 10, 60 and 100
// elements share this one type and a resized array needs no edit here.
struct Ints {
    std::span<int> global;
};
struct Texts {
    std::span<std::string> global;
};
// Holds the address of the global pointer, so that the reset can set the global itself to null
// after the release.
struct TextureRef {
    engine::Texture** global;
};
struct TextureRefs {
    std::span<engine::Texture*> global;
};
// A pointer to the whole array keeps the three dimensions in the type, which lets both walks use
// nested range loops without counts.
struct TargetTable {
    int (*global)[6][200][10];
};

using Slot = std::variant<Int, Bool, Float, AtomicBool, Text, CText, TextList, Ints, Texts, TextureRef,
                          TextureRefs, TargetTable>;

// The name becomes the JSON key, so it must be unique in the table; renaming it changes the dump.
struct Global {
    const char* name;
    Slot slot;
};

// The order here is the order of the keys in the dump; the reset does not depend on it, since no
// entry's reset reads another global.
constexpr Global kGlobals[] = {
    {"scaleX", Float{&scaleX}},
    {"scaleY", Float{&scaleY}},
    {"minscale", Float{&minscale}},
    {"deviceOrientation", Int{&deviceOrientation}},
    {"AnimationList", TextList{&AnimationList}},

    {"TotalCoin", Int{&TotalCoin}},
    {"TotalDiamond", Int{&TotalDiamond}},
    {"TotalLife", Int{&TotalLife}},
    {"CoinAddNo", Int{&CoinAddNo}},
    {"DiamonAddNo", Int{&DiamonAddNo}},
    {"Delay_Value", Int{&Delay_Value}},

    {"MainLevelNumber", Int{&MainLevelNumber, 1}},
    {"LevelNumber", Int{&LevelNumber, 1}},
    {"SubLevelNumber", Int{&SubLevelNumber, 1}},
    {"Getno", Int{&Getno}},
    {"OpenLevelNumber", Int{&OpenLevelNumber, 1}},
    {"indexScene", Int{&indexScene}},

    {"isCoinTarget", Bool{&isCoinTarget}},
    {"isPlateTarget", Bool{&isPlateTarget}},
    {"isLikeTarget", Bool{&isLikeTarget}},
    {"isKeyLevel", Bool{&isKeyLevel}},
    {"isTimer", Bool{&isTimer}},
    {"ConditionNo", Int{&ConditionNo}},
    {"LevelTarget", TargetTable{&LevelTarget}},
    {"CustomerCount", Ints{CustomerCount}},
    {"Ch_Time", Int{&Ch_Time}},
    {"Ch_StayTime", Int{&Ch_StayTime}},

    {"isLevelDone", Bool{&isLevelDone}},
    {"isLevelFail", Bool{&isLevelFail}},
    {"isCondition1Fail", Bool{&isCondition1Fail}},
    {"isCondition2Fail", Bool{&isCondition2Fail}},
    {"DoneTargetValue", Int{&DoneTargetValue}},
    {"TotalLocalCoin", Int{&TotalLocalCoin}},
    {"isAddMoreCustomerOrTime", Bool{&isAddMoreCustomerOrTime}},
    {"isDoubleCoinBoosterActive", Bool{&isDoubleCoinBoosterActive}},
    {"soundply", Int{&soundply}},
    {"DoneLevelCount", Int{&DoneLevelCount}},

    {"AlertNo", Int{&AlertNo, 1}},
    {"RingIndex", Int{&RingIndex}},
    {"AlertIndex", Int{&AlertIndex}},
    {"AlertIndexEx", Int{&AlertIndexEx}},
    {"AlertIndex_MoreGame", Int{&AlertIndex_MoreGame}},
    {"isLevelStart", Bool{&isLevelStart}},
    {"isOneTime", Bool{&isOneTime}},
    {"isCustomerAdd_UseDiamond", Bool{&isCustomerAdd_UseDiamond}},
    {"isTimeFinish", Bool{&isTimeFinish}},
    {"isOutOfTime_Ch_Close", Bool{&isOutOfTime_Ch_Close}},
    {"isCoinDoubleAd", Bool{&isCoinDoubleAd}},
    {"isVideoForDiamond", Bool{&isVideoForDiamond}},
    {"isVideoForLife", Bool{&isVideoForLife}},
    {"isTaskDoneAlert", Bool{&isTaskDoneAlert}},
    {"isFindNewJob", Bool{&isFindNewJob}},
    {"isOpenLifeAlert", Bool{&isOpenLifeAlert}},
    {"isBoosterPurchase", Bool{&isBoosterPurchase}},
    {"isLifeAdByDiamond", Bool{&isLifeAdByDiamond}},
    {"isUpgrageScreen", Bool{&isUpgrageScreen}},
    {"isMysteryAlertShow", Bool{&isMysteryAlertShow}},
    {"isAdForCoin", Bool{&isAdForCoin}},
    {"Target_min", Int{&Target_min}},
    {"Target_sec", Int{&Target_sec}},
    {"ScrollPositionGetNo", Int{&ScrollPositionGetNo}},

    {"RunningTaskNo", Ints{RunningTaskNo}},
    {"ClaimCount", Ints{ClaimCount}},
    {"TaskPrice", Ints{TaskPrice}},
    {"ClaimValue", Ints{ClaimValue}},
    {"FoodCookTime", Ints{FoodCookTime}},
    {"JuiceMakeTime", Ints{JuiceMakeTime}},

    {"isSplash", Bool{&isSplash, true}},
    {"isWebPosterLoaded", Int{&isWebPosterLoaded, 3}},
    {"isPlayGoogleAccountIndex", Int{&isPlayGoogleAccountIndex, 1}},
    {"CallCount", Int{&CallCount, 16}},
    {"isLoadMoreGames", Bool{&isLoadMoreGames}},
    {"isLoadedAllImageFromServer", Int{&isLoadedAllImageFromServer}},
    {"isNewGameTextureLoaded", Bool{&isNewGameTextureLoaded}},
    {"webNewGameTexture", TextureRef{&webNewGameTexture}},
    {"webIconLink_Stable", Text{&webIconLink_Stable}},
    {"webStrIconURL1", Texts{webStrIconURL1}},
    {"webStrIconURL", Texts{webStrIconURL}},
    {"webStrMoregameURL", Texts{webStrMoregameURL}},
    {"webStrName", Texts{webStrName}},
    {"webPosterURL", Text{&webPosterURL}},
    {"webPosterGameLink", Text{&webPosterGameLink}},
    {"webTexture", TextureRefs{webTexture}},

    {"isAdActive", Bool{&isAdActive}},
    {"isAvail", AtomicBool{&isAvail}},
    {"addcount", Int{&addcount}},
    {"adTypeIndex", Int{&adTypeIndex}},
    {"requestVideoItemIndex", Int{&requestVideoItemIndex, 1}},
    {"AppActivityClassName", CText{&AppActivityClassName, kAppActivityClassName}},
    {"ShowAddWork", Bool{&ShowAddWork, true}},
    {"isCBInterShow", Int{&isCBInterShow}},
    {"isDebug", Bool{&isDebug}},
    {"fryoil", Int{&fryoil}},

    {"isAddPurchaseAlert", Bool{&isAddPurchaseAlert}},
    {"UnlockKeyGiftNo", Int{&UnlockKeyGiftNo}},
    {"isVideoForBonus", Bool{&isVideoForBonus}},
    {"isVideoForContinue", Bool{&isVideoForContinue}},
};

// Merges several lambdas into one overloaded callable for std::visit. A kind added to Slot without
// a matching lambda in both walks stops the build, so neither walk can silently skip it.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

// Takes the pointer by reference and nulls it after giving back the one reference it held, so a
// second reset finds null and does not release twice.
void releaseTexture(engine::Texture*& texture) {
    if (texture) texture->release();
    texture = nullptr;
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the length explicitly, so text with a zero byte inside is written whole.
void writeText(JsonWriter& w, const std::string& text) {
    w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes the texture's name rather than its address, which would differ between runs; an empty
// slot becomes null.
void writeTexture(JsonWriter& w, const engine::Texture* texture) {
    if (texture) {
        writeText(w, texture->getName());
    } else {
        w.Null();
    }
}

}  // namespace

// Runs on plain globals without a lock, isAvail being the one atomic, so no other thread may be
// using the rest meanwhile. Code that borrowed a texture from these globals without retaining it
// must not use it afterwards.
void ResetSharedState() {
    const Visitor reset{
        [](const Int& g) { *g.global = g.atLoad; },
        [](const Bool& g) { *g.global = g.atLoad; },
        [](const Float& g) { *g.global = 0; },
        [](const AtomicBool& g) { g.global->store(false); },
        [](const Text& g) { g.global->clear(); },
        [](const CText& g) { *g.global = g.atLoad; },
        [](const TextList& g) { g.global->clear(); },
        [](const Ints& g) { std::ranges::fill(g.global, 0); },
        [](const Texts& g) {
            for (std::string& text : g.global)
                text.clear();
        },
        // A new process holds no textures: the references these kept go with them.
        [](const TextureRef& g) { releaseTexture(*g.global); },
        [](const TextureRefs& g) {
            // The loop variable is a reference to the array element; a copy would release the
            // texture but leave the old pointer in the array.
            for (engine::Texture*& texture : g.global)
                releaseTexture(texture);
        },
        [](const TargetTable& g) {
            for (auto& level : *g.global)
                for (auto& stage : level)
                    std::ranges::fill(stage, 0);
        },
    };
    for (const Global& g : kGlobals)
        std::visit(reset, g.slot);
}

std::string DumpGlobalsJson() {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    // The lambdas hold the writer by reference and each writes exactly one JSON value, which the
    // key before it requires. Floats are widened to double, so 0.1f would appear as
    // 0.10000000149011612.
    const Visitor dump{
        [&](const Int& g) { w.Int(*g.global); },
        [&](const Bool& g) { w.Bool(*g.global); },
        [&](const Float& g) { w.Double(*g.global); },
        [&](const AtomicBool& g) { w.Bool(g.global->load()); },
        [&](const Text& g) { writeText(w, *g.global); },
        [&](const CText& g) {
            // The global is a plain pointer that other code may set to null, and the writer needs
            // a real string to measure.
            if (*g.global) {
                w.String(*g.global);
            } else {
                w.Null();
            }
        },
        [&](const TextList& g) {
            w.StartArray();
            for (const std::string& text : *g.global)
                writeText(w, text);
            w.EndArray();
        },
        [&](const Ints& g) {
            // Unused element 0 is written as well, so a position in the list equals the array
            // index.
            w.StartArray();
            for (int value : g.global)
                w.Int(value);
            w.EndArray();
        },
        [&](const Texts& g) {
            w.StartArray();
            for (const std::string& text : g.global)
                writeText(w, text);
            w.EndArray();
        },
        [&](const TextureRef& g) { writeTexture(w, *g.global); },
        [&](const TextureRefs& g) {
            // Empty slots are written as null instead of being skipped, so later textures keep
            // their index.
            w.StartArray();
            for (const engine::Texture* texture : g.global)
                writeTexture(w, texture);
            w.EndArray();
        },
        [&](const TargetTable& g) {
            // One array is opened around all three loops, which makes the list flat:
            // LevelTarget[2][3][1] lands at 2 x 2000 + 3 x 10 + 1 = 4031.
            w.StartArray();
            for (const auto& level : *g.global)
                for (const auto& stage : level)
                    for (int value : stage)
                        w.Int(value);
            w.EndArray();
        },
    };
    w.StartObject();
    for (const Global& g : kGlobals) {
        w.Key(g.name);
        std::visit(dump, g.slot);
    }
    w.EndObject();
    // The characters belong to the local buffer; the returned std::string copies them before it
    // goes. Zero bytes inside texts were escaped by the writer, so they do not cut the result
    // short.
    return buffer.GetString();
}
