/*
 * Builds the map screen: three scrolling planes, restaurant boards, header and buttons, placed
 * from the saved progress. init makes the planes and boards first, because addSprites then hangs
 * level buttons, key labels and gift boxes on them. Nodes on a plane or on the header board are
 * placed in that parent's units and inherit its scale, while nodes put straight on the layer are
 * multiplied by scaleX, scaleY or minscale. The totals in the header live outside the class, so
 * code that changes one has to call the matching refresh method.
 */
#include "game/map/LevelSelect.h"

#include <algorithm>
#include <string>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/EventListener.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/DayNumber.h"
#include "game/app/GameState.h"
#include "game/app/SavedMoment.h"
#include "game/app/SavedValues.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/app/Wallet.h"
#include "game/map/MapTables.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AllAlert.h"
#include "game/popups/OpenPopup.h"

using namespace levelmap;

namespace {

// Piece i of a plane is centred at 650 + 1300 * i in the root's units, so piece 1 sits at 1950 and
// piece 2 at 3250. Pictures of another width would leave gaps or overlap.
constexpr float kPieceSpacing = 1300;
constexpr float kPieceFirstX = 650;
constexpr float kPlaneY = 384;

engine::Label* headerLabel(const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, kGameFont, 30);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(136, 36, 21, 255), 2);
    return label;
}

// A plane's further pieces join its root edge to edge, 1300 units apart.
void addPieces(engine::Sprite* plane, engine::Sprite** pieces, int count, const char* const* pictures) {
    // Slot 0 stands for the root, which the caller makes itself, so both arrays need count + 1
    // entries. The pieces get no scale of their own because they inherit the plane's.
    for (int i = 1; i <= count; ++i) {
        pieces[i] = engine::Sprite::create(pictures[i]);
        pieces[i]->setPosition(kPieceFirstX + kPieceSpacing * i, kPlaneY);
        plane->addChild(pieces[i]);
    }
}

// Both ends of a band count as inside it and the first match wins. Progress that no band covers
// falls back to the first band, so the planes still get a defined start.
const ScrollBand& startBand(int whichLevel) {
    for (const ScrollBand& band : kStartScrollBands)
        if (whichLevel >= band.lowest && whichLevel <= band.highest) return band;
    return kStartScrollBands[0];
}

}  // namespace

engine::Scene* LevelSelect::createScene() {
    return SceneWithScreen<LevelSelect>();
}

LevelSelect* LevelSelect::create() {
    return engine::createAutoreleased<LevelSelect>();
}

LevelSelect::LevelSelect() : VisibleSize(engine::Director::getInstance()->getVisibleSize()) {}

