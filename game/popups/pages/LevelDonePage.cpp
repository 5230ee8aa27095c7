/*
 * Settles a won stage while showing its result. build counts the win towards the mystery box,
 * fills the diamond and coin labels, doubles the coins if that booster is active, and saves key
 * and all-stars progress. Its counters move each time it runs, so it must run once per win. When
 * the box is due, AddMistoryAlert lays it over the page after a short delay; tap serves the
 * continue and double-coin buttons.
 */
#include "game/popups/pages/LevelDonePage.h"
#include "game/app/GameConstants.h"

#include <cstdio>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/popups/AllAlert.h"

namespace {

constexpr int kMysteryDue = 5;       // won stages in a row
constexpr int kDoubleCoinEvery = 6;  // level-done pages since launch
constexpr int kAboveAll = 100;       // the reveal burst draws over the box and its booster

// Where the two amounts sit on the panel; a key level uses a different pair of places from a plain
// one.
struct LabelPlaces {
    engine::Vec2 diamonds, coins;
};
constexpr LabelPlaces kKeyPanelPlaces{{123, 148}, {236, 148}};
constexpr LabelPlaces kPlainPanelPlaces{{162, 150}, {300, 150}};

engine::Label* PanelLabel(const std::string& text) {
    auto* label = engine::Label::createWithTTF(text, kGameFont, 27);
    label->setTextColor(engine::Color4B(158, 48, 40, 255));
    return label;
}

// Adds the effect as a child, so the position is in the parent's own coordinates. If the effect
// cannot be created, the page goes on without it.
void Burst(engine::Node* parent, engine::Vec2 at) {
    if (auto* burst = engine::ParticleEffect::create("Level1_Particle.plist")) {
        burst->setPosition(at);
        parent->addChild(burst);
    }
}

// The middle in the node's own space, which suits children of the node such as a burst, not its
// siblings.
engine::Vec2 CentreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

void LevelDonePage::build(AllAlert& alert) {
    engine::SavedSettings& settings = Settings();
    engine::Sprite* panel = alert.Panel;
    settings.setIntegerForKey("WhichBooster", 0);

    // A saved 4 becomes 5 here, which opens the box and puts 0 back; a saved 2 becomes 3 and
    // nothing more happens.
    int mystery = SavedProgress("MistyLevelNo");
    if (mystery < kMysteryDue) settings.setIntegerForKey("MistyLevelNo", ++mystery);
    if (mystery == kMysteryDue) {
        alert.TouchStatus(false);
        isMysteryAlertShow = true;
        alert.DimLayer->runAction(engine::DelayTime::create(1.4f));  // nothing answers until it ends
        settings.setIntegerForKey("MistyLevelNo", 0);
        // The callback uses this page and alert 1.2 seconds later, so both must still exist then.
        // Touches, switched off above, return when the box has finished growing, about 1.5 seconds
        // after build.
        alert.runAction(engine::Sequence::create(
            engine::DelayTime::create(1.2f),
            engine::CallFunc::create([this, &alert] { AddMistoryAlert(alert); }), nullptr));
    }

    alert.ChefAnimation =
        engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas", 1);
    alert.ChefAnimation->setPosition(222, 229);
    alert.ChefAnimation->setScale(0.85f);
    panel->addChild(alert.ChefAnimation);
    alert.ChefAnimation->setAnimation(0, "daily bonus ani", false);
    engine::Skeleton* chef = alert.ChefAnimation;
    // The first animation plays once; after 4 seconds the second takes over and loops.
    chef->runAction(engine::Sequence::create(
        engine::DelayTime::create(4),
        engine::CallFunc::create([chef] { chef->setAnimation(0, "daily bonus ani1", true); }), nullptr));

    ContinueButton = engine::Sprite::create("alert_done_button1.png");
    ContinueButton->setPosition(panel->getContentSize().width / 2, 74);
    panel->addChild(ContinueButton);

    alert.DoubleCoinButton = engine::Sprite::create("bt_double_coin.png");
    // This button belongs to alert, not to the panel, so it takes the screen factors here and tap
    // has to test it in alert's coordinates.
    alert.DoubleCoinButton->setPosition(933 * alert.scaleX, 72 * alert.scaleY);
    alert.DoubleCoinButton->setScale(alert.scaleX, alert.scaleY);
    alert.addChild(alert.DoubleCoinButton, 0);
    alert.DoubleCoinButton->setVisible(false);

    DoneLevelCount += 1;
    // The sixth page shows the button after 0.6 seconds and starts the count again; on the other
    // pages it stays hidden and so takes no taps.
    if (DoneLevelCount == kDoubleCoinEvery) {
        alert.DoubleCoinButton->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.6f), engine::Show::create(), nullptr));
        DoneLevelCount = 0;
    }

    // a stage outside 1..3 earns no diamonds rather than reading past the table
    const int diamonds = SubLevelNumber >= 1 && SubLevelNumber <= 3 ? kStageDiamonds[SubLevelNumber] : 0;
    StageDiamondLabel = PanelLabel(Format("%d", diamonds));
    panel->addChild(StageDiamondLabel);
    alert.CoinLabel = PanelLabel(Format("%d", TotalLocalCoin));
    panel->addChild(alert.CoinLabel);

    if (isDoubleCoinBoosterActive) {
        isDoubleCoinBoosterActive = false;
        // The total doubles at once and only the label waits: with 120 coins the label starts at
        // 120, TotalLocalCoin is 240 straight away, and the label follows after 2.2 seconds. The
        // label must therefore be made before this line. Clearing the flag first makes the booster
        // count for one stage.
        TotalLocalCoin = 2 * TotalLocalCoin;
        engine::Label* coins = alert.CoinLabel;
        // the earned coins first, the doubled amount a moment later
        coins->runAction(engine::Sequence::create(engine::DelayTime::create(2.2f),
                                                  engine::CallFunc::create([coins] {
                                                      Burst(coins, CentreOf(coins));
                                                      PlayAlertSound("particle.mp3");
                                                      coins->setString(Format("%d", TotalLocalCoin));
                                                  }),
                                                  nullptr));
    }

    const LabelPlaces& places = isKeyLevel ? kKeyPanelPlaces : kPlainPanelPlaces;
    alert.CoinLabel->setPosition(places.coins);
    StageDiamondLabel->setPosition(places.diamonds);
    if (isKeyLevel) {
        // Keys are counted separately for each MainLevelNumber, and a replayed key level adds
        // another one if isKeyLevel is set again.
        const std::string key = Format("KeyValue%d", MainLevelNumber);
        settings.setIntegerForKey(key, SavedProgress(key) + 1);
    }

    int allStars = 0;
    // Only saved stars count, so this stage's result must be saved before the page is built. One
    // level below 3 stars keeps the flag from being set.
    for (int g = 1; g <= kLevelCount; ++g)
        if (SavedProgress(Format("LevelStarValue%d", g)) == 3) ++allStars;
    if (allStars == kLevelCount) settings.setBoolForKey("isAllLevelDone", true);
}

