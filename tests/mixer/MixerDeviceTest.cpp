// The mixer's sound device under the game's Audio: the path the desktop plays sound through.

#include <SDL.h>
#include <SDL_mixer.h>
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
class MixerDevice : public ::testing::Test {
protected:
    void SetUp() override {
        writeTone(assets.file("title.wav"), 2.0);
        writeTone(assets.file("button.wav"), 2.0);
        files.addSearchPath(assets.path());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    TempDir assets;
    FileUtils files;
};

TEST_F(MixerDevice, PlaysThroughTheMixerWhenADeviceIsOpen) {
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
}

// A quitting desktop does not wait for the device to play out its last buffers: the sound stops
// and the sounds are freed, but the device is left open, silent, for the process's exit to close.
TEST_F(MixerDevice, EndAtExitLeavesTheSilentDeviceToTheExit) {
    Audio audio(files);
    ASSERT_TRUE(audio.openDevice(std::make_unique<engine::MixerDevice>()));
    audio.playBackgroundMusic("title.wav", true);
    audio.playEffect("button.wav", true);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_Playing(-1), 1);

    audio.endAtExit();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    const bool leftOpen = Mix_QuerySpec(&rate, &format, &channels) == 1;
    EXPECT_TRUE(leftOpen) << "the device was closed, and the quit waited for it";
    if (leftOpen) {
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        // This process goes on: the test closes what the exit would.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0);
}
