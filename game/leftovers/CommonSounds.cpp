// The sound cues of the effect unit. They play whatever the saved sound switches say.

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/leftovers/CommonEffects.h"

namespace {

// The praise voices, by the index Apprication draws.
constexpr const char* kPraiseVoices[] = {
    "awesome.mp3",   "fantastic.mp3", "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
    "nice work.mp3", "perfect.mp3",   "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
    "very good.mp3", "well done.mp3", "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3",
};
constexpr unsigned kPraiseVoiceCount = sizeof kPraiseVoices / sizeof kPraiseVoices[0];

engine::Audio* audio() {
    return engine::Director::getInstance()->getAudio();
}

}  // namespace

void PutSound() {
    playVocla("Put in Bag.mp3");
}

void TapSound() {
    playVocla("button.mp3");
}

void playVocla(std::string file) {
    audio()->playEffect(file, false, 1, 0, 1);
}

void SFXSound(std::string file, float gap, int repeat) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getNumberOfRunningActions() != 0) return;
    // The step keeps its own copy of the name: the caller's string may be gone by the later plays.
    auto play = engine::CallFunc::create([file] { playVocla(file); });
    scene->runAction(engine::Repeat::create(engine::Sequence::create(play, engine::DelayTime::create(gap)),
                                            static_cast<unsigned>(repeat)));
}

void Apprication() {
    // arc4random() % 15: the whole unsigned draw, as the voices were picked.
    auto draw = static_cast<unsigned>(engine::Director::getInstance()->getRandom()->rand());
    playVocla(kPraiseVoices[draw % kPraiseVoiceCount]);
}

void FryOilSFX() {
    // A loop still running would have no id left to stop it by: stop it before starting the next.
    if (fryoil != 0) audio()->stopEffect(static_cast<unsigned>(fryoil));
    fryoil = static_cast<int>(audio()->playEffect("fry_donut.mp3", true, 1, 0, 1));
}

void FryOilSFXStop() {
    audio()->stopEffect(static_cast<unsigned>(fryoil));
}
