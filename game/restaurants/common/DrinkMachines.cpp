/*
 * Runs the fill cycle of up to three drink machines, with slots numbered from 1 in parallel
 * arrays. BuildMachines must come first, since it stores the count, pictures, style and glass
 * positions that BuildGlasses and the fills read. A fill shows the slot's timer and runs a
 * progress sequence on its bar, whose last step calls FillEnd; that resets the timer and slides
 * the glass out. Serve hides the glass and starts the next fill, which closes the circle.
 */
#include "game/restaurants/common/DrinkMachines.h"

#include <algorithm>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/ProgressTo.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenTimers.h"

// `places` is read from index 1, so it needs count + 1 entries. The names `idle` and `frames` are
// kept as bare pointers and must outlive this object.
void DrinkMachines::BuildMachines(engine::Node* layer, int count, const DrinkPlace* places,
                                  const DrinkPictures& pictures, const DrinkStyle& style) {
    pictures_ = pictures;
    // The cached frame names belong to the previous pictures and would otherwise survive a
    // rebuild.
    makingFrames_.clear();
    style_ = style;
    // A count of 5 becomes 3 and a negative one 0, which keeps the loops inside the four-element
    // arrays.
    count_ = std::clamp(count, 0, 3);
    for (int i = 1; i <= count_; ++i) {
        Mixer[i] = engine::Sprite::create(pictures.idle);
        Mixer[i]->setPosition(places[i].machine.x * scaleX, places[i].machine.y * scaleY);
        if (style.screenScale)
            Mixer[i]->setScale(scaleX, scaleY);
        else
            Mixer[i]->setScale(minscale * style.machineScale);
        layer->addChild(Mixer[i], style.machineZ[i]);
        JuiceTimerBack[i] = engine::Sprite::create("timer1_1.png");
        // In the machine's own points: the timer is its child, so it moves and scales with it.
        JuiceTimerBack[i]->setPosition(46, 153);
        JuiceTimerBack[i]->setVisible(false);
        Mixer[i]->addChild(JuiceTimerBack[i]);
        JuiceTimerBar[i] =
            AddRadialTimer(JuiceTimerBack[i], "timer1_2.png", "timer1_3.png", &JuiceTimerFront[i]);
        GlassPos[i] = {places[i].glass.x * scaleX, places[i].glass.y * scaleY};
        ReadyGlassPos[i] = {places[i].ready.x * scaleX, places[i].ready.y * scaleY};
    }
}

void DrinkMachines::BuildGlasses(engine::Node* layer) {
    for (int i = 1; i <= count_; ++i) {
        Glass[i] = engine::Sprite::create(pictures_.glass);
        Glass[i]->setPosition(GlassPos[i]);
        // Smaller than a ready glass: FillEnd grows it from 0.8 to 1 times minscale while it
        // slides.
        Glass[i]->setScale(minscale * 0.8f);
        Glass[i]->setVisible(false);
        layer->addChild(Glass[i], style_.glassZ);
    }
}

float DrinkMachines::FillTime(bool instant) const {
    // The number of machines picks the time, so with 2 machines a fill takes entry 2 of
    // JuiceMakeTime.
    return MakeSeconds(count_, instant);
}

const std::vector<std::string>& DrinkMachines::MakingFrames() const {
    // With no frame pattern the list stays empty and the test is simply made again on the next
    // call.
    if (makingFrames_.empty())
        for (int f = 1; pictures_.frames && f <= 4; ++f)
            makingFrames_.push_back(Format(pictures_.frames, f));
    return makingFrames_;
}

void DrinkMachines::Pictures(std::vector<std::string>& pictures) const {
    if (pictures_.idle) pictures.push_back(pictures_.idle);
    const std::vector<std::string>& frames = MakingFrames();
    pictures.insert(pictures.end(), frames.begin(), frames.end());
    pictures.push_back(pictures_.glass);
    const std::vector<std::string> timer = TimerPictures(1);
    pictures.insert(pictures.end(), timer.begin(), timer.end());
}

void DrinkMachines::StartMaking(int slot, float seconds) {
    JuiceTimerBack[slot]->setVisible(true);
    // Called ahead of the frames test, so machines without an animation still get their own show.
    if (onFillStart) onFillStart(slot, seconds);
    if (!pictures_.frames) return;
    auto* animation = engine::Animation::create(MakingFrames(), 0.2f);
    // Four frames of 0.2 s make a round of 0.8 s, repeated until FillEnd stops it.
    Mixer[slot]->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void DrinkMachines::MakeJuiceAtLevelStart(bool instant) {
    const float fill = FillTime(instant);
    for (int i = 1; i <= count_; ++i) {
        StartMaking(i, fill);
        // timed on the slot's own bar, so a pause holds the first fill as it holds a refill
        JuiceTimerBar[i]->runAction(
            engine::Sequence::create(engine::ProgressTo::create(fill, 100),
                                     engine::CallFunc::create([this, i] { FillEnd(i, 0.5f); }), nullptr));
    }
}

void DrinkMachines::MakeJuice(int slot, bool instant) {
    if (slot < 1 || slot > count_) return;
    StartMaking(slot, FillTime(instant));
    // The last FillEnd left the glass at its serving place and at full minscale, so it goes back
    // to the machine and shrinks before it slides again.
    Glass[slot]->setPosition(GlassPos[slot]);
    Glass[slot]->setScale(minscale * 0.8f);
    JuiceTimerBar[slot]->runAction(
        engine::Sequence::create(engine::ProgressTo::create(FillTime(instant), 100),
                                 engine::CallFunc::create([this, slot] { FillEnd(slot, 0.2f); }), nullptr));
}

void DrinkMachines::FillEnd(int slot, float slide) {
    if (pictures_.frames) {
        // The endless animation can stop on any of its frames, so the idle picture is put back
        // after it.
        Mixer[slot]->stopAllActions();
        Mixer[slot]->setTexture(pictures_.idle);
    }
    ResetJuiceProgress(slot);
    if (onFillEnd) onFillEnd(slot);
    const engine::Vec2 ready = ReadyGlassPos[slot];
    engine::Sprite* glass = Glass[slot];
    // The tag comes last, so a glass that is still sliding doesn't count as full yet.
    glass->runAction(
        engine::Sequence::create(engine::Show::create(),
                                 engine::Spawn::create(engine::ScaleTo::create(slide, minscale),
                                                       engine::MoveTo::create(slide, ready), nullptr),
                                 engine::Place::create(ready),
                                 engine::CallFunc::create([glass] { glass->setTag(kGlassFull); }), nullptr));
}

void DrinkMachines::ResetJuiceProgress(int slot) {
    JuiceTimerBack[slot]->setVisible(false);
    JuiceTimerBar[slot]->setPercentage(0);
}

// Meant for a full glass: the tag isn't tested here, and a call during a fill would put a second
// sequence on the same bar.
void DrinkMachines::Serve(int slot, bool instant) {
    if (slot < 1 || slot > count_) return;
    Glass[slot]->setVisible(false);
    Glass[slot]->setTag(kGlassServed);
    MakeJuice(slot, instant);
}

void DrinkMachines::Pause(bool pause) {
    for (int i = 1; i <= count_; ++i) {
        if (pause) {
            // The fill's sequence runs on the bar and the animation on the machine, so both are
            // held; FillEnd can't come while the bar is paused.
            JuiceTimerBar[i]->pause();
            Mixer[i]->pause();
        } else {
            JuiceTimerBar[i]->resume();
            Mixer[i]->resume();
        }
    }
}
