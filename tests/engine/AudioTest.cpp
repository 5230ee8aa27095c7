#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

using engine::Audio;
using engine::FileUtils;
using testsupport::TempDir;

namespace {

// A short mono 16-bit tone as a RIFF WAVE file.
void writeTone(const std::string& path, double seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

int linesMentioning(const std::string& part) {
    int count = 0;
    for (const auto& line : engine::Log::lines())
        count += line.find(part) != std::string::npos;
    return count;
}

}  // namespace

TEST(Audio, EveryCallIsRecordedInOrder) {
    TempDir assets;
    writeTone(assets.file("button.mp3"), 0.1);
    FileUtils files;
    files.addSearchPath(assets.path());
    Audio audio(files);

    audio.playBackgroundMusic("bg .mp3", true);
    unsigned first = audio.playEffect("button.mp3");
    unsigned second = audio.playEffect("fry.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.pauseEffect(second);
    audio.resumeEffect(second);
    audio.stopEffect(first);
    audio.setEffectsVolume(0.5f);
    audio.setBackgroundMusicVolume(0.75f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.end();

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    struct Expected {
        const char* call = "";
        const char* file = "";
        unsigned id = 0;
        bool loop = false;
        float volume = 0;
    };
    const Expected expected[] = {
        {"playBackgroundMusic", "bg .mp3", 0, true, 0},
        {"playEffect", "button.mp3", first, false, 0},
        {"playEffect", "fry.mp3", second, true, 0},
        {"pauseEffect", "", second, false, 0},
        {"resumeEffect", "", second, false, 0},
        {"stopEffect", "", first, false, 0},
        {"setEffectsVolume", "", 0, false, 0.5f},
        {"setBackgroundMusicVolume", "", 0, false, 0.75f},
        {"pauseBackgroundMusic", "", 0, false, 0},
        {"resumeBackgroundMusic", "", 0, false, 0},
        {"pauseAllEffects", "", 0, false, 0},
        {"resumeAllEffects", "", 0, false, 0},
        {"stopAllEffects", "", 0, false, 0},
        {"stopBackgroundMusic", "", 0, false, 0},
        {"end", "", 0, false, 0},
    };
    auto records = audio.records();
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].call, expected[i].call) << i;
        EXPECT_EQ(records[i].file, expected[i].file) << i;
        EXPECT_EQ(records[i].id, expected[i].id) << i;
        EXPECT_EQ(records[i].loop, expected[i].loop) << i;
        EXPECT_FLOAT_EQ(records[i].volume, expected[i].volume) << i;
    }
    EXPECT_FLOAT_EQ(records[2].pitch, 1.5f);
    EXPECT_FLOAT_EQ(records[2].pan, -0.5f);
    EXPECT_FLOAT_EQ(records[2].gain, 0.25f);
    audio.clearRecords();
    EXPECT_TRUE(audio.records().empty());
}

TEST(Audio, AnAbsentSoundIsSilentWithOneLogLinePerFile) {
    FileUtils files;
    Audio audio(files);
    engine::Log::clear();
    for (int i = 0; i < 3; ++i)
        audio.playEffect("Customer_Happy.mp3");
    audio.playBackgroundMusic("bg .mp3", true);
    audio.playBackgroundMusic("bg .mp3", true);
    EXPECT_EQ(linesMentioning("Customer_Happy.mp3"), 1);
    EXPECT_EQ(linesMentioning("bg .mp3"), 1);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.records().size(), 5u);
}

TEST(Audio, MusicStateFollowsPlayPauseResumeStopWithoutADevice) {
    TempDir assets;
    writeTone(assets.file("bg .mp3"), 0.1);
    FileUtils files;
    files.addSearchPath(assets.path());
    Audio audio(files);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("bg .mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// SDL's dummy driver is a real device that plays into nothing: the mixer path runs for real.
TEST(Audio, PlaysThroughTheMixerWhenADeviceIsOpen) {
    TempDir assets;
    writeTone(assets.file("title.wav"), 2.0);
    writeTone(assets.file("button.wav"), 2.0);
    FileUtils files;
    files.addSearchPath(assets.path());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio audio(files);
    ASSERT_TRUE(audio.openDevice());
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
