/*
 * Maps a popup kind to a newly made page object and hands its ownership to the caller.
 * AllAlert::addSprites calls it while a popup is being built, keeps the page for the popup's life,
 * runs its build at once and later passes it the taps that the frame does not use itself. Nothing
 * is cached or shared between calls, so the fields of a page start fresh with each popup.
 */
#include "game/popups/AlertPages.h"

#include "game/popups/pages/AchievementDonePage.h"
#include "game/popups/pages/AchievementsPage.h"
#include "game/popups/pages/AllLevelsDonePage.h"
#include "game/popups/pages/BoosterRewardPage.h"
#include "game/popups/pages/ContinueOfferPage.h"
#include "game/popups/pages/DailyBonusPage.h"
#include "game/popups/pages/FreeRewardPage.h"
#include "game/popups/pages/LevelDonePage.h"
#include "game/popups/pages/LevelFailedPage.h"
#include "game/popups/pages/LevelNotePage.h"
#include "game/popups/pages/LevelStartPage.h"
#include "game/popups/pages/LifeFullPage.h"
#include "game/popups/pages/LifeRefillPage.h"
#include "game/popups/pages/NoMoreJobPage.h"
#include "game/popups/pages/PausePage.h"
#include "game/popups/pages/RateUsPage.h"
#include "game/popups/pages/RewardChoicePage.h"
#include "game/popups/pages/RewardCollectPage.h"
#include "game/popups/pages/SettingsPage.h"
#include "game/popups/pages/ShopPage.h"
#include "game/popups/pages/UnlockKeyPage.h"

// The result is never null, even for a value without a case, because the frame calls build and tap
// on it without a test.
std::unique_ptr<AlertPage> MakeAlertPage(AlertKind kind) {
    switch (kind) {
        case AlertKind::LevelStart:
            return std::make_unique<LevelStartPage>();
        case AlertKind::LifeRefill:
            return std::make_unique<LifeRefillPage>();
        case AlertKind::LifeFull:
            return std::make_unique<LifeFullPage>();
        case AlertKind::DailyBonus:
            return std::make_unique<DailyBonusPage>();
        case AlertKind::FreeReward:
            return std::make_unique<FreeRewardPage>();
        case AlertKind::RewardCollect:
            return std::make_unique<RewardCollectPage>();
        case AlertKind::RewardChoice:
            return std::make_unique<RewardChoicePage>();
        case AlertKind::Settings:
            return std::make_unique<SettingsPage>();
        case AlertKind::Achievements:
            return std::make_unique<AchievementsPage>();
        case AlertKind::AchievementDone:
            return std::make_unique<AchievementDonePage>();
        case AlertKind::BoosterReward:
            return std::make_unique<BoosterRewardPage>();
        case AlertKind::Shop:
            return std::make_unique<ShopPage>();
        case AlertKind::AllLevelsDone:
            return std::make_unique<AllLevelsDonePage>();
        case AlertKind::LevelDone:
            return std::make_unique<LevelDonePage>();
        case AlertKind::LevelFailed:
            return std::make_unique<LevelFailedPage>();
        case AlertKind::LevelNote:
            return std::make_unique<LevelNotePage>();
        case AlertKind::Pause:
            return std::make_unique<PausePage>();
        // AddCustomers and AddTime share one page class, and the constructor flag is what sets
        // them apart here: false for this kind, true for the next.
        case AlertKind::AddCustomers:
            return std::make_unique<ContinueOfferPage>(false);
        case AlertKind::AddTime:
            return std::make_unique<ContinueOfferPage>(true);
        case AlertKind::NoMoreJob:
            return std::make_unique<NoMoreJobPage>();
        case AlertKind::UnlockKey:
            return std::make_unique<UnlockKeyPage>();
        case AlertKind::RateUs:
            return std::make_unique<RateUsPage>();
        // All 22 kinds have a case above, so this is reached by a kind added to the enum without
        // one, or by a number outside the enum cast to AlertKind. The base page's build and tap do
        // nothing, which leaves a panel that can still be closed.
        default:
            return std::make_unique<AlertPage>();
    }
}
