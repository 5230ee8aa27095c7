#pragma once
// The state that outlives a screen or that one part of the game hands to another: plain globals,
// read and written directly. Saved progress lives in the saved settings; some of these mirror it.
// Tables indexed by a 1-based number (level, task, upgrade level) leave element 0 unused.

#include <atomic>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

// --- display and device (set once by the launch hook)
extern float scaleX;           // visible width / 1024
extern float scaleY;           // visible height / 768
extern float minscale;         // the smaller of the two
extern int deviceOrientation;  // 1 landscape, 2 portrait
// Mood animation suffixes; element n-1 belongs to mood stage n.
extern std::vector<std::string> AnimationList;

// --- wallet and credit hand-over
extern int TotalCoin;     // mirror of saved "TotalCoin"
extern int TotalDiamond;  // mirror of saved "TotalDiamond"
extern int TotalLife;     // mirror of saved "TotalLife"
extern int CoinAddNo;     // coins waiting to be credited
extern int DiamonAddNo;   // diamonds waiting to be credited
extern int Delay_Value;   // seconds (0 or 1) before the diamond label refreshes

// --- level selection and navigation
extern int MainLevelNumber;  // restaurant 1..5
extern int LevelNumber;      // level within the restaurant
extern int SubLevelNumber;   // stage 1..3
extern int Getno;            // global level 1..145 being played
extern int OpenLevelNumber;  // global level unlocked by the stage just won
extern int indexScene;       // 0 while the title screen runs, 1 from Play on

// --- stage set-up
extern bool isCoinTarget;
extern bool isPlateTarget;
extern bool isLikeTarget;
extern bool isKeyLevel;
extern bool isTimer;
extern int ConditionNo;  // extra fail conditions of the stage, 0..2
// Goal number of each stage, at [restaurant][level][stage] (element restaurant x 2000 + level x 10 + stage).
extern int LevelTarget[6][200][10];
extern int CustomerCount[60];  // customers of the current stage, at the level within the restaurant
extern int Ch_Time;            // seconds between customer arrivals
extern int Ch_StayTime;        // customer patience in seconds

// --- stage outcome and in-stage state
extern bool isLevelDone;
extern bool isLevelFail;
extern bool isCondition1Fail;
extern bool isCondition2Fail;
extern int DoneTargetValue;
extern int TotalLocalCoin;
extern bool isAddMoreCustomerOrTime;
extern bool isDoubleCoinBoosterActive;
extern int soundply;        // id of the restaurant's looping effect
extern int DoneLevelCount;  // level-done popups shown in this run

// --- popup selectors and hand-over flags
extern int AlertNo;  // kind 1..22 of the popup to build next; 0 after one closes
extern int RingIndex;
extern int AlertIndex;
extern int AlertIndexEx;
extern int AlertIndex_MoreGame;
extern bool isLevelStart;
extern bool isOneTime;
extern bool isCustomerAdd_UseDiamond;
extern bool isTimeFinish;
extern bool isOutOfTime_Ch_Close;
extern bool isCoinDoubleAd;
extern bool isVideoForDiamond;
extern bool isVideoForLife;
extern bool isTaskDoneAlert;
extern bool isFindNewJob;
extern bool isOpenLifeAlert;
extern bool isBoosterPurchase;
extern bool isLifeAdByDiamond;
extern bool isUpgrageScreen;
extern bool isMysteryAlertShow;
extern bool isAdForCoin;
extern int Target_min;
extern int Target_sec;
extern int ScrollPositionGetNo;

// --- tasks, rewards and cook times
extern int RunningTaskNo[100];  // [1..67] goal number of each task
extern int ClaimCount[100];     // [1..67] claims after which the task is complete
extern int TaskPrice[100];      // [1..67] diamonds the task's next claim pays
extern int ClaimValue[10];      // [1..7] daily-bonus reward of each day
extern int FoodCookTime[5];     // [1..3] seconds of a cooking station per upgrade level
extern int JuiceMakeTime[5];    // [1..3] seconds of a drink machine per upgrade level

// --- web and promotion state
// A non-null texture pointer holds one reference of its own: retain when storing, release when
// replacing. ResetSharedState releases what they still hold.
extern bool isSplash;
extern int isWebPosterLoaded;
extern int isPlayGoogleAccountIndex;
extern int CallCount;
extern bool isLoadMoreGames;
extern int isLoadedAllImageFromServer;
extern bool isNewGameTextureLoaded;
extern engine::Texture* webNewGameTexture;
extern std::string webIconLink_Stable;
extern std::string webStrIconURL1[100];
extern std::string webStrIconURL[100];
extern std::string webStrMoregameURL[100];
extern std::string webStrName[100];
extern std::string webPosterURL;
extern std::string webPosterGameLink;
extern engine::Texture* webTexture[100];

// --- ads and host bridge
extern bool isAdActive;
extern std::atomic<bool> isAvail;  // set by the host's entry points from the host's own thread
extern int addcount;
extern int adTypeIndex;  // read where the exit panel's loading bar stops
extern int requestVideoItemIndex;
extern const char* AppActivityClassName;
extern bool ShowAddWork;   // interstitial alternation: ShowAd loads one on every second request
extern int isCBInterShow;  // -1 from launch; nothing reads it
extern bool isDebug;       // false; read only by the settings panel

// --- popup hand-over to the level map
extern bool isAddPurchaseAlert;  // open the booster shop
extern int UnlockKeyGiftNo;      // gift box 1..4 whose keys the unlock-key page shows; 0 none
extern bool isVideoForBonus;     // the daily bonus page asked for the video of a missed day

// Puts every global above back to its value at load, as a new process would find it.
void ResetSharedState();

// Every global above as one JSON object {"NAME": value, ...}; arrays are lists from element 0,
// LevelTarget one flat list of 12000 so that a list index is the element number.
std::string DumpGlobalsJson();
