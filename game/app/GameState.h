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

// --- wallet and credit hand-over (the saved values count; change them through Wallet.h)
extern int TotalCoin;     // mirror of saved "TotalCoin"
extern int TotalDiamond;  // mirror of saved "TotalDiamond"
extern int TotalLife;     // mirror of saved "TotalLife"
extern int CoinAddNo;     // coins to credit: set by the reward pages, credited and zeroed by the map's poll
extern int DiamonAddNo;  // diamonds to credit: set by the reward pages, credited and zeroed by the map's poll
extern int Delay_Value;  // seconds (0 or 1) the map waits before its diamond label shows DiamonAddNo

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

// --- stage outcome and in-stage state (a restaurant resets them at its start)
extern bool isLevelDone;       // the restaurant's judgement: won -> the map's poll starts the win, clears it
extern bool isLevelFail;       // the restaurant's judgement: short; the map's entry clears it
extern bool isCondition1Fail;  // restaurant (through OpenStageEndPopup) -> the level-failed board
extern bool isCondition2Fail;  // restaurant (through OpenStageEndPopup) -> the level-failed board
extern int DoneTargetValue;    // restaurant (through OpenStageEndPopup) -> the level-failed board
extern int TotalLocalCoin;  // the stage's coins: restaurant -> level done (doubled there), the map's credit
extern bool isAddMoreCustomerOrTime;    // the stage's one continue offer was made (the restaurant's own)
extern bool isDoubleCoinBoosterActive;  // booster on -> level done doubles the coins, clears it
extern int soundply;                    // id of the restaurant's looping effect; the pause page stops it
extern int fryoil;                      // id of the frying loop FryOilSFX started; FryOilSFXStop stops it
extern int DoneLevelCount;              // level-done popups shown in this run

// --- popup selectors and hand-over flags
// A hand-over flag is set by one side and read, then cleared, by the other side's per-frame poll
// (or its next build): "set by -> read and cleared by".
extern int AlertNo;       // kind 1..22 of the popup to build next: OpenPopup sets it; 0 after one closes
extern int RingIndex;     // promotion popups set RingClosed as they go -> the opener's poll sets 0
                          // and takes touches again
extern int AlertIndex;    // the web poster's mode: the title -> RingAlert
extern int AlertIndexEx;  // the exit panel's face: its opener -> RingAlertExtra, which writes 0 on a decision
extern int AlertIndex_MoreGame;  // MoreGamesActive: the more-games openers -> RingAlert_MoreGame
extern bool isLevelStart;  // the goal note closed itself -> the restaurant starts the stage and clears it
extern bool isOneTime;     // the restaurant sets it at its one stage start; the map's entry and
                           // the level-failed retry clear it
extern bool isCustomerAdd_UseDiamond;  // continue offer bought, customer stage -> the restaurant
extern bool isTimeFinish;              // continue offer bought, timed stage -> the restaurant
extern bool isOutOfTime_Ch_Close;  // continue offer closed unbought (popup frame) -> the restaurant judges
extern bool isCoinDoubleAd;        // level done asked for the double-coin video -> the popup frame's poll
                                   // doubles TotalLocalCoin when it ends; cleared by closing level done
                                   // and by the map's entry
extern bool isVideoForDiamond;     // a page asked for a reward video -> the map's poll opens the reward page
                                   // when it ends; cleared by the popup's close
extern bool isVideoForLife;        // the lives page asked for a video -> the map's poll adds the life when
                                   // it ends; cleared by the popup's close
extern bool isTaskDoneAlert;  // a finished task's notice was claimed -> the map's poll reopens the task list
extern bool isFindNewJob;  // no-more-job / booster pages -> the map's poll offers the next unfinished level
extern bool isOpenLifeAlert;     // level failed without lives -> the map's poll opens the lives page
extern bool isBoosterPurchase;   // boosters bought -> the map's poll refreshes its diamond label
extern bool isLifeAdByDiamond;   // lives refilled or earned -> the map's poll refreshes its labels
extern bool isUpgrageScreen;     // an upgrade screen sets it while it runs, the map's entry clears it -> the
                                 // reward fly-in aims at that screen's header
extern bool isMysteryAlertShow;  // level done's mystery box is up -> the popup frame's touches wait for it
extern bool isAdForCoin;         // the reward-choice page's pick (coins, else diamonds) -> the reward page
extern int Target_min;           // the popups' countdown target, kept by AlertCountdown
extern int Target_sec;
extern int ScrollPositionGetNo;  // a task notice's task -> the task list scrolls to it and clears it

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
extern bool isAddPurchaseAlert;  // level start's booster slot asked for the shop -> the shop page clears it
extern int UnlockKeyGiftNo;   // gift box 1..4 whose keys the unlock-key page shows (the map sets it); 0 none
extern bool isVideoForBonus;  // the daily bonus asked for a missed day's video -> the popup frame's poll
                              // opens the day when it ends, and clears it
extern bool isVideoForContinue;  // the continue offer asked for its video -> the restaurant's poll
                                 // continues the stage when it ends; cleared by the offer's close
                                 // and by the stage's start

// Puts every global above back to its value at load, as a new process would find it.
void ResetSharedState();

// Every global above as one JSON object {"NAME": value, ...}; arrays are lists from element 0,
// LevelTarget one flat list of 12000 so that a list index is the element number.
std::string DumpGlobalsJson();
