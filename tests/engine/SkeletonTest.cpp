// The skeleton stand-in knows each animation's length from the skeleton file (1 s without one) and
// tells its complete and end listeners on the frame the animation gets there, in scene time.

#include "engine/scene/Skeleton.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Keyframe times sit at every depth of the timelines, as the animation tool writes them.
constexpr const char* kChef = R"({
  "skeleton": {"hash": "x1", "width": 180.5, "height": 320},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "hat", "bone": "root"}],
  "animations": {
    "walk": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}},
    "idle": {"bones": {"root": {"translate": [{"x": 1}, {"time": 1.25, "x": 2}]}},
             "slots": {"hat": {"attachment": [{"time": 0.75, "name": null}]}}},
    "wave": {"events": [{"time": 2, "name": "hello"}], "drawOrder": [{"time": 0.1}],
             "deform": {"default": {"hat": {"hat": [{"time": 0.25}, {"time": 1.5, "vertices": [1, 2]}]}}}},
    "blink": {"slots": {"hat": {"color": [{"time": 3, "color": "ffffffff"}, {"time": "9"}, {"time": -4}]}}},
    "pose": {}
  }
})";

// Plays animations from small JSON files, which the tests write to a temporary directory, and
// compares the frame on which each listener call arrives. The frames helper counts a frame and
// then steps the game, and the listeners set by make write that count into heard, so "30: end 0
// walk" reads as frame, event, track and animation. Expected frames follow from 60 frames a
// second: a length of 0.5 s takes 30 frames, or 15 at time scale 2. Tests that play several cases
// clear heard and set frame back to 0 before they count.
class SkeletonTest : public testsupport::HeadlessTest {
protected:
    testsupport::TempDir assets;
    Scene* scene = nullptr;
    std::vector<std::string> heard;  // "frame: complete|end track name"
    // Advanced by the frames helper alone. It is not tied to a skeleton's own time, so it keeps
    // counting while a skeleton is paused.
    int frame = 0;