// Shows the box in timed steps that overlap: it grows for 0.3 seconds, opens at 1 second while the
// booster grows for another 0.3, and offers its button at 1.6. The booster is saved at the start,
// so the rest is display only.
void LevelDonePage::AddMistoryAlert(AllAlert& alert) {
    alert.TouchStatus(false);

    alert.MysteryShade = alert.AddDim(10);

    engine::Sprite* box = engine::Sprite::create("alert_mystery_box1.png");
    alert.MysteryPanel = box;
    box->setPosition(512 * alert.scaleX, 384 * alert.scaleY);
    box->setScale(0);
    alert.addChild(box, 10);
    box->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, alert.scaleX, alert.scaleY),
                                            engine::CallFunc::create([&alert] { alert.TouchStatus(true); }),
                                            nullptr));

    // the booster is the player's whether or not the box is tapped
    const int kind =
        static_cast<int>(static_cast<unsigned>(engine::Director::getInstance()->getRandom()->rand()) % 3) + 1;
    // kind is 1, 2 or 3. The cast to unsigned matters for a negative random number: -1 % 3 would
    // be -1 and give kind 0, while as a 32-bit unsigned value it leaves 0 and gives kind 1.
    engine::SavedSettings& settings = Settings();
    const std::string owned = Format("BoosterNo%d", kind);
    settings.setIntegerForKey(owned, SavedCounter(owned) + 1);

    MysteryBooster = engine::Sprite::create(Format("alert_mystery_box_booster%d.png", kind));
    MysteryBooster->setPosition(308, 310);
    MysteryBooster->setScale(0);
    box->addChild(MysteryBooster);

    engine::Sprite* booster = MysteryBooster;
    // This runs alongside the growing action on the same box. The lambda holds plain pointers to
    // the box and its booster, so both must last until it fires.
    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([box, booster] {
            box->setTexture("alert_mystery_box2.png");
            booster->runAction(engine::ScaleTo::create(0.3f, 1));
            PlayAlertSound("particle.mp3");
            if (auto* burst = engine::ParticleEffect::create("Level1_Particle.plist")) {
                burst->setPosition(308, 310);
                box->addChild(burst, kAboveAll);
            }
        }),
        nullptr));

    alert.MysteryButton = engine::Sprite::create("alert_mystery_box_button.png");
    alert.MysteryButton->setPosition(box->getContentSize().width / 2, 72);
    box->addChild(alert.MysteryButton);
    alert.MysteryButton->setVisible(false);
    // Waiting until 1.6 seconds keeps the button away until the booster, fully grown at about 1.3,
    // has been seen.
    alert.MysteryButton->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.6f), engine::Show::create(), nullptr));
}

void LevelDonePage::tap(AllAlert& alert, engine::Vec2 point) {
    if (IsIdleHit(ContinueButton, point)) {
        PressBounce(ContinueButton);
        PlayAlertSound("button.mp3");
        // the page is left: a double-coin video finishing now belongs to no page
        isCoinDoubleAd = false;
        // The bounce blocks taps only while it runs; leaving_ keeps a later tap from replacing the
        // scene a second time.
        if (!leaving_) ReplaceWithLevelMap();
        leaving_ = true;
        return;
    }
    engine::Sprite* doubleCoin = alert.DoubleCoinButton;
    // point fits the children of the panel, while this button is a child of alert, so the raw
    // touch is converted to alert's space instead.
    if (IsIdleHit(doubleCoin, alert.convertToNodeSpace(alert.LastTouch))) {
        isCoinDoubleAd = true;
        PressBounce(doubleCoin);
        PlayAlertSound("button.mp3");
        // A report still standing from an earlier video keeps a further one from being requested.
        if (!Settings().getBoolForKey("V4VC_VideoAdd")) {
            isVideoForDiamond = true;
            isVideoForLife = false;
            AdmobHelper::loadAdcolony_Reward();
        }
    }
}
