// The title's intro: the idle motions every node starts with, and the timeline that brings the logo,
// the buttons and the voices in. All of it runs as actions on the title's nodes, so it ends with them.

#include <climits>
#include <iterator>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/title/MainScreen.h"
#include "game/title/TitleLayout.h"

namespace {

// not an endless repeat: the largest count the engine takes
constexpr unsigned kAlmostForever = UINT_MAX;

enum Step { PlayIdle = 2, LogoSway = 3, VoiceOver = 6 };
enum Voice { Welcome = 4, TitleVoice = 5 };

constexpr int PlayBreathingZ = 5;  // above the logo and the chef once it breathes

enum class Call { Sound, Task };

// One timed call of the intro: call picks the method, so number is read as a Voice by DelaySound
// or as a Step by DelayTask.
struct LayerCue {
    float delay;  // after the intro starts
    Call call;
    int number;
};

// delay, call-back, its number
constexpr LayerCue kIntroCues[] = {
    {1.0f, Call::Sound, Welcome},
    {2.0f, Call::Task, LogoSway},
};

struct VoiceRow {
    int voice;
    const char* file;
    float length;  // seconds the voice blocks the next one
};

constexpr VoiceRow kVoices[] = {
    {Welcome, "welcome_splash.mp3", 1.82f},
    {TitleVoice, "title.mp3", 1.3f},
};

struct Turn {
    float seconds, degrees;
};

// RotateTo takes absolute angles, so a set whose last turn ends on 0 repeats without a jump.
// kPlayIconWobble goes 6, 0, -9, 0 in 4 * 0.3 = 1.2 seconds a round.
engine::Sequence* rotations(const Turn (&turns)[4]) {
    return engine::Sequence::create(engine::RotateTo::create(turns[0].seconds, turns[0].degrees),
                                    engine::RotateTo::create(turns[1].seconds, turns[1].degrees),
                                    engine::RotateTo::create(turns[2].seconds, turns[2].degrees),
                                    engine::RotateTo::create(turns[3].seconds, turns[3].degrees), nullptr);
}

constexpr Turn kPlayIconWobble[4] = {{0.3f, 6}, {0.3f, 0}, {0.3f, -9}, {0.3f, 0}};
constexpr Turn kItemWobble[4] = {{0.5f, 4}, {0.5f, 0}, {0.5f, -4}, {0.5f, 0}};
constexpr Turn kLogoSway[4] = {{2.0f, 3}, {2.0f, 0}, {2.0f, -3}, {2.0f, 0}};

// Actions given to one node run side by side, so this leading delay is what places an action on
// the timeline.
engine::FiniteTimeAction* after(float delay, engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::DelayTime::create(delay), action, nullptr);
}

}  // namespace

void MainScreen::startBuildActions() {
    chefBack->runAction(after(1.0f, engine::MoveTo::create(0.5f, engine::Vec2(title::kChefBackRest.x * sx,
                                                                              title::kChefBackRest.y * sy))));
    chefFront->runAction(
        after(1.0f, engine::MoveTo::create(
                        0.5f, engine::Vec2(title::kChefFrontRest.x * sx, title::kChefFrontRest.y * sy))));

    auto* flicker = engine::Animation::create({title::kStoveAnimated, title::kStoveFlicker}, 0.2f);
    stoveAnimated->runAction(engine::RepeatForever::create(engine::Animate::create(flicker)));
    // The chefs leave at 1.0 and travel for 0.5, so the stove appears at 1.5, just as they arrive.
    stoveAnimated->runAction(after(1.5f, engine::Show::create()));

    playIcon->runAction(engine::RepeatForever::create(rotations(kPlayIconWobble)));
    // Same order as the rows of kTitleMenu, since index i pairs a node with its row; reordering
    // one side alone would give items each other's idle motion.
    engine::MenuItemImage* items[] = {soundItem, moreGamesItem, rateItem, socialItem};
    for (size_t i = 0; i < std::size(items); ++i) {
        if (title::kTitleMenu[i].idle == title::Idle::Wobble) {
            items[i]->runAction(engine::RepeatForever::create(rotations(kItemWobble)));
        } else {
            // Dips to 0.96 of S and returns to exactly S, so the size does not drift over the
            // repeats.
            items[i]->runAction(
                engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.96f * S),
                                                                engine::ScaleTo::create(0.2f, S), nullptr),
                                       kAlmostForever));
        }
    }
}

// Queues the whole entrance in one call; the delays alone order it. The logo reaches its rest at
// 0.7 seconds, the welcome voice starts at 1.0, the logo's sway at 2.0, and the play button turns
// to its idle motion at 6.0.
void MainScreen::Generatebird() {
    titleLogo->runAction(
        engine::MoveTo::create(0.7f, engine::Vec2(title::kLogoRest.x * sx, title::kLogoRest.y * sy)));
    for (const LayerCue& cue : kIntroCues) {
        int number = cue.number;
        auto* call = cue.call == Call::Sound
                         ? engine::CallFunc::create([this, number] { DelaySound(number); })
                         : engine::CallFunc::create([this, number] { DelayTask(number); });
        runAction(after(cue.delay, call));
    }
    engine::MenuItemImage* items[] = {soundItem, moreGamesItem, rateItem, socialItem};
    for (size_t i = 0; i < std::size(items); ++i) {
        const title::MenuRow& row = title::kTitleMenu[i];
        // The slide changes position only, so it can overlap an idle motion that turns or scales
        // the same item.
        items[i]->runAction(
            after(row.slideDelay, engine::MoveTo::create(1.0f, engine::Vec2(row.toX * sx, row.toY * sy))));
    }
    // The pulse starts from the end of this sequence, not beside it, because both set the button's
    // scale: 1 second waiting, 1 growing to S, 4 still, then PlayIdle.
    playButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::ScaleTo::create(1.0f, S), engine::DelayTime::create(4.0f),
        engine::CallFunc::create([this] { DelayTask(PlayIdle); }), nullptr));
}

void MainScreen::DelayTask(int step) {
    switch (step) {
        case PlayIdle:
            reorderChild(playButton, PlayBreathingZ);
            // Squashes the height, then the width, then restores S on both axes: 0.5 + 0.2 + 0.2 =
            // 0.9 seconds a breath.
            playButton->runAction(
                engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.5f, S, 0.97f * S),
                                                                engine::ScaleTo::create(0.2f, 0.97f * S, S),
                                                                engine::ScaleTo::create(0.2f, S), nullptr),
                                       kAlmostForever));
            // TouchStatus follows one second after the pulse begins, about 7 seconds into the
            // intro.
            runAction(after(1.0f, engine::CallFunc::create([this] { TouchStatus(true); })));
            break;
        case LogoSway:
            titleLogo->runAction(engine::RepeatForever::create(rotations(kLogoSway)));
            break;
        case VoiceOver:
            isVoicePlaying = false;
            break;
        default:
            break;
    }
}

// Plays the voice of the matching row and holds isVoicePlaying for the row's length; a number with
// no row does nothing. Welcome, cued at 1.0, clears the flag at about 2.82.
void MainScreen::DelaySound(int voice) {
    for (const VoiceRow& row : kVoices) {
        if (row.voice != voice) continue;
        // Without an audio object only the sound is skipped; the flag and its timer run the same.
        if (auto* audio = engine::Director::getInstance()->getAudio())
            audio->playEffect(row.file, false, 1, 0, 1);
        isVoicePlaying = true;
        runAction(after(row.length, engine::CallFunc::create([this] { DelayTask(VoiceOver); })));
    }
}
