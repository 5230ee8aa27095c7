/*
 * Brings the game from launch to its title screen and pauses or resumes it with the application.
 * The launch step sets up the view, saved settings, shared globals and tables in that order, and
 * only then starts the first scene, which may read them.
 */
#include "game/launch/GameApplication.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "game/app/FirstRunDefaults.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/SoundSwitches.h"
#include "game/app/TaskTable.h"
#include "game/app/Wallet.h"
#include "game/goals/StageGoalTable.h"
#include "game/promo/RingAlert.h"
#include "game/title/MainScreen.h"

namespace {
constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr float kFrameInterval = 1.0f / 60;
}  // namespace

GameApplication::~GameApplication() {
    // The director may have no audio, so each use in this class tests the pointer first.
    if (auto* audio = engine::Director::getInstance()->getAudio()) audio->end();
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs{8, 8, 8, 8, 24, 8, 0};
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that is already installed is kept; one is created only when there is none.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("Restaurant"));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    engine::Size visible = director->getVisibleSize();
    float w = visible.width, h = visible.height;
    if (w / h > 1.0f) {
        deviceOrientation = 1;
        engine::log("Landscape");
    } else {
        // a square screen counts as portrait
        deviceOrientation = 2;
        engine::log("Portrait");
    }
    director->setProjection(engine::Director::Projection::_2D);
    RingAlert::removeUnfinishedSaves();

    Settings().setBoolForKey("isStartBgSound", false);
    // The defaults are written only on a new installation, and only then is the level count reset.
    if (WriteFirstRunDefaultsIfNew(Settings())) DoneLevelCount = 0;

    AnimationList.push_back("_animation_happy");
    AnimationList.push_back("_animation_smile");
    AnimationList.push_back("_animation_sad");
    AnimationList.push_back("_animation_angry");

    char key[32];
    // Builds "V4VC_PlayVideo1", a key that myCppFunction can set to true. Clearing it drops a mark
    // left by an earlier run.
    std::snprintf(key, sizeof key, "V4VC_PlayVideo%d", 1);
    Settings().setBoolForKey(key, false);

    isAdActive = true;
    isCBInterShow = -1;
    isDebug = false;
    scaleX = w / kDesignWidth;
    scaleY = h / kDesignHeight;
    // The smaller factor keeps artwork inside the screen without distortion: at 1280 x 720 scaleX
    // is 1.25 and scaleY 0.9375, so minscale is 0.9375.
    minscale = scaleX > scaleY ? scaleY : scaleX;

    // Filled before runWithScene, so the first scene already finds the tables complete.
    FillLevelTarget();
    FillTaskAndTimingTables();

    Wallet::Reload();

    director->runWithScene(MainScreen::createScene());
    // a player who muted the game stays muted after a restart
    ApplySavedSoundSwitches();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    if (auto* audio = engine::Director::getInstance()->getAudio()) audio->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (auto* audio = engine::Director::getInstance()->getAudio()) audio->resumeBackgroundMusic();
}