bool LevelSelect::init() {
    if (!Layer::init()) return false;

    TouchListener = WireTouches(this);

    // These flags are not members of the map, so a value left by an earlier screen would outlive
    // that screen; they are reset before the map is built.
    isUpgrageScreen = false;
    ShowAddWork = true;
    isLevelFail = false;
    isCoinDoubleAd = false;
    isOneTime = false;
    for (int stage = 1; stage <= 3; ++stage)
        StageDiamondReward[stage] = kStageDiamonds[stage];
    isFindNewJob = false;

    AdmobHelper::loadAdmob();

    // All three keys at 0 is a clock that was never started (a first run, a reset), whatever the
    // lives; a clock restarted between 00:00 and 00:59 also reads hour 0 and must keep running.
    if (SavedClock(kLifeClock.hourKey) == 0 && SavedClock(kLifeClock.minKey) == 0 &&
        SavedClock(kLifeClock.secKey) == 0)
        StoreTime();

    // Positions are designed for 1024 x 768. A visible size of 1280 x 720 gives scaleX 1.25 and
    // scaleY 0.9375; minscale takes the smaller, 0.9375, so header and buttons fit without being
    // stretched.
    scaleX = VisibleSize.width / 1024;
    scaleY = VisibleSize.height / 768;
    minscale = std::min(scaleX, scaleY);

    static constexpr const char* kBackPictures[] = {
        "selection_3_bg_1.png", "selection_3_bg_2.png", "selection_3_bg_3.png",
        "selection_3_bg_4.png", "selection_3_bg_5.png", "selection_3_bg_6.png",
    };
    // The middle plane is eight pictures long but has six different ones, so the first two come
    // round again. The count passed to addPieces is the table's length less one, as the root uses
    // entry 0.
    static constexpr const char* kMiddlePictures[] = {
        "selection_2_bg_1.png", "selection_2_bg_2.png", "selection_2_bg_3.png", "selection_2_bg_4.png",
        "selection_2_bg_5.png", "selection_2_bg_6.png", "selection_2_bg_1.png", "selection_2_bg_2.png",
    };
    BackPlane = engine::Sprite::create(kBackPictures[0]);
    BackPlane->setScale(scaleX, scaleY);
    addChild(BackPlane, 0);
    addPieces(BackPlane, BackPiece, 5, kBackPictures);

    MiddlePlane = engine::Sprite::create(kMiddlePictures[0]);
    MiddlePlane->setScale(scaleX, scaleY);
    addChild(MiddlePlane, 0);
    addPieces(MiddlePlane, MiddlePiece, 7, kMiddlePictures);

    FrontPlane = engine::Sprite::create("selection_1_bg_1.png");
    FrontPlane->setScale(scaleX, scaleY);
    addChild(FrontPlane, 0);

    // The three x values of a band belong together, since the planes later scroll by different
    // steps. They are in design units: on a screen 1280 wide, an x of 100 becomes 125.
    const ScrollBand& band = startBand(SavedProgress("WhichLevel"));
    BackPlane->setPosition(band.back * scaleX, kPlaneY * scaleY);
    MiddlePlane->setPosition(band.middle * scaleX, kPlaneY * scaleY);
    FrontPlane->setPosition(band.front * scaleX, kPlaneY * scaleY);

    // frontPictures owns the text that frontNames points into, so it has to live until addPieces
    // returns. Names run one ahead of the slots, because the root already shows picture 1: piece 1
    // takes picture 2 and piece 13 takes picture 14.
    std::string frontPictures[15];
    const char* frontNames[15] = {};
    for (int i = 1; i <= 13; ++i) {
        frontPictures[i] = Format("selection_1_bg_%d.png", i + 1);
        frontNames[i] = frontPictures[i].c_str();
    }
    addPieces(FrontPlane, FrontPiece, 13, frontNames);

    for (int n = 1; n <= kRestaurantCount; ++n) {
        RestaurantBoard[n] = engine::Sprite::create("selection_board_2_1.png");
        FrontPlane->addChild(RestaurantBoard[n]);
        BoardLight[n] = engine::Sprite::create("selection_board_light_1.png");
        const engine::Size board = RestaurantBoard[n]->getContentSize();
        BoardLight[n]->setPosition(board.width / 2, board.height / 2);
        RestaurantBoard[n]->addChild(BoardLight[n]);
        BoardLight[n]->setVisible(false);
        // Stand-in boards all look alike: each says whose restaurant it is, beside its key count.
        static constexpr const char* kNames[kRestaurantCount + 1] = {"",      "Burger", "Steak",
                                                                     "Donut", "Hotdog", "Sandwich"};
        if (RestaurantBoard[n]->getTexture() && RestaurantBoard[n]->getTexture()->isPlaceholder()) {
            auto* name = engine::Label::createWithTTF(kNames[n], kGameFont, 22);
            name->setPosition(board.width - 50, board.height / 2);
            name->setTextColor(engine::Color4B(255, 255, 255, 255));
            name->enableOutline(engine::Color4B(60, 30, 10, 255), 2);
            RestaurantBoard[n]->addChild(name);
        }
    }
    for (int n = 1; n <= kRestaurantCount; ++n)
        RestaurantBoard[n]->setPosition(kRestaurants[n].board.x, kRestaurants[n].board.y);

    AddHintHands(this, HintHand, minscale, scaleX, scaleY);

    addSprites();

    schedule(&LevelSelect::checkSchedule);

    WireBackKey(this);
    return true;
}

void LevelSelect::addSprites() {
    // The order matters: buildGiftBoxes places its boxes by the button positions that
    // buildLevelButtons stores and writes the key counts that buildBoards reads. The header comes
    // before the life label can be refreshed below.
    buildHeader();
    buildLevelButtons();
    buildBoards();
    buildGiftBoxes();

    engine::SavedSettings& settings = Settings();
    // The popup is tried only when the saved flag is set, and the map remembers it as shown only
    // if it really opened. The lives are then read again from the wallet so that the header agrees
    // with it.
    if (settings.getBoolForKey("isAllLevelShow") && OpenPopup(this, AlertKind::AllLevelsDone)) {
        isAllLevelAlertShown = true;
        TotalLife = Wallet::Lives();
        refreshLifeLabel();
    }

    // Both days have to be set before isBonusDue, which compares them when the store has no year.
    TodayDay = engine::Director::getInstance()->getClock()->localTime().day;
    StoredDay = SavedClock("StoreDate");
    // Clears the saved bonus flag but leaves the saved date alone, so a bonus that is due stays
    // due when the map is rebuilt, until a new date is stored.
    if (isBonusDue()) settings.setBoolForKey("isToadayBonus", false);
}

