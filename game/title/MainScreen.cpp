/*
 * Builds the title layer and routes its touches, keys and menu taps. init places the splash from
 * the layout tables, wires input, then starts the intro, the web poster and the badge; later steps
 * use nodes and fields that earlier ones filled, so the order matters. Before the exit, social or
 * more-games panel is added, a shared index is set and TouchStatus(false) shuts the title off.
 * checkSchedule watches RingIndex for the closing signal and opens the title again. Play also
 * locks the title, and one second later Next_Wait swaps in the level map.
 */
#include "game/title/MainScreen.h"
#include "game/app/SoundSwitches.h"

#include <iterator>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlert.h"
#include "game/promo/RingAlertExtra.h"
#include "game/promo/RingAlert_MoreGame.h"
#include "game/title/TitleLayout.h"

namespace {

using title::kSplash;
using title::kTitleMenu;

// Set as the tag of playButton on the first press; the tag itself is the record that Play has been
// taken.
constexpr int PlayPressedTag = 10;
constexpr int MenuZ = 10;
constexpr const char* kMusic = "bg .mp3";
constexpr const char* kOwnStorePage = GAME_STORE_PAGE;
constexpr const char* kDeveloperPage = GAME_DEVELOPER_PAGE;
constexpr size_t kShortestMoreGamesList = 16;  // a shorter "moregame.json" holds no list worth showing

engine::Audio* audio() {
    return engine::Director::getInstance()->getAudio();
}

// With no audio engine the call does nothing, so callers need no check of their own.
void playEffect(const char* file) {
    if (auto* a = audio()) a->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

engine::Scene* MainScreen::createScene() {
    return SceneWithScreen<MainScreen>();
}

MainScreen* MainScreen::create() {
    return engine::createAutoreleased<MainScreen>();
}

MainScreen::MainScreen() : visibleSize(engine::Director::getInstance()->getVisibleSize()) {
    webRequest = engine::RefPtr<engine::HttpRequest>(new engine::HttpRequest);
    webRequest->release();  // the RefPtr keeps the one reference
}

MainScreen::~MainScreen() = default;

bool MainScreen::init() {
    if (!Layer::init()) return false;
    // Layout positions are written for a 1024 x 768 screen. On 1280 x 720, sx is 1.25 and sy
    // 0.9375, so x 512 lands at 640, while S takes the smaller 0.9375 so that pictures keep their
    // proportions.
    sx = visibleSize.width / 1024;
    sy = visibleSize.height / 768;
    S = sx > sy ? sy : sx;
    indexScene = 0;
    if (isAdActive) AdmobHelper::hideAd();

    // once per run; a player who muted the game must not hear it at full volume on the next launch
    engine::SavedSettings& settings = Settings();
    if (!settings.getBoolForKey("isStartBgSound")) {
        settings.setBoolForKey("isStartBgSound", true);
        if (auto* a = audio()) {
            a->setBackgroundMusicVolume(settings.getBoolForKey("isSound") ? 1.0f : 0.0f);
            a->playBackgroundMusic(kMusic, true);
        }
    }
    LevelNumber = 0;

    auto at = [this](const title::SplashRow& row) { return engine::Vec2(row.x * sx, row.y * sy); };
    // Screen stretches a node to fill both axes and may distort it, Uniform keeps its shape, and
    // Zero leaves it unseen until something scales it up.
    auto scale = [this](engine::Node* node, title::Scale kind) {
        switch (kind) {
            case title::Scale::Screen:
                node->setScale(sx, sy);
                break;
            case title::Scale::Uniform:
                node->setScale(S);
                break;
            case title::Scale::Zero:
                node->setScale(0);
                break;
        }
    };
    auto sprite = [&](title::SplashNode which) {
        const title::SplashRow& row = kSplash[which];
        engine::Sprite* s = engine::Sprite::create(row.picture);
        s->setPosition(at(row));
        scale(s, row.scale);
        addChild(s, row.z);
        return s;
    };
    // For a skeleton row the picture column holds the JSON file, not an image; the atlas comes
    // separately and the animation loops.
    auto skeleton = [&](title::SplashNode which, const char* atlas, const char* animation) {
        const title::SplashRow& row = kSplash[which];
        engine::Skeleton* s = engine::Skeleton::createWithJsonFile(row.picture, atlas, 1);
        s->setPosition(at(row));
        scale(s, row.scale);
        addChild(s, row.z);
        s->setAnimation(0, animation, true);
        return s;
    };

    splashBg = sprite(title::Background);
    chefBack = skeleton(title::ChefBack, title::kChefBackAtlas, title::kChefBackAnimation);
    tableTop = sprite(title::Table);
    // Relies on Piece1 to Piece5 being consecutive in SplashNode: i = 3 gives Piece1 + 2. Slot 0
    // stays null, so loops over the pieces must start at 1.
    for (int i = 1; i <= 5; ++i)
        tablePieces[i] = sprite(static_cast<title::SplashNode>(title::Piece1 + i - 1));
    engine::Size piece = tablePieces[1]->getContentSize();
    // A child is placed in its parent's own coordinates, so half the content size is the middle of
    // the piece whatever scale the piece has.
    engine::Vec2 pieceCentre(piece.width / 2, piece.height / 2);
    stoveAnimated = engine::Sprite::create(title::kStoveAnimated);
    stoveAnimated->setPosition(pieceCentre);
    // Both stove pictures sit on the same spot of piece 1; the animated one starts hidden so that
    // only the static one shows.
    stoveAnimated->setVisible(false);
    tablePieces[1]->addChild(stoveAnimated, 0);
    stoveStatic = engine::Sprite::create(title::kStoveStatic);
    stoveStatic->setPosition(pieceCentre);
    tablePieces[1]->addChild(stoveStatic, 0);
    chefFront = skeleton(title::ChefFront, title::kChefFrontAtlas, title::kChefFrontAnimation);
    titleLogo = sprite(title::Logo);
    playButton = sprite(title::Play);
    playIcon = engine::Sprite::create(title::kPlayIcon);
    playIcon->setPosition(title::kPlayIconAt);
    // Anchored at the middle of its bottom edge, so any scaling or turning of the icon pivots on
    // its base.
    playIcon->setAnchorPoint(engine::Vec2(0.5f, 0));
    playButton->addChild(playIcon, 0);

    // TouchStatus uses touchListener and titleMenu without null checks, so both must exist before
    // ForMoreAlert below can call it.
    touchListener = WireTouches(this);
    addMenuItem();
    startBuildActions();

    // Must be set before requestNewGameIconWeb, which places the badge frame here.
    newGamePosition = engine::Vec2(title::kBadgeAt.x * sx, title::kBadgeAt.y * sy);
    engine::log("method called");
    if (AdmobHelper::isInternetConnected()) {
        // A downloaded badge icon is applied only while this flag is true; pressing Play clears
        // it.
        isSplash = true;
        AlertIndex = PosterFetch;
        if (RingAlert* poster = RingAlert::create()) addChild(poster, PosterZOrder, PosterTag);
        engine::log("web poster");
    }
    requestNewGameIconWeb();
    ForMoreAlert();
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { Generatebird(); }), nullptr));

    WireBackKey(this);
    schedule(&MainScreen::checkSchedule);
    return true;
}

