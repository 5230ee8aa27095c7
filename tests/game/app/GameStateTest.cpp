/*
 * Holds the dump of the shared globals against the state of a new process. A dump taken while this
 * program loads is the reference: one test checks it by name, array size and starting value, and
 * the other changes a spread of globals, resets them and compares a new dump with the reference
 * text. The globals belong to the whole process, so the reference has to exist before a test body
 * changes one of them. Reference counts show whether the reset also gives back the textures the
 * globals held.
 */
#include "game/app/GameState.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "game/leftovers/CommonEffects.h"

namespace {

// Taken before any test runs: what a new process starts with.
const std::string kDumpAtLoad = DumpGlobalsJson();

// A parse error fails the test but does not end it. The message is cut to 200 characters because a
// full dump carries arrays of thousands of elements.
rapidjson::Document parse(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    EXPECT_FALSE(doc.HasParseError()) << json.substr(0, 200);
    return doc;
}

// Every shared global, as the rest of the game names it.
const std::vector<std::string> kAllGlobals = {
    "scaleX",
    "scaleY",
    "minscale",
    "deviceOrientation",
    "AnimationList",
    "TotalCoin",
    "TotalDiamond",
    "TotalLife",
    "CoinAddNo",
    "DiamonAddNo",
    "Delay_Value",
    "MainLevelNumber",
    "LevelNumber",
    "SubLevelNumber",
    "Getno",
    "OpenLevelNumber",
    "indexScene",
    "isCoinTarget",
    "isPlateTarget",
    "isLikeTarget",
    "isKeyLevel",
    "isTimer",
    "ConditionNo",
    "LevelTarget",
    "CustomerCount",
    "Ch_Time",
    "Ch_StayTime",
    "isLevelDone",
    "isLevelFail",
    "isCondition1Fail",
    "isCondition2Fail",
    "DoneTargetValue",
    "TotalLocalCoin",
    "isAddMoreCustomerOrTime",
    "isDoubleCoinBoosterActive",
    "soundply",
    "DoneLevelCount",
    "AlertNo",
    "RingIndex",
    "AlertIndex",
    "AlertIndexEx",
    "AlertIndex_MoreGame",
    "isLevelStart",
    "isOneTime",
    "isCustomerAdd_UseDiamond",
    "isTimeFinish",
    "isOutOfTime_Ch_Close",
    "isCoinDoubleAd",
    "isVideoForDiamond",
    "isVideoForLife",
    "isTaskDoneAlert",
    "isFindNewJob",
    "isOpenLifeAlert",
    "isBoosterPurchase",
    "isLifeAdByDiamond",
    "isUpgrageScreen",
    "isMysteryAlertShow",
    "isAdForCoin",
    "Target_min",
    "Target_sec",
    "ScrollPositionGetNo",
    "RunningTaskNo",
    "ClaimCount",
    "TaskPrice",
    "ClaimValue",
    "FoodCookTime",
    "JuiceMakeTime",
    "isSplash",
    "isWebPosterLoaded",
    "isPlayGoogleAccountIndex",
    "CallCount",
    "isLoadMoreGames",
    "isLoadedAllImageFromServer",
    "isNewGameTextureLoaded",
    "webNewGameTexture",
    "webIconLink_Stable",
    "webStrIconURL1",
    "webStrIconURL",
    "webStrMoregameURL",
    "webStrName",
    "webPosterURL",
    "webPosterGameLink",
    "webTexture",
    "isAdActive",
    "isAvail",
    "addcount",
    "requestVideoItemIndex",
    "AppActivityClassName",
    "adTypeIndex",
    "ShowAddWork",
    "isCBInterShow",
    "isDebug",
    "fryoil",
    "isAddPurchaseAlert",
    "UnlockKeyGiftNo",
    "isVideoForBonus",
    "isVideoForContinue",
};

// Arrays are searched element by element, so one non-zero entry fails the whole array, while an
// empty array passes. A JSON object matches none of the kinds below and counts as not zero.
bool isZeroLike(const rapidjson::Value& v) {
    if (v.IsArray()) {
        for (const auto& element : v.GetArray())
            if (!isZeroLike(element)) return false;
        return true;
    }
    return v.IsNull() || (v.IsBool() && !v.GetBool()) || (v.IsNumber() && v.GetDouble() == 0) ||
           (v.IsString() && v.GetStringLength() == 0);
}

// The equal count and the presence of each listed name together make the match exact: a global
// added to the dump fails here until kAllGlobals names it too.
void expectValuesAtLoad(const std::string& json) {
    const rapidjson::Document doc = parse(json);
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs the
    // helper to return void.
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.MemberCount(), kAllGlobals.size());
    for (const std::string& name : kAllGlobals)
        EXPECT_TRUE(doc.HasMember(name.c_str())) << name;

