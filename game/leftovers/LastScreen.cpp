/*
 * Builds the photo screen and carries each button from its tap to its result. init lays out the
 * sprites on a 1024 by 768 grid, spins the stored snapshot in and starts the timers. A tap goes
 * through press, which plays a short shrink, and then to DelayTask, which does the work. Popups
 * talk back through the shared RingIndex: checkSchedule polls it and gives touches and menu back
 * when it reads RingClosed. Sharing writes the same file that showSnapshot loads the next time the
 * screen is built.
 */
#include "game/leftovers/LastScreen.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/leftovers/CommonEffects.h"
#include "game/leftovers/MoreGamesButton.h"
#include "game/promo/PromoLinks.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlert.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

// GenerateImage writes this name and showSnapshot reads it from the writable folder, so both must
// keep using the one constant.
constexpr const char* kSnapshotFile = "RenderedImage.jpg";
constexpr int kTitleZ = 21;
constexpr int kMenuZ = 15;
// The highest of the three orders, so the overlay covers both the title and the buttons.
constexpr int kDimZ = 55;
constexpr float kSpinSeconds = 0.5f;
constexpr float kPollSeconds = 0.5f;
constexpr float kInterstitialAfter = 0.5f;
constexpr float kShareAfter = 0.01f;
constexpr float kSaveAfter = 0.01f;

enum Task { MoreGamesTask = 1, HomeTask = 2, ShareTask = 3, RateTask = 4 };

// Positions are in the 1024 by 768 grid; addMenuItem scales them. With sx and sy at 2, the home
// button at (452, 55) lands on (904, 110).
struct ButtonRow {
    const char* picture;
    float x, y;
};
// more games, home, share, rate
constexpr ButtonRow kButtons[] = {
    {"BT_Level_MoreApps.png", 322, 55},
    {"BT_Home.png", 452, 55},
    {"BT_Share.png", 572, 55},
    {"BT_Rate.png", 692, 52},
};

// Where the title stands for the levels that move it; the others leave it at (230, 580).
struct TitleRow {
    int level;
    float x, y;
};
constexpr TitleRow kTitleMoves[] = {
    {1, 200, 590},
    {3, 180, 590},
    {5, 160, 590},
};

}  // namespace

engine::Scene* LastScreen::createScene() {
    return SceneWithScreen<LastScreen>();
}

LastScreen* LastScreen::create() {
    return engine::createAutoreleased<LastScreen>();
}

// The size is taken here because init divides it to get its factors.
LastScreen::LastScreen() : visibleSize(engine::Director::getInstance()->getVisibleSize()) {}

bool LastScreen::init() {
    if (!Layer::init()) return false;
    indexScene = 1;
    sx = visibleSize.width / 1024;
    sy = visibleSize.height / 768;
    // The smaller factor keeps buttons and title in proportion. On a 1280 by 768 view sx is 1.25
    // and sy is 1, so S is 1: the background stretches to fill the view but the buttons don't.
    S = sx > sy ? sy : sx;
    if (isAdActive) AdmobHelper::hideAd();

    const Vec2 centre(512 * sx, 384 * sy);
    background = engine::Sprite::create("photo_bg.png");
    background->setPosition(centre);
    background->setScale(sx, sy);
    addChild(background);

    touchListener = WireTouches(this);

    backdrop = engine::Sprite::create("photo_bg.png");
    backdrop->setPosition(centre);
    // Backdrop, photo and frame all start at scale 0, so nothing of them shows until the spin
    // below grows them.
    backdrop->setScale(0);
    addChild(backdrop);

    photo = engine::Sprite::create("whiteFrame.png");
    photo->setPosition(centre);
    photo->setScale(0);
    addChild(photo);
    showSnapshot(photo);

    frame = engine::Sprite::create("whiteFrame.png");
    frame->setPosition(centre);
    frame->setScale(0);
    addChild(frame);

    title = engine::Sprite::create("title_photo.png");
    title->setPosition(Vec2(230 * sx, 580 * sy));
    title->setScale(S * 0.5f);
    addChild(title, kTitleZ);
    // Hidden until the fade below, which waits one second and then shows the title in a single
    // step, half a second after the spin has ended.
    title->setOpacity(0);
    title->setRotation(-30);
    for (const TitleRow& row : kTitleMoves)
        if (LevelNumber == row.level) title->setPosition(Vec2(row.x * sx, row.y * sy));

    // The three spins share one duration and one angle, so the pieces turn as a single picture.
    backdrop->runAction(
        Spawn::create(RotateBy::create(kSpinSeconds, 360), ScaleTo::create(kSpinSeconds, sx, sy)));
    frame->runAction(
        Spawn::create(RotateBy::create(kSpinSeconds, 360), ScaleTo::create(kSpinSeconds, sx, sy)));
    photo->runAction(Spawn::create(RotateBy::create(kSpinSeconds, 360), ScaleTo::create(kSpinSeconds, 1)));
    title->runAction(Sequence::create(DelayTime::create(1.0f), engine::FadeTo::create(0, 255), nullptr));

    addMenuItem();
    scheduleOnce(&LastScreen::CallIntertial, kInterstitialAfter);
    WireBackKey(this);
    // Started after the menu and the touch listener exist, since the poll uses both.
    schedule(&LastScreen::checkSchedule, kPollSeconds);
    return true;
}