    // This runs before SetUp, so options already names the temporary directory and chef.json is in
    // it when HeadlessTest::SetUp is called.
    SkeletonTest() {
        options.assetsDir = assets.path();
        write("chef.json", kChef);
    }
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk when the function returns.
        std::ofstream(assets.file(name), std::ios::binary) << text;
    }
    Skeleton* make(const std::string& file = "chef.json", float scale = 1) {
        // The tests write no chef.atlas, so creating a skeleton and playing it must work without
        // one.
        Skeleton* skeleton = Skeleton::createWithJsonFile(file, "chef.atlas", scale);
        // Both listeners are in place before the skeleton joins the scene and before an animation
        // is set, so no event is missed. A test that needs other behaviour replaces one of them
        // later.
        skeleton->setCompleteListener([this](int track, const std::string& name) {
            heard.push_back(std::to_string(frame) + ": complete " + std::to_string(track) + " " + name);
        });
        skeleton->setEndListener([this](int track, const std::string& name) {
            heard.push_back(std::to_string(frame) + ": end " + std::to_string(track) + " " + name);
        });
        scene->addChild(skeleton);
        return skeleton;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a listener called during the step sees the number of the
            // frame that is running.
            ++frame;
            game().step();
        }
    }
    static int linesMentioning(const std::string& text) {
        int n = 0;
        // Counts lines, not occurrences: a line that names the text twice adds one.
        for (const std::string& line : Log::lines())
            n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(SkeletonTest, AnAnimationLastsUntilItsLatestKeyframeAndTheBoxIsTheSkeletonsSize) {
    struct Case {
        const char* name;
        double duration;
    };
    // The length is the latest valid time at any depth. For idle the bone key at 1.25 beats the
    // slot key at 0.75, and for wave the event at 2 beats the deform key at 1.5. In blink the text
    // "9" and the negative time do not count, which leaves 3. An animation without keys lasts 0.
    const Case cases[] = {{"walk", 0.5}, {"idle", 1.25}, {"wave", 2}, {"blink", 3}, {"pose", 0}};
    Skeleton* skeleton = make("chef.json", 0.5f);
    for (const Case& c : cases) {
        EXPECT_TRUE(skeleton->findAnimation(c.name)) << c.name;
        Skeleton::TrackEntry entry = skeleton->setAnimation(0, c.name, false);
        EXPECT_EQ(entry.animation, c.name);
        EXPECT_DOUBLE_EQ(entry.duration, c.duration) << c.name;
        EXPECT_DOUBLE_EQ(skeleton->getAnimationDuration(c.name), c.duration) << c.name;
    }
    // The file was read, so a name it lacks is unknown and has length 0. This differs from an
    // unreadable file, where any name is accepted.
    EXPECT_FALSE(skeleton->findAnimation("run"));
    EXPECT_DOUBLE_EQ(skeleton->getAnimationDuration("run"), 0);
    // The file's size times the scale: 180.5 x 0.5 = 90.25 and 320 x 0.5 = 160.
    EXPECT_EQ(skeleton->getContentSize(), Size(90.25f, 160));
    EXPECT_EQ(skeleton->getPictureName(), "chef.json");
}

TEST_F(SkeletonTest, CompleteAndEndComeOnTheFrameTheAnimationReachesItsEnd) {
    struct Case {
        const char* name;
        bool loop;
        float timeScale;
        int frames;
        std::vector<std::string> heard;
    };
    // The frame is length x 60 / time scale: idle gives 1.25 x 60 = 75, and walk at half speed
    // gives 0.5 x 60 / 0.5 = 60. A looping animation reports complete on each round but never end.
    // The empty pose finishes on its first frame, and when looped it completes once a frame
    // instead of without limit. The runs go on past the expected end to show that nothing is told
    // twice.
    const Case cases[] = {
        {"walk", false, 1, 40, {"30: complete 0 walk", "30: end 0 walk"}},
        {"walk", true, 1, 95, {"30: complete 0 walk", "60: complete 0 walk", "90: complete 0 walk"}},
        {"idle", false, 1, 100, {"75: complete 0 idle", "75: end 0 idle"}},
        {"walk", true, 2, 31, {"15: complete 0 walk", "30: complete 0 walk"}},
        {"walk", false, 0.5f, 61, {"60: complete 0 walk", "60: end 0 walk"}},
        {"pose", false, 1, 3, {"1: complete 0 pose", "1: end 0 pose"}},
        {"pose", true, 1, 3, {"1: complete 0 pose", "2: complete 0 pose", "3: complete 0 pose"}},
    };
    for (const Case& c : cases) {
        Skeleton* skeleton = make();
        skeleton->setTimeScale(c.timeScale);
        heard.clear();
        frame = 0;
        skeleton->setAnimation(0, c.name, c.loop);
        frames(c.frames);
        EXPECT_EQ(heard, c.heard) << c.name << (c.loop ? " looping" : "") << " x" << c.timeScale;
        // A finished animation stays on its track, showing its last pose.
        EXPECT_EQ(skeleton->getCurrentAnimationName(0), c.name);
        // A looping skeleton left in the scene would go on writing to heard during the next case.
        skeleton->removeFromParent();
    }
}

TEST_F(SkeletonTest, ReplacingQueueingAndClearingEndTheAnimationsInTurn) {
    Skeleton* skeleton = make();
    skeleton->setAnimation(0, "walk", true);
    frames(10);
    skeleton->setAnimation(0, "idle", false);  // walk ends at once
    // Replacing an animation before it is through gives an end without a complete.
    EXPECT_EQ(heard, (std::vector<std::string>{"10: end 0 walk"}));

    // Queued 0.25 s after idle's end: idle ends at frame 85, walk starts at 100 and ends at 130.
    heard.clear();
    Skeleton::TrackEntry queued = skeleton->addAnimation(0, "walk", false, 0.25f);
    EXPECT_EQ(queued.animation, "walk");
    EXPECT_FLOAT_EQ(queued.delay, 0.25f);
    frames(89);
    // This is frame 99. Idle ended at 85 but stays the current animation through the delay, until
    // walk takes its place at frame 100.
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "idle");
    frames(1);
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "walk");
    frames(40);
    // Idle's end is told when it finishes at 85 and not a second time when walk replaces it at
    // 100.
    EXPECT_EQ(heard, (std::vector<std::string>{"85: complete 0 idle", "85: end 0 idle",
                                               "130: complete 0 walk", "130: end 0 walk"}));

    // After a looping one the queued animation takes over at its next loop end.
    heard.clear();
    frame = 0;
    // The earlier walk has already finished and told its end, so replacing it now adds no line to
    // heard.
    skeleton->setAnimation(0, "walk", true);
    frames(40);
    // Queued at frame 40, in the middle of walk's second round. That round finishes at 60 with a
    // complete and an end, idle runs 75 frames to 135, and the looping walk completes at 165 and
    // 195.
    skeleton->addAnimation(0, "idle", false);
    skeleton->addAnimation(0, "walk", true);
    frames(160);
    EXPECT_EQ(heard, (std::vector<std::string>{"30: complete 0 walk", "60: complete 0 walk", "60: end 0 walk",
                                               "135: complete 0 idle", "135: end 0 idle",
                                               "165: complete 0 walk", "195: complete 0 walk"}));

    // Another track plays on its own; clearing ends what plays on every track.
    heard.clear();
    skeleton->addAnimation(1, "wave", true);  // an empty track starts at once
    EXPECT_EQ(skeleton->getCurrentAnimationName(1), "wave");
    // The ends are told inside this call, in track order and without a frame passing, so both
    // lines carry frame 200.
    skeleton->clearTracks();
    EXPECT_EQ(heard, (std::vector<std::string>{"200: end 0 walk", "200: end 1 wave"}));
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "");
    EXPECT_EQ(skeleton->getCurrentAnimationName(1), "");
    frames(200);
    // The 200 further frames add nothing to the two ends, so clearing leaves nothing playing or
    // queued on the tracks.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SkeletonTest, APausedSkeletonHoldsItsTimeAndAListenerMaySetTheNextAnimation) {
    Skeleton* skeleton = make();
    // Replaces the end listener from make and leaves out the track number; the complete listener
    // from make stays. Setting an animation from inside the callback has to work although the
    // skeleton is still in the middle of its update.
    skeleton->setEndListener([&](int track, const std::string& name) {
        heard.push_back(std::to_string(frame) + ": end " + name);
        if (name == "walk") skeleton->setAnimation(track, "idle", true);
    });
    skeleton->setAnimation(0, "walk", false);
    frames(10);
    skeleton->pause();
    frames(100);
    EXPECT_TRUE(heard.empty());
    skeleton->resume();
    frames(20);
    // Walk played 10 frames before the pause and 20 after it, which makes its 30. The 100 paused
    // frames appear only in the frame number.
    EXPECT_EQ(heard, (std::vector<std::string>{"130: complete 0 walk", "130: end walk"}));
    EXPECT_EQ(skeleton->getCurrentAnimationName(0), "idle");
    EXPECT_EQ(skeleton->getDescriptionText(), "idle");
    // The new one starts counting on the next frame.
    frames(75);
    // Idle was set at frame 130 and needs 75 frames, so it completes at 205. Had it been advanced
    // on the frame that started it, this would be 204.
    EXPECT_EQ(heard.back(), "205: complete 0 idle");
}

