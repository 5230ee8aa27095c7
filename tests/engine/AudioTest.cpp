/*
 * Checks the audio layer without a sound device, through what it records, logs and reports as its
 * state. Each test builds its own FileUtils and hands it to an Audio, and a sound counts as
 * present only if the test wrote a tone into a folder on the search path. Playing an absent file
 * is still recorded, but it leaves the music state off and logs one line per file. The log is
 * shared by the whole program, so a test that counts lines has to clear it first.
 */
#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tone.h"

using engine::Audio;
using engine::FileUtils;
using testsupport::TempDir;
using testsupport::writeTone;

namespace {

// Counts lines and not occurrences: a line that holds the text twice adds 1, because the
// comparison adds a bool.
int linesMentioning(const std::string& part) {
    int count = 0;
    for (const auto& line : engine::Log::lines())
        count += line.find(part) != std::string::npos;
    return count;
}

}  // namespace

TEST(Audio, EveryCallIsRecordedInOrder) {
    TempDir assets;
    // Only this file exists. The music and fry.mp3 are absent, and their calls must be recorded
    // all the same.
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
        // Set only by the two volume calls. The volume given to playEffect is recorded as gain, so
        // its rows expect 0 here.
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
    // An assertion that ends the test, since the loop below would read past the expected rows if
    // there were more records.
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].call, expected[i].call) << i;
        EXPECT_EQ(records[i].file, expected[i].file) << i;
        EXPECT_EQ(records[i].id, expected[i].id) << i;
        EXPECT_EQ(records[i].loop, expected[i].loop) << i;
        EXPECT_FLOAT_EQ(records[i].volume, expected[i].volume) << i;
    }
    // Index 2 is the fry.mp3 call, the one given its own pitch, pan and gain.
    EXPECT_FLOAT_EQ(records[2].pitch, 1.5f);
    EXPECT_FLOAT_EQ(records[2].pan, -0.5f);
    EXPECT_FLOAT_EQ(records[2].gain, 0.25f);
    audio.clearRecords();
    EXPECT_TRUE(audio.records().empty());
}

TEST(Audio, AnAbsentSoundIsSilentWithOneLogLinePerFile) {
    // With no search path added, neither sound can be found.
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
    // All 3 effects and 2 music calls are recorded, though only the first of each file was logged.
    EXPECT_EQ(audio.records().size(), 5u);
}

TEST(Audio, MusicStateFollowsPlayPauseResumeStopWithoutADevice) {
    TempDir assets;
    // The file has to exist here, because absent music never counts as playing.
    writeTone(assets.file("bg .mp3"), 0.1);
    FileUtils files;
    files.addSearchPath(assets.path());
    Audio audio(files);
    // With no device the state can come only from the calls made, not from sound being played.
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
    // Stopping differs from pausing in that it forgets the music, so a resume must not bring it
    // back.
    audio.resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}
