#pragma once
// The leftover screens opened as the script's open-scene line opens them, over the title of a
// launched game: the sounds heard, the host calls made and the menu items read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Probe.h"

namespace leftovertest {

class ScreensTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        options.online = false;  // no poster or more-games list over the title unless a test asks
        HeadlessTest::SetUp();
        audio()->clearRecords();
        engine::Log::clear();
    }

    static engine::Audio* audio() { return engine::Director::getInstance()->getAudio(); }

    // Opens the screen as the script line does and lets one frame run it.
    template <class T>
    T* open(const char* name) {
        EXPECT_TRUE(game().openScene(name)) << name;
        game().step();
        T* layer = testsupport::RunningLayer<T>();
        EXPECT_NE(layer, nullptr) << name;
        return layer;
    }

    static int played(const std::string& file) {
        int n = 0;
        for (const auto& r : audio()->records())
            n += r.call == "playEffect" && r.file == file;
        return n;
    }
    // The volume the last call of that kind set, or -1 when none came.
    static float lastVolume(const std::string& call) {
        float volume = -1;
        for (const auto& r : audio()->records())
            if (r.call == call) volume = r.volume;
        return volume;
    }
    int hostCalls(const std::string& method) { return testsupport::HostCallCount(game(), method); }

    // The items of the screen's menu, in the menu's order.
    static std::vector<engine::MenuItemImage*> menuItems(engine::Node* layer) {
        std::vector<engine::MenuItemImage*> out;
        for (engine::Node* child : layer->getChildren())
            if (dynamic_cast<engine::Menu*>(child))
                for (engine::Node* item : child->getChildren())
                    out.push_back(dynamic_cast<engine::MenuItemImage*>(item));
        return out;
    }
    static engine::Menu* menuOf(engine::Node* layer) {
        for (engine::Node* child : layer->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
        return nullptr;
    }
    static std::string normalPicture(engine::MenuItemImage* item) {
        return item->getNormalImage()->getPictureName();
    }
};

}  // namespace leftovertest