// A listener told mid-frame may start another track, before or after its own: each track is still
// advanced once that frame, and the one it starts counts from the next frame.
TEST_F(SkeletonTest, AListenerMayStartAnotherTrackMidFrame) {
    struct Case {
        const char* what;
        int track;  // where walk plays
        bool loop;
        const char* on;  // the line heard on which the listener starts another track
        int otherTrack;
        const char* other;
        std::vector<std::string> heard;
    };
    // In the first case idle starts on track 0 at frame 30 and completes at 30 + 75 = 105, while
    // walk on track 1 keeps its rhythm of 30. In the second, walk starts on track 1 at frame 30
    // and ends at 60. An extra advance on frame 30 would bring either one a frame early.
    const Case cases[] = {
        {"starting a track before its own",
         1,
         true,
         "30: complete 1 walk",
         0,
         "idle",
         {"30: complete 1 walk", "60: complete 1 walk", "90: complete 1 walk", "105: complete 0 idle",
          "105: end 0 idle", "120: complete 1 walk"}},
        {"starting a track after its own",
         0,
         false,
         "30: end 0 walk",
         1,
         "walk",
         {"30: complete 0 walk", "30: end 0 walk", "60: complete 1 walk", "60: end 1 walk"}},
    };
    for (const Case& c : cases) {
        Skeleton* skeleton = make();
        heard.clear();
        frame = 0;
        auto listen = [&, skeleton](const char* kind) {
            // The inner lambda outlives the call that makes it, so kind and skeleton are captured
            // by value; a reference to kind would dangle once listen returns.
            return [&, skeleton, kind](int track, const std::string& name) {
                heard.push_back(std::to_string(frame) + ": " + kind + " " + std::to_string(track) + " " +
                                name);
                // The line includes the frame number, so it matches once in a run and the other
                // track is started a single time.
                if (heard.back() == c.on) skeleton->setAnimation(c.otherTrack, c.other, false);
            };
        };
        skeleton->setCompleteListener(listen("complete"));
        skeleton->setEndListener(listen("end"));
        skeleton->setAnimation(c.track, "walk", c.loop);
        frames(120);
        EXPECT_EQ(heard, c.heard) << c.what;
        scene->removeAllChildren();
    }
}