void LastScreen::showSnapshot(engine::Sprite* target) {
    engine::Director* director = engine::Director::getInstance();
    const std::string folder = director->getFileUtils()->getWritablePath();
    const std::string path = folder + kSnapshotFile;
    // the newest snapshot, never the one this run loaded before
    director->getTextureCache()->removeTextureForKey(path);
    // Without a writable folder the path would be just the bare file name, so that case counts as
    // having no snapshot. The cached texture is already dropped by now, so a deleted file can't
    // come back from the cache.
    if (folder.empty() || !director->getFileUtils()->isFileExist(path)) {
        engine::log("LastScreen: no %s yet, the photo keeps its white frame", kSnapshotFile);
        return;
    }
    engine::Texture* picture = director->getTextureCache()->addImage(path);
    if (picture->isPlaceholder()) {
        // the cache has said why; the next screen tries the file again
        director->getTextureCache()->removeTextureForKey(path);
        return;
    }
    target->setTexture(picture);
}

void LastScreen::addMenuItem() {
    engine::MenuItemImage* items[4] = {};
    const engine::MenuItemImage::Callback callbacks[4] = {
        [this](engine::Ref* sender) { onMoreGame(sender); },
        [this](engine::Ref* sender) { onHome(sender); },
        [this](engine::Ref* sender) { onFacebook(sender); },
        [this](engine::Ref* sender) { onRate(sender); },
    };
    // One index picks the picture, the place and the callback, so the rows of kButtons, the
    // callbacks and the member assignments below must stay in the same order.
    for (int i = 0; i < 4; ++i) {
        items[i] = engine::MenuItemImage::create(kButtons[i].picture, kButtons[i].picture, callbacks[i]);
        items[i]->setScale(S);
        items[i]->setPosition(Vec2(kButtons[i].x * sx, kButtons[i].y * sy));
    }
    moreGamesItem = items[0];
    homeItem = items[1];
    shareItem = items[2];
    rateItem = items[3];
    menu = engine::Menu::create(homeItem, moreGamesItem, shareItem, rateItem, nullptr);
    // With the menu at the origin, the items' positions are the layer's own coordinates.
    menu->setPosition(Vec2::ZERO);
    addChild(menu, kMenuZ);
}

void LastScreen::CallIntertial(float) {
    AdmobHelper::loadChartBoost();
}

void LastScreen::checkSchedule(float) {
    if (RingIndex != RingClosed) return;
    // Clearing the signal makes each closing count once; otherwise every poll would switch input
    // back on, even under a popup opened later.
    RingIndex = 0;
    TouchStatus(true);
    menu->setEnabled(true);
}

