/*
 * Carries the two saved switches over to the audio volumes. The launch path only mutes, while the
 * toggle sets both volumes outright.
 */
#include "game/app/SoundSwitches.h"

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"

void ApplySavedSoundSwitches() {
    engine::Audio* audio = engine::Director::getInstance()->getAudio();
    if (!audio) return;
    engine::SavedSettings& settings = Settings();
    if (!settings.getBoolForKey("isBgSound")) audio->setBackgroundMusicVolume(0.0f);
    // the music under a muted "isSound" is the title screen's: it starts the track at that volume
    if (!settings.getBoolForKey("isSound")) audio->setEffectsVolume(0.0f);
}

void SetGameSound(bool on) {
    engine::SavedSettings& settings = Settings();
    // Saved before the audio check, so the choice is kept even without audio.
    settings.setBoolForKey("isSound", on);
    engine::Audio* audio = engine::Director::getInstance()->getAudio();
    if (!audio) return;
    audio->setEffectsVolume(on ? 1.0f : 0.0f);
    // With "isBgSound" off, turning the sound on gives effects 1 and music 0.
    audio->setBackgroundMusicVolume(on && settings.getBoolForKey("isBgSound") ? 1.0f : 0.0f);
}