TEST_F(SkeletonTest, WithoutAReadableFileEveryAnimationLastsOneSecond) {
    // The files fail in different ways: broken.json stops in the middle of the text, list.json is
    // valid JSON but not an object, and odd.json has a number where the animations belong. The
    // fourth name, absent.json, is never written.
    write("broken.json", "{\"animations\": {\"walk\": ");
    write("list.json", "[1, 2, 3]");
    write("odd.json", "{\"animations\": 5, \"skeleton\": {\"width\": 10, \"height\": 10}}");
    for (const char* file : {"absent.json", "broken.json", "list.json", "odd.json"}) {
        Log::clear();
        Skeleton* skeleton = make(file, 2);
        // Log::clear comes just before the skeleton is made, so this counts the lines of one load:
        // the problem is reported once, with the file's name.
        EXPECT_EQ(linesMentioning(file), 1) << file;
        // The size that odd.json states is not used either: at scale 2 it would give 20 x 20.
        EXPECT_EQ(skeleton->getContentSize(), Size(200, 300)) << file;
        EXPECT_TRUE(skeleton->findAnimation("anything at all")) << file;
        EXPECT_DOUBLE_EQ(skeleton->setAnimation(0, "customer_happy", false).duration, 1) << file;
        EXPECT_DOUBLE_EQ(skeleton->getAnimationDuration("customer_happy"), 1) << file;
        heard.clear();
        frame = 0;
        // One frame more than the 60 of a second, so a repeated complete or end would show up.
        frames(61);
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"60: complete 0 customer_happy", "60: end 0 customer_happy"}))
            << file;
        skeleton->removeFromParent();
    }
}

TEST_F(SkeletonTest, UnsafeRequestsAreRefusedWithALogLineAndChangeNothing) {
    Skeleton* skeleton = make();
    skeleton->setAnimation(0, "walk", true);
    struct Case {
        const char* what;
        int track;
        const char* name;
    };
    // Each case makes both calls, so two log lines are expected. A refused call is known by the
    // empty animation name in the entry it returns.
    for (Case c :
         {Case{"unknown name", 0, "run"}, Case{"empty name", 0, ""}, Case{"negative track", -1, "idle"}}) {
        Log::clear();
        EXPECT_TRUE(skeleton->setAnimation(c.track, c.name, false).animation.empty()) << c.what;
        EXPECT_TRUE(skeleton->addAnimation(c.track, c.name, false).animation.empty()) << c.what;
        EXPECT_EQ(linesMentioning("chef.json"), 2) << c.what;
        EXPECT_EQ(skeleton->getCurrentAnimationName(0), "walk") << c.what;
    }
    // A refused setAnimation must not end the animation it would have replaced, so walk's end has
    // not been told.
    EXPECT_TRUE(heard.empty());

    // A refused time scale leaves the value in force, here the initial 1, rather than being
    // clamped to a limit.
    for (float scale : {-1.0f, NAN, INFINITY}) {
        skeleton->setTimeScale(scale);
        EXPECT_EQ(skeleton->getTimeScale(), 1) << scale;
    }
    // A delay that is negative or not a number counts as none.
    EXPECT_EQ(skeleton->addAnimation(0, "idle", false, -3).delay, 0);
    // NAN needs handling of its own, because every ordering comparison with it is false and a test
    // for a negative delay would let it through.
    EXPECT_EQ(skeleton->addAnimation(0, "idle", false, NAN).delay, 0);

    for (float scale : {0.0f, -2.0f, NAN}) {
        Log::clear();
        Skeleton* odd = make("chef.json", scale);
        // A scale that is zero, negative or not a number counts as 1, so the box has the size
        // given in the file.
        EXPECT_EQ(odd->getContentSize(), Size(180.5f, 320)) << scale;
        EXPECT_EQ(linesMentioning("scale"), 1) << scale;
    }

    // Skins and mixes are only recorded.
    skeleton->setSkin("chef_red");
    skeleton->setMix("walk", "idle", 0.2f);
    EXPECT_EQ(skeleton->getSkin(), "chef_red");
    EXPECT_FLOAT_EQ(skeleton->getMix("walk", "idle"), 0.2f);
    // A mix belongs to an ordered pair: setting walk to idle leaves idle to walk at 0.
    EXPECT_EQ(skeleton->getMix("idle", "walk"), 0);
}