    // Sizes are checked apart from the values, because an array of zeros of the wrong length would
    // still pass isZeroLike.
    struct Array {
        const char* name;
        unsigned size;
    };
    for (auto [name, size] :
         {Array{"LevelTarget", 12000}, Array{"CustomerCount", 60}, Array{"RunningTaskNo", 100},
          Array{"ClaimCount", 100}, Array{"TaskPrice", 100}, Array{"ClaimValue", 10},
          Array{"FoodCookTime", 5}, Array{"JuiceMakeTime", 5}, Array{"webStrIconURL1", 100},
          Array{"webStrIconURL", 100}, Array{"webStrMoregameURL", 100}, Array{"webStrName", 100},
          Array{"webTexture", 100}, Array{"AnimationList", 0}}) {
        ASSERT_TRUE(doc[name].IsArray()) << name;
        EXPECT_EQ(doc[name].Size(), size) << name;
    }

    // the globals that do not start at 0, false, empty or null
    const rapidjson::Document notZero = parse(R"({
        "MainLevelNumber": 1, "LevelNumber": 1, "SubLevelNumber": 1, "OpenLevelNumber": 1, "AlertNo": 1,
        "isSplash": true, "isWebPosterLoaded": 3, "isPlayGoogleAccountIndex": 1, "CallCount": 16,
        "requestVideoItemIndex": 1, "AppActivityClassName": "org/stagekit/cpp/AppActivity",
        "ShowAddWork": true})");
    // RapidJSON compares the type as well as the value, so a flag that was dumped as 1 would not
    // match true here.
    for (const auto& expected : notZero.GetObject()) {
        const char* name = expected.name.GetString();
        ASSERT_TRUE(doc.HasMember(name)) << name;
        EXPECT_TRUE(doc[name] == expected.value) << name;
    }
    // The remaining globals must be zero-like, so a global given a new non-zero start fails until
    // notZero lists it.
    for (const auto& member : doc.GetObject()) {
        if (notZero.HasMember(member.name)) continue;
        EXPECT_TRUE(isZeroLike(member.value)) << member.name.GetString() << " is not 0, false, empty or null";
    }
}

TEST(SharedState, EveryGlobalStartsAtItsValueAtLoad) {
    expectValuesAtLoad(kDumpAtLoad);
}

TEST(SharedState, ResetPutsEveryGlobalBackAsANewProcessWouldHaveIt) {
    engine::RefPtr<engine::Texture> icon(engine::Texture::createPlaceholder("icon.png", {57, 57}));
    // The count is read, not assumed to be 1, so the check after the reset holds whatever else
    // refers to the texture at this point.
    const unsigned heldByTest = icon->getReferenceCount();

    // Each new value differs from the one at load, for example AlertNo 0 against 1 and isSplash
    // false against true. A value equal to its start would pass even if the reset skipped that
    // global.
    scaleX = 1.25f;
    deviceOrientation = 1;
    AnimationList = {"_animation_happy", "_animation_smile"};
    MainLevelNumber = 4;
    AlertNo = 0;
    isSplash = false;
    isTimer = true;
    LevelTarget[1][1][1] = 180;
    RunningTaskNo[10] = 400;
    webStrName[3] = "Game";
    webPosterURL = "https://example.invalid/poster.png";
    // The reference for each of the two texture globals is taken by hand, so the count is now
    // heldByTest + 2, and the reset has to release both.
    webNewGameTexture = icon.get();
    webNewGameTexture->retain();
    webTexture[2] = icon.get();
    webTexture[2]->retain();
    isAvail = true;
    AppActivityClassName = nullptr;
    ShowAddWork = false;
    isCBInterShow = -1;
    fryoil = 7;

    // the dump shows what the globals hold now
    const rapidjson::Document changed = parse(DumpGlobalsJson());
    // 1.25 has an exact binary form, so widening the float to a double brings in no rounding
    // error.
    EXPECT_DOUBLE_EQ(changed["scaleX"].GetDouble(), 1.25);
    EXPECT_STREQ(changed["AnimationList"][1].GetString(), "_animation_smile");
    // The dump flattens the three indexes into one: [1][1][1] is element 2000 + 10 + 1 = 2011 of
    // the 12000.
    EXPECT_EQ(changed["LevelTarget"][1 * 2000 + 1 * 10 + 1].GetInt(), 180);
    EXPECT_STREQ(changed["webStrName"][3].GetString(), "Game");
    // A texture is dumped by its name, not its address, which would differ from run to run.
    EXPECT_STREQ(changed["webTexture"][2].GetString(), "icon.png");
    EXPECT_TRUE(changed["isAvail"].GetBool());
    EXPECT_TRUE(changed["AppActivityClassName"].IsNull());

    ResetSharedState();

    // The text comparison misses nothing but is hard to read when it fails; the second check names
    // the global that is off.
    EXPECT_EQ(DumpGlobalsJson(), kDumpAtLoad);
    expectValuesAtLoad(DumpGlobalsJson());
    // the two references the globals held are given back
    EXPECT_EQ(icon->getReferenceCount(), heldByTest);
    // Drained after the count is compared, since a release made by the pool before that could
    // lower the count and hide or fake a difference.
    engine::AutoreleasePool::instance().drain();
}

}  // namespace
