// The settings page over the map: the sound switch, which silences effects and music and stays so
// after a restart, the hidden music switch, and sharing by mail.

#include <gtest/gtest.h>

#include <optional>

#include "tests/game/popups/MetaPopupTest.h"

namespace metapopups {
namespace {

class SettingsPage : public MetaPopupTest {
protected:
    // The volume the latest call of that kind set since the audio was last cleared, if any.
    static std::optional<float> lastVolume(const std::string& call) {
        std::optional<float> volume;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.call == call) volume = r.volume;
        return volume;
    }

    // The sound switch stands in the middle of the panel.
    void tapSoundSwitch() {
        AllAlert* page = alert();
        const engine::Vec2 at =
            page->Panel->convertToWorldSpace({page->Panel->getContentSize().width / 2, 273});
        game().tap(at.x, at.y);
        game().run(0.3);
    }

    bool shows(const std::string& file) {
        for (engine::Node* child : alert()->Panel->getChildren())
            if (child->getPictureName() == file) return true;
        return false;
    }
};

TEST_F(SettingsPage, FirstRunChangesNoVolume) {
    mapAt(At(1, 10, 0));
    engine::Director::getInstance()->getAudio()->clearRecords();
    open(20);
    EXPECT_TRUE(shows("BT_sound1_on.png"));
    EXPECT_FALSE(lastVolume("setEffectsVolume"));
    EXPECT_FALSE(lastVolume("setBackgroundMusicVolume"));
}

TEST_F(SettingsPage, SoundOffStaysOffAfterARestart) {
    mapAt(At(1, 10, 0));
    open(20);
    tapSoundSwitch();
    EXPECT_FALSE(savedBool("isSound"));
    EXPECT_EQ(lastVolume("setEffectsVolume"), 0.0f);
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 0.0f);
    EXPECT_TRUE(shows("BT_sound1_off.png"));

    engine::Director::getInstance()->getAudio()->clearRecords();
    game().restart();
    game().run(0.5);
    EXPECT_EQ(lastVolume("setEffectsVolume"), 0.0f);
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 0.0f);

    // reopened: the switch shows off and on again restores both
    mapAt(At(1, 10, 5));
    open(20);
    EXPECT_TRUE(shows("BT_sound1_off.png"));
    tapSoundSwitch();
    EXPECT_TRUE(savedBool("isSound"));
    EXPECT_EQ(lastVolume("setEffectsVolume"), 1.0f);
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 1.0f);
    EXPECT_TRUE(shows("BT_sound1_on.png"));
}

TEST_F(SettingsPage, MusicSwitchOffMutesTheMusicAtOpening) {
    mapAt(At(1, 10, 0));
    game().setBool("isBgSound", false);
    open(20);
    EXPECT_TRUE(shows("BT_sound_off.png"));
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 0.0f);
    // the sound switch back on leaves the music to its own switch
    tapSoundSwitch();
    tapSoundSwitch();
    EXPECT_EQ(lastVolume("setEffectsVolume"), 1.0f);
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 0.0f);
}

TEST_F(SettingsPage, TwoQuickTapsToggleOnce) {
    mapAt(At(1, 10, 0));
    AllAlert* page = open(20);
    const engine::Vec2 at = page->Panel->convertToWorldSpace({page->Panel->getContentSize().width / 2, 273});
    game().tap(at.x, at.y);
    game().tap(at.x, at.y);
    EXPECT_FALSE(savedBool("isSound"));
}

TEST_F(SettingsPage, ShareByMail) {
    mapAt(At(1, 10, 0));
    AllAlert* page = open(20);
    const engine::Vec2 at = page->Panel->convertToWorldSpace({page->Panel->getContentSize().width / 2, 82});
    game().tap(at.x, at.y);
    rapidjson::Document calls;
    calls.Parse(game().dump("calls").c_str());
    bool shared = false;
    for (const auto& call : calls.GetArray())
        shared = shared || std::string(call["method"].GetString()) == "ShareMail";
    EXPECT_TRUE(shared);
    EXPECT_EQ(popup(), page);  // the page stays
}

}  // namespace
}  // namespace metapopups