TEST_F(SkeletonTest, AFileNestedBeyondAnyStackIsReadWithoutOverflow) {
    // Reading this with one nested call per level would use up the stack, so neither the parsing
    // nor the search for the latest time may recurse with the depth.
    constexpr int kDepth = 200000;
    std::string deep = "{\"animations\": {\"deep\": ";
    for (int i = 0; i < kDepth; ++i)
        deep += "[";
    deep += "{\"time\": 4.5}";
    for (int i = 0; i < kDepth; ++i)
        deep += "]";
    deep += "}}";
    write("deep.json", deep);
    Skeleton* skeleton = make("deep.json");
    // The 4.5 sits at the innermost level, so finding it shows that the search went all the way
    // down and did not stop at some depth.
    EXPECT_DOUBLE_EQ(skeleton->setAnimation(0, "deep", false).duration, 4.5);
    // An unreadable file would accept any name, so refusing walk confirms that the deep file was
    // really read.
    EXPECT_FALSE(skeleton->findAnimation("walk"));
}

TEST_F(SkeletonTest, ALoopFarShorterThanAFrameIsHeardABoundedNumberOfTimes) {
    // A frame of 1/60 s holds over sixteen million rounds of 1e-9 s, too many to report one by
    // one.
    write("tiny.json", R"({"animations": {"flicker": {"slots": {"a": {"color": [{"time": 1e-9}]}}}}})");
    Skeleton* skeleton = make("tiny.json");
    int completes = 0;
    skeleton->setCompleteListener([&](int, const std::string&) { ++completes; });
    skeleton->setAnimation(0, "flicker", true);
    frames(3);
    // More than one call a frame on average shows that several rounds within a frame are reported,
    // while the limit of 256 a frame keeps the work bounded.
    EXPECT_GT(completes, 3);
    EXPECT_LE(completes, 3 * 256);
}

TEST_F(SkeletonTest, ItDrawsAsAFigureOfItsSizeNamedByTheAnimationOfTrackZero) {
    Skeleton* skeleton = make();
    skeleton->setName("CH1");
    skeleton->setPosition(Vec2(500, 300));  // the box spans x 500 to 680.5, y 300 to 620
    skeleton->setAnimation(0, "idle", true);
    // The second track is there to show that the text follows track 0: the dump must say idle
    // although wave was set later.
    skeleton->setAnimation(1, "wave", true);
    std::string dump = game().dump("scene");
    // The text is matched as it is written, so this relies on the dump putting name right after
    // class, without spaces.
    EXPECT_NE(dump.find(R"("class":"Skeleton","name":"CH1")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("picture":"chef.json","text":"idle")"), std::string::npos) << dump;

    auto shoot = [&](const char* name) {
        std::string shot = data.file(name);
        // EXPECT is used because the fatal ASSERT macros need a function that returns void. A
        // failed load comes back as null, which the callers check, and they also free the surface.
        EXPECT_TRUE(game().screenshot(shot));
        return IMG_Load(shot.c_str());
    };
    // Returns the sum of the three channels, so 0 means black, the background here. The row is
    // flipped because y points up while image rows run down.
    auto lit = [&](SDL_Surface* image, int x, int y) {
        const uint8_t* p = static_cast<uint8_t*>(image->pixels) + (image->h - 1 - y) * image->pitch +
                           x * image->format->BytesPerPixel;
        Uint32 value = 0;
        SDL_memcpy(&value, p, image->format->BytesPerPixel);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(value, image->format, &r, &g, &b);
        return r + g + b;
    };
    SDL_Surface* idle = shoot("idle.png");
    ASSERT_NE(idle, nullptr);
    EXPECT_GT(lit(idle, 590, 400), 0) << "the body";
    EXPECT_GT(lit(idle, 590, 570), 0) << "the head";
    // This point is inside the box, yet it must stay dark: the figure does not fill the whole box.
    // The next two points lie outside it, 5 to the left and 5 above the top at 620.
    EXPECT_EQ(lit(idle, 501, 590), 0) << "beside the head";
    EXPECT_EQ(lit(idle, 495, 400), 0);
    EXPECT_EQ(lit(idle, 590, 625), 0);

    // The name above the figure's head follows the animation of track 0.
    skeleton->setAnimation(0, "walk", true);
    SDL_Surface* walk = shoot("walk.png");
    ASSERT_NE(walk, nullptr);
    int changed = 0;
    // The top 24 rows of the box hold the name. Comparing the two shots pixel by pixel there shows
    // that the text changed, without depending on the font's exact shapes.
    for (int y = 596; y < 620; ++y)
        for (int x = 500; x < 680; ++x)
            changed += lit(idle, x, y) != lit(walk, x, y);
    EXPECT_GT(changed, 20);
    SDL_FreeSurface(idle);
    SDL_FreeSurface(walk);
}

}  // namespace