void LastScreen::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    TapSound();
    // The menu's enabled flag tells whether the screen is locked. The first release locks it and
    // puts the overlay up; a later one takes the overlay down. If something else holds the lock,
    // such as the more-games popup, a release just plays the tap sound.
    if (menu->isEnabled()) {
        TouchStatus(false);
        AlertIndex = DimOnly;
        if (RingAlert* dim = RingAlert::create()) {
            addChild(dim, kDimZ);
            dimOverlay = dim;
        }
        return;
    }
    // The overlay takes no input of its own: the next key release is the player's way out of it.
    if (dimOverlay && dimOverlay->getParent() == this) {
        dimOverlay->removeFromParent();
        AlertIndex = 0;
        // Input isn't restored here: the next checkSchedule sees the signal and does it, up to
        // half a second later.
        RingIndex = RingClosed;
    }
    dimOverlay = {};
}

void LastScreen::TouchStatus(bool enabled) {
    touchListener->setEnabled(enabled);
    menu->setEnabled(enabled);
}

void LastScreen::press(engine::MenuItemImage* item, int task) {
    // A button still in its 0.4 s shrink ignores further taps, so one press leads to one
    // DelayTask.
    if (item->getNumberOfRunningActions() != 0) return;
    TapSound();
    item->runAction(Sequence::create(ScaleTo::create(0.2f, S * 0.9f), ScaleTo::create(0.2f, S),
                                     CallFunc::create([this, task] { DelayTask(task); }), nullptr));
}

void LastScreen::onMoreGame(engine::Ref*) {
    press(moreGamesItem, MoreGamesTask);
}

void LastScreen::onHome(engine::Ref*) {
    press(homeItem, HomeTask);
}

void LastScreen::onFacebook(engine::Ref*) {
    press(shareItem, ShareTask);
}

void LastScreen::onRate(engine::Ref*) {
    press(rateItem, RateTask);
}

void LastScreen::DelayTask(int task) {
    switch (task) {
        case MoreGamesTask:
            // Locks the screen only if a popup really opened, because it is the popup's closing
            // signal that unlocks it again.
            if (OpenMoreGamesFrom(this)) TouchStatus(false);
            break;
        case HomeTask:
            // Keeps further presses out while the scene is being replaced.
            menu->setEnabled(false);
            ReplaceWithLevelMap(0.5f);
            break;
        case ShareTask:
            // the host shares the file: only once it is really there
            if (GenerateImage()) {
                // The host is called from the scheduler on a later tick, not from inside the
                // button's action.
                scheduleOnce(&LastScreen::enableShare, kShareAfter);
            } else {
                engine::log("LastScreen: %s was not written, nothing to share", kSnapshotFile);
            }
            break;
        case RateTask:
            AdmobHelper::showMoreApps(PromoLinks::storePage);
            break;
        default:
            break;
    }
}

bool LastScreen::GenerateImage() {
    // The buttons are hidden while the scene is drawn into the target and shown again on every
    // path, including when no target could be made. The parent is drawn, so the screen must
    // already be in a scene.
    menu->setVisible(false);
    bool written = false;
    if (engine::RenderTexture* target = engine::RenderTexture::create(static_cast<int>(visibleSize.width),
                                                                      static_cast<int>(visibleSize.height))) {
        target->begin();
        target->visit(getParent());
        target->end();
        written = target->saveToFile(kSnapshotFile, engine::RenderTexture::Format::JPEG);
    }
    menu->setVisible(true);
    return written;
}

void LastScreen::enableShare(float) {
    TouchStatus(true);
    AdmobHelper::ShareImageJNI();
}

void LastScreen::enableMenu2() {
    scheduleOnce(&LastScreen::WaitToSaveFile, kSaveAfter);
}

void LastScreen::WaitToSaveFile(float) {
    AdmobHelper::SaveImageAndroidJNI();
}

void LastScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the first touch of a batch is kept; an empty batch leaves the last point as it was.
    if (touches.empty()) return;
    touchLocation = convertToWorldSpace(touches.front()->getLocation());
}

void LastScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    touchLocation = convertToWorldSpace(touches.front()->getLocation());
    engine::log("Move: X= %f  and  Y=%f", touchLocation.x, touchLocation.y);
}

void LastScreen::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
