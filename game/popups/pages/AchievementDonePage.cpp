/*
 * Announces one finished task per popup. build takes the lowest task whose saved flag is set,
 * clears that flag and picks the picture, stars and caption from the task's rule and claim count.
 * tap shrinks the panel and removes the popup by itself instead of through ClosePopup, so AlertNo
 * survives for the map to read.
 */
#include "game/popups/pages/AchievementDonePage.h"

#include <cstdio>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/TaskNotices.h"
#include "game/app/TaskTable.h"
#include "game/app/Text.h"
#include "game/popups/AllAlert.h"

void AchievementDonePage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    ConfirmButton = engine::Sprite::create("alert_achievement_hint_button.png");
    ConfirmButton->setPosition(panel->getContentSize().width / 2, 71);
    panel->addChild(ConfirmButton);

    DonePicture = engine::Sprite::create("alert_achievement1.png");
    DonePicture->setPosition(285, 182);
    panel->addChild(DonePicture);

    DoneStars = engine::Sprite::create("alert_achievement_star3.png");
    DoneStars->setPosition(280, 188);
    panel->addChild(DoneStars);

    DoneBar = engine::ProgressBar::create(engine::Sprite::create("alert_achievement_progressBar.png"));
    DoneBar->setType(engine::ProgressBar::Type::Bar);
    DoneBar->setBarChangeRate({1, 0});
    DoneBar->setMidpoint({0, 1});
    DonePicture->addChild(DoneBar);
    DoneBar->setPosition(262, 16);
    // Full in every case, because the notice is shown only for a goal already reached.
    DoneBar->setPercentage(100);

    engine::SavedSettings& settings = Settings();
    // Ends on the lowest flagged task, or on kTaskCount + 1 when none is flagged. With tasks 12
    // and 30 flagged it stops at 12, and 30 waits for a later notice.
    int n = 1;
    while (n <= kTaskCount && !settings.getBoolForKey(Format("isTaskDone%d", n)))
        ++n;
    // Closing is left to an action because build runs inside create, before OpenPopup has added
    // the popup to its owner. A direct ClosePopup would find no parent to leave, and the popup
    // would then be added anyway.
    if (n > kTaskCount) {
        // nothing newly reached: showing task 1 would announce a task that is not done
        alert.runAction(engine::CallFunc::create([&alert] { alert.ClosePopup(); }));
        return;
    }

    ScrollPositionGetNo = n;
    // Cleared on showing, not on OK, so the search in tap finds only the tasks that still wait.
    settings.setBoolForKey(Format("isTaskDone%d", n), false);
    // the picture alone does not say which task is done: its caption heads the panel
    DoneCaption = engine::Label::createWithTTF(FindTask(n).caption, kGameFont, 30);
    DoneCaption->setTextColor(engine::Color4B(255, 255, 221, 255));
    DoneCaption->enableOutline(engine::Color4B(153, 23, 12, 255), 2);
    DoneCaption->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height - 38);
    panel->addChild(DoneCaption);
    const int claims = SavedProgress(Format("TaskClaimCount%d", n));
    // A task with a single goal keeps the three-star picture set above and has no stage variants.
    if (FindTask(n).rule != TaskRule::Count) {
        DonePicture->setTexture(Format("alert_achievement%d.png", n));
        return;
    }
    // Claims count the stages already collected, so the stage announced is one higher, up to 3.
    // Task 10 with one claim shows alert_achievement10_2.png and two stars.
    if (claims <= 0)
        DonePicture->setTexture(Format("alert_achievement%d.png", n));
    else
        DonePicture->setTexture(Format("alert_achievement%d_%d.png", n, claims == 1 ? 2 : 3));
    // the stage just reached
    DoneStars->setTexture(Format("alert_achievement_star%d.png", claims <= 0 ? 1 : (claims == 1 ? 2 : 3)));
}

void AchievementDonePage::tap(AllAlert& alert, engine::Vec2 point) {
    if (!IsIdleHit(ConfirmButton, point)) return;
    PressBounce(ConfirmButton);
    PlayAlertSound("button.mp3");
    const double pop = alert.minscale;
    alert.Panel->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.2f, static_cast<float>(pop * 1.1)),
        engine::ScaleTo::create(0.2f, 0), engine::CallFunc::create([&alert] {
            // Removing the popup can drop its last owner while this callback is still running; the
            // reference keeps it alive until the callback returns.
            const engine::RefPtr<AllAlert> keepAlive(&alert);
            // the map announces the next pending task first; the list follows the last notice
            if (LowestPendingTask(Settings()) == 0) isTaskDoneAlert = true;
            // AlertNo keeps 10: the map opens the list next
            alert.removeFromParent();
        }),
        nullptr));
}
