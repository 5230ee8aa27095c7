/*
 * Runs the exit as one sequence on the panel with the removal as its last step, so by default the
 * popup stays for 0.2 + 0.2 + 0.2 = 0.6 s.
 */
#include "game/popups/pages/PanelExit.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "game/popups/AllAlert.h"

void LeaveByPanel(AllAlert& alert, float delay) {
    AllAlert* popup = &alert;
    alert.Panel->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::ScaleTo::create(0.2f, static_cast<float>(static_cast<double>(alert.minscale) * 1.1)),
        engine::ScaleTo::create(0.2f, 0), engine::CallFunc::create([popup] { popup->removeFromParent(); }),
        nullptr));
}