bool LevelSelect::isBonusDue() const {
    // a store from before the month and year were kept beside the day knows the day only
    const int storedYear = SavedClock("Storeyear");
    if (storedYear == 0) return TodayDay != StoredDay;
    const engine::Clock::LocalTime today = engine::Director::getInstance()->getClock()->localTime();
    // a clock set back before the last opening makes nothing due and loses nothing
    return DayNumber(today) > DayNumber(storedYear + 1900, SavedClock("StoreMonth") + 1, StoredDay);
}

void LevelSelect::storeBonusDate() {
    const engine::Clock::LocalTime today = engine::Director::getInstance()->getClock()->localTime();
    engine::SavedSettings& settings = Settings();
    // The month is stored from 0 and the year counted from 1900, and isBonusDue undoes both: 1
    // March 2024 is kept as 1, 2 and 124 and read back as 2024, 3, 1. Change the two methods
    // together, or saved dates shift.
    settings.setIntegerForKey("StoreDate", today.day);
    settings.setIntegerForKey("StoreMonth", today.month - 1);
    settings.setIntegerForKey("Storeyear", today.year - 1900);
}

void LevelSelect::buildHeader() {
    HeaderBoard = engine::Sprite::create("header_board.png");
    HeaderBoard->setPosition(kHeaderBoardAt.x * scaleX, kHeaderBoardAt.y * scaleY);
    HeaderBoard->setScale(minscale);
    addChild(HeaderBoard, 0);

    auto onBoard = [this](engine::Node* node, Point at) {
        node->setPosition(at.x, at.y);
        HeaderBoard->addChild(node, 0);
    };
    // The current lives and the maximum are separate labels, so a change of lives rewrites just
    // the first. Its text carries the slash, which refreshLifeLabel has to keep.
    LifeLabel = headerLabel(Format("%d/", TotalLife));
    onBoard(LifeLabel, kLifeLabelAt);
    LifeMaxLabel = headerLabel(Format("%d", kMaxLives));
    onBoard(LifeMaxLabel, kLifeMaxLabelAt);
    LifeButton = engine::Sprite::create("selection_header_button.png");
    onBoard(LifeButton, kLifeButtonAt);
    CoinLabel = headerLabel(Format("%d", TotalCoin));
    onBoard(CoinLabel, kCoinLabelAt);
    DiamondLabel = headerLabel(Format("%d", TotalDiamond));
    onBoard(DiamondLabel, kDiamondLabelAt);
    RewardButton = engine::Sprite::create("selection_header_button.png");
    onBoard(RewardButton, kRewardButtonAt);

    auto onLayer = [this](const LayerButton& row) {
        engine::Sprite* button = engine::Sprite::create(row.picture);
        button->setPosition(row.at.x * scaleX, row.at.y * scaleY);
        button->setScale(minscale);
        button->setVisible(!row.hidden);
        addChild(button, 0);
        return button;
    };
    MenuButton = onLayer(kMenuButton);
    for (int k = 1; k <= 4; ++k)
        MenuEntry[k] = onLayer(kMenuEntries[k]);
    TasksButton = onLayer(kTasksButton);
    VideoButton = onLayer(kVideoButton);
    ShopButton = onLayer(kShopButton);
    BoosterButton = onLayer(kBoosterButton);
}

void LevelSelect::refreshCoinLabel() {
    CoinLabel->setString(Format("%d", TotalCoin));
}

void LevelSelect::refreshDiamondLabel() {
    DiamondLabel->setString(Format("%d", TotalDiamond));
}

void LevelSelect::refreshLifeLabel() {
    LifeLabel->setString(Format("%d/", TotalLife));
}

void LevelSelect::addHeaderSparkle() {
    engine::ParticleEffect* sparkle = engine::ParticleEffect::create("finish1.plist");
    sparkle->setPosition(kHeaderSparkleAt.x, kHeaderSparkleAt.y);
    HeaderBoard->addChild(sparkle);
}