void MainScreen::addMenuItem() {
    engine::MenuItemImage* items[std::size(kTitleMenu)] = {};
    for (size_t i = 0; i < std::size(kTitleMenu); ++i) {
        const title::MenuRow& row = kTitleMenu[i];
        // Copied into a local so that each item's lambda holds its own member pointer and needs no
        // reference to the table row.
        auto callback = row.callback;
        items[i] = engine::MenuItemImage::create(
            row.picture, row.picture, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        items[i]->setScale(S);
        items[i]->setPosition(engine::Vec2(row.x * sx, row.y * sy));
        items[i]->setAnchorPoint(engine::Vec2(row.anchorX, row.anchorY));
    }
    // The slot constants index kTitleMenu, so reordering its rows means changing the slots too;
    // otherwise popItem would bounce the wrong button.
    soundItem = items[title::SoundSlot];
    moreGamesItem = items[title::MoreGamesSlot];
    rateItem = items[title::RateSlot];
    socialItem = items[title::SocialSlot];
    titleMenu = engine::Menu::create(soundItem, moreGamesItem, rateItem, socialItem, nullptr);
    // With the menu at the origin, the item positions computed above are screen positions.
    titleMenu->setPosition(engine::Vec2::ZERO);
    addChild(titleMenu, MenuZ);
}

// Runs only online and when isPlayGoogleAccountIndex is 1. The list is a real child, but scale 0
// and a far-off position keep it out of sight. It carries MoreGamesTag instead of the
// TitlePopupTag that hasTitlePopup looks for.
void MainScreen::ForMoreAlert() {
    if (isPlayGoogleAccountIndex != 1 || !AdmobHelper::isInternetConnected()) return;
    TouchStatus(false);
    AlertIndex_MoreGame = MoreGamesActive;
    if (RingAlert_MoreGame* list = RingAlert_MoreGame::create()) {
        list->setPosition(engine::Vec2(50000, 6000));
        list->setScale(0);
        addChild(list, RingAlertZOrder, MoreGamesTag);
    }
}

void MainScreen::checkSchedule(float) {
    if (RingIndex == RingClosed) {
        // Cleared at once so that one closing is handled once; left as RingClosed, it would switch
        // touches back on at every later check, even under a new panel.
        RingIndex = 0;
        TouchStatus(true);
    }
}

// Switches raw touches and menu together. onKeyReleased also reads the menu's state, so this locks
// the back key as well.
void MainScreen::TouchStatus(bool on) {
    touchListener->setEnabled(on);
    titleMenu->setEnabled(on);
}

bool MainScreen::hasTitlePopup() const {
    return getChildByTag(TitlePopupTag) != nullptr;
}

void MainScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    engine::Vec2 point = convertToWorldSpace(touches.front()->getLocation());
    if (hasTitlePopup()) return;
    // The tag guards against a second Play: if a pop-up closes during the one-second wait,
    // checkSchedule re-enables touches, yet the button still refuses.
    if (IsHit(playButton, point) && playButton->getTag() != PlayPressedTag) {
        if (auto* a = audio()) a->stopAllEffects();
        playButton->setTag(PlayPressedTag);
        playEffect("particle.mp3");
        TouchStatus(false);
        // From here an icon that arrives late is dropped instead of being put on a title that is
        // leaving.
        isSplash = false;
        if (engine::ParticleEffect* stars = engine::ParticleEffect::create("comp_star.plist")) {
            stars->setPosition(title::kPlayParticleAt);
            playButton->addChild(stars);
        }
        // Squashes only the height, to 95 percent, and restores it: with S = 0.9 the y scale goes
        // 0.9, 0.855, 0.9. The 0.4 seconds end well before Next_Wait fires.
        playButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, S, 0.95f * S),
                                                       engine::ScaleTo::create(0.2f, S), nullptr));
        scheduleOnce(&MainScreen::Next_Wait, 1.0f);
        return;
    }
    // isVoicePlaying starts out true, so logo taps stay silent until it is cleared. The badge test
    // below still runs after a logo hit.
    if (IsHit(titleLogo, point) && !isVoicePlaying) DelaySound(5);
    tapNewGameBadge(point);
}

