// The mixer's sound device under the game's Audio: the path the desktop plays sound through.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerDevice.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tone.h"

using engine::Audio;
using engine::FileUtils;
using testsupport::TempDir;
using testsupport::writeTone;

// SDL's dummy driver is a real device that plays into nothing: the mixer path runs for real.
TEST(MixerDevice, PlaysThroughTheMixerWhenADeviceIsOpen) {
    TempDir assets;
    writeTone(assets.file("title.wav"), 2.0);
    writeTone(assets.file("button.wav"), 2.0);
    FileUtils files;
    files.addSearchPath(assets.path());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio audio(files);
    ASSERT_TRUE(audio.openDevice(std::make_unique<engine::MixerDevice>()));
    audio.playBackgroundMusic("title.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    unsigned a = audio.playEffect("button.wav", true, 1, 0.5f, 0.5f);
    unsigned b = audio.playEffect("button.wav");
    EXPECT_NE(a, b);
    audio.pauseEffect(a);
    audio.resumeEffect(a);
    audio.stopEffect(a);
    audio.stopEffect(a);  // already stopped: nothing happens
    audio.setEffectsVolume(0.2f);
    audio.stopAllEffects();
    audio.end();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    unsetenv("SDL_AUDIODRIVER");
}
