#pragma once
// The values through which screens open the promotion popups and hear them close: the modes stored in
// AlertIndex, AlertIndexEx and AlertIndex_MoreGame, the tags and z-orders the openers add them under,
// and the RingIndex value a closing popup leaves for its opener's per-frame poll (RingClosed).

#include "game/app/GameConstants.h"

// AlertIndexEx: the face RingAlertExtra builds.
enum ExtraPanelMode : int {
    CompletePanel = 1,
    SocialLinks = 3,
    LevelDonePanel = 31,
    ExitConfirm = 51,
    LoadingGate = 199,
};

// AlertIndex: what RingAlert does.
enum RingAlertMode : int {
    DimOnly = 2,
    PosterFetch = 201,
    PosterFromCache = 202,
};

// AlertIndex_MoreGame: every opener of RingAlert_MoreGame stores this.
constexpr int MoreGamesActive = 200;

// Modes at or above this leave the dark overlay out.
constexpr int NoOverlayModes = 200;

constexpr int RingAlertZOrder = 101;  // the exit panel and the more-games list
constexpr int SocialZOrder = 105;     // the title's social panel
constexpr int PosterZOrder = 102;     // the title's web poster

constexpr int PosterTag = 102;
constexpr int MoreGamesTag = 1001;
constexpr int TitlePopupTag = 1005;