void MainScreen::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void MainScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    engine::Vec2 point = convertToWorldSpace(touches.front()->getLocation());
    engine::log("Move: X= %f  and  Y=%f", point.x, point.y);
}

void MainScreen::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    // A disabled menu means that a panel is up or Play was pressed, so the key must not stack an
    // exit panel on top.
    if (hasTitlePopup() || !titleMenu->isEnabled()) return;
    playEffect("button.mp3");
    TouchStatus(false);
    // Set before create, as onSocial does with SocialLinks; both handlers open the same
    // RingAlertExtra class.
    AlertIndexEx = ExitConfirm;
    if (RingAlertExtra* panel = RingAlertExtra::create()) addChild(panel, RingAlertZOrder, TitlePopupTag);
}

void MainScreen::Next_Wait(float) {
    isWebPosterLoaded = 3;
    indexScene = 1;
    ReplaceWithLevelMap(0.5f);
}

// Both targets are absolute sizes built from S, not from the current scale, so quick repeated taps
// still settle at S. With S = 0.9 the item swells to 0.945 and returns.
void MainScreen::popItem(engine::Node* item) {
    item->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.05f * S),
                                             engine::ScaleTo::create(0.2f, S), nullptr));
    playEffect("button.mp3");
}

void MainScreen::onSound(engine::Ref*) {
    popItem(soundItem);
    engine::SavedSettings& settings = Settings();
    // Read before SetGameSound so that picture and new setting agree: sound that was on becomes
    // off and shows BT_Mute.png. The click in popItem comes earlier still, under the old setting.
    bool wasOn = settings.getBoolForKey("isSound");
    const char* picture = wasOn ? "BT_Mute.png" : "BT_Sound.png";
    // one meaning for "isSound" here and on the settings page: effects and music
    SetGameSound(!wasOn);
    soundItem->setNormalImage(engine::Sprite::create(picture));
    // A second sprite is created because a node can have only one parent; changing just the normal
    // image would show the old state while pressed.
    soundItem->setSelectedImage(engine::Sprite::create(picture));
}

void MainScreen::onMoreGame(engine::Ref*) {
    if (hasTitlePopup()) return;
    popItem(moreGamesItem);
    // Any value but 1 goes straight to the developer page. With 1, being offline ends the tap
    // after its bounce and click.
    if (isPlayGoogleAccountIndex != 1) {
        AdmobHelper::showMoreApps(kDeveloperPage);
        return;
    }
    if (!AdmobHelper::isInternetConnected()) return;
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    moreGamesFilePath = files->getWritablePath() + "moregame.json";
    std::string list = files->getStringFromFile(moreGamesFilePath).value_or("");
    // An unreadable file became an empty string above, so it takes this path too. A list of 15
    // bytes opens the developer page; one of 16 goes on to the image check.
    if (list.size() < kShortestMoreGamesList) {
        AdmobHelper::showMoreApps(kDeveloperPage);
        return;
    }
    if (isLoadedAllImageFromServer != 1) {
        AdmobHelper::showMoreApps(kDeveloperPage);
        return;
    }
    isLoadMoreGames = true;
    TouchStatus(false);
    AlertIndex_MoreGame = MoreGamesActive;
    // Added under TitlePopupTag, unlike the list from ForMoreAlert, so hasTitlePopup blocks other
    // taps and the back key while it is a child.
    if (RingAlert_MoreGame* games = RingAlert_MoreGame::create())
        addChild(games, RingAlertZOrder, TitlePopupTag);
}

void MainScreen::onRateUs(engine::Ref*) {
    popItem(rateItem);
    AdmobHelper::showMoreApps(kOwnStorePage);
}

void MainScreen::onSocial(engine::Ref*) {
    if (hasTitlePopup()) return;
    popItem(socialItem);
    TouchStatus(false);
    AlertIndexEx = SocialLinks;
    if (RingAlertExtra* panel = RingAlertExtra::create()) addChild(panel, SocialZOrder, TitlePopupTag);
}
