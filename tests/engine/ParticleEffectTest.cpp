/*
 * Checks the particle effect node: what it reads from its plist text, how long it lives in a
 * scene, and which texture it shows. The two parser tests hand text straight to static functions,
 * while the others write plists into a temporary asset folder, create effects by file name and
 * step the Director frame by frame. Time passes by counted frames of 1/60 s, so results don't
 * depend on the machine's speed. The Director and the Log are shared by the whole process, so the
 * fixture sets them up before a test and puts them back after it.
 */
#include "engine/scene/ParticleEffect.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// Puts the given text between two fixed entries, angle and maxParticles, inside a plist
// dictionary. The caller supplies key and value together, so an entry can be incomplete on
// purpose: a lone duration key is then followed by the maxParticles key and its 40, which a parser
// must not take for the duration.
std::string plist(const std::string& durationEntry) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>angle</key>\n\t<real>90</real>\n" +
           durationEntry + "\t<key>maxParticles</key>\n\t<real>40</real>\n</dict>\n</plist>\n";
}

// Gives a test a running scene and an empty asset folder, so an effect file exists just when the
// test has written it.
class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto files = std::make_unique<FileUtils>();
        // The temporary folder is the sole search path, which is what makes "absent.plist" a
        // missing file in the tests below.
        files->setSearchPaths({assets.path()});
        Director::getInstance()->setFileUtils(std::move(files));
        Log::setEchoToStderr(false);
        // Lines left by earlier tests are dropped, because a test here counts the lines in the
        // log.
        Log::clear();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The Director is reset while the file utilities are still in place, and they are taken
        // away afterwards.
        Director::getInstance()->reset();
        Director::getInstance()->setFileUtils(nullptr);
        Log::setEchoToStderr(true);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before an effect reads it.
        std::ofstream(assets.file(name), std::ios::binary) << text;
    }
    // Steps the Director by the nearest whole number of frames: 0.45 s gives 27 and 0.1 s gives 6.
    // The added 0.5 rounds, so a product that lands a hair under a whole number doesn't lose a
    // frame.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            Director::getInstance()->step(1.0f / 60);
    }

    TempDir assets;
    // Set in SetUp and handed to the Director there; the fixture keeps a plain pointer and doesn't
    // release it.
    Scene* scene = nullptr;
};

}  // namespace

TEST(ParticleEffectDuration, ReadsTheDurationKeyTolerantly) {
    struct Case {
        const char* entry;
        bool found;
        float duration;
    };
    // Spaces around the number and an integer element are accepted, and both spellings of minus
    // one come out as kDurationForever. Text that is no number, a string element, a key with no
    // value and another key of similar meaning count as not found.
    const Case cases[] = {
        {"<key>duration</key><real>2.5</real>", true, 2.5f},
        {"\t<key>duration</key>\n\t<real> 0.75 </real>\n", true, 0.75f},
        {"<key>duration</key><integer>3</integer>", true, 3},
        {"<key>duration</key><real>-1</real>", true, ParticleEffect::kDurationForever},
        {"<key>duration</key><real>-1.000000</real>", true, ParticleEffect::kDurationForever},
        {"<key>duration</key><real>soon</real>", false, 0},
        {"<key>duration</key><string>2</string>", false, 0},
        {"<key>duration</key>", false, 0},
        {"<key>particleLifespan</key><real>2</real>", false, 0},
    };
    for (const Case& c : cases) {
        float duration = 0;
        EXPECT_EQ(ParticleEffect::parseDuration(plist(c.entry), &duration), c.found) << c.entry;
        // After a refusal the output value is left unchecked, so callers have to go by the
        // returned flag.
        if (c.found) {
            EXPECT_FLOAT_EQ(duration, c.duration) << c.entry;
        }
    }
}

// Covers a finite duration, a missing file and an endless effect. The 0.5 s effect should end near
// frame 30, so it is looked at after 27 frames and again after 33. The missing file still gives an
// effect, with a lifetime of about one second.
TEST_F(ParticleEffectTest, RemovesItselfFromItsParentAfterItsDuration) {
    write("CoinMoveParticle.plist", plist("\t<key>duration</key>\n\t<real>0.5</real>\n"));
    write("BRT1TGrillFire.plist", plist("\t<key>duration</key>\n\t<real>-1</real>\n"));
    struct Case {
        const char* file;
        double alive, gone;  // seconds it is still there, seconds by which it is gone (0: never)
    };
    for (const Case& c : {Case{"CoinMoveParticle.plist", 0.45, 0.55}, Case{"absent.plist", 0.95, 1.05},
                          Case{"BRT1TGrillFire.plist", 5, 0}}) {
        ParticleEffect* effect = ParticleEffect::create(c.file);
        // Creation has to succeed for the missing file too, since the code below uses the pointer
        // at once.
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getPictureName(), c.file);
        EXPECT_STREQ(effect->getClassName(), "ParticleEffect");
        // Keeps the effect alive after it has left its parent; otherwise reading getParent() and
        // isActive() afterwards could touch a destroyed object.
        RefPtr<ParticleEffect> watch = effect;
        scene->addChild(effect, 50);
        run(c.alive);
        EXPECT_EQ(effect->getParent(), scene) << c.file;
        EXPECT_TRUE(effect->isActive()) << c.file;
        if (c.gone > 0) {
            // Runs just the time that is left, for example 0.55 - 0.45 = 0.1 s, or six more
            // frames.
            run(c.gone - c.alive);
            EXPECT_EQ(effect->getParent(), nullptr) << c.file;
            EXPECT_FALSE(effect->isActive()) << c.file;
        } else {
            // The endless effect doesn't leave by itself, so it is taken out by hand.
            effect->removeFromParent();
        }
    }
    // The two plists that exist must add nothing to the log; the missing one adds a single line
    // that names it.
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines().front().find("absent.plist"), std::string::npos);
}

// Ending and leaving the parent are separate steps: with auto-removal off, the effect turns
// inactive after its one second but remains a child.
TEST_F(ParticleEffectTest, WithoutAutoRemoveItStaysButEnds) {
    ParticleEffect* effect = ParticleEffect::create("absent.plist");
    effect->setAutoRemoveOnFinish(false);
    scene->addChild(effect);
    // This is 66 frames, six past the one-second lifetime of an effect without a file.
    run(1.1);
    EXPECT_EQ(effect->getParent(), scene);
    EXPECT_FALSE(effect->isActive());
}

TEST_F(ParticleEffectTest, DurationCountsOnlyInARunningScene) {
    ParticleEffect* effect = ParticleEffect::create("absent.plist");
    // No parent holds the effect while the first frames run, and none holds it after it removes
    // itself, so this reference has to span both.
    RefPtr<ParticleEffect> held = effect;
    run(2);  // not in the scene yet
    EXPECT_TRUE(effect->isActive());
    scene->addChild(effect);
    // Only frames inside the scene count: 54 here leave it active although 120 went by before it
    // was added, and the next 12 carry it past 60.
    run(0.9);
    EXPECT_TRUE(effect->isActive());
    run(0.2);
    EXPECT_EQ(effect->getParent(), nullptr);
}

// Stopping by hand differs from running out of time: a stopped effect is inactive but doesn't
// remove itself, so that it can be started again.
TEST_F(ParticleEffectTest, AStoppedEffectStaysUntilResetAndAResetRunsItsWholeDurationAgain) {
    ParticleEffect* effect = ParticleEffect::create("absent.plist");
    RefPtr<ParticleEffect> held = effect;
    scene->addChild(effect);
    run(0.5);
    effect->stopSystem();
    EXPECT_FALSE(effect->isActive());
    // In total 1.5 s have now passed in the scene, more than the effect's whole duration, and it
    // must still be there.
    run(1);
    EXPECT_EQ(effect->getParent(), scene) << "a stopped stream waits for its next pour";
    effect->resetSystem();
    EXPECT_TRUE(effect->isActive());
    // If the 30 frames before the stop still counted, the effect would be past its 60 by now (30 +
    // 54 = 84). Its presence shows that the reset sets the elapsed time back to zero.
    run(0.9);
    EXPECT_EQ(effect->getParent(), scene);
    run(0.2);
    EXPECT_EQ(effect->getParent(), nullptr) << "ends one duration after the reset";
}

TEST(ParticleEffectTexture, ReadsAPlainTextureNameOnly) {
    struct Case {
        const char* entry;
        bool found;
        const char* name;
    };
    // Relative names pass, with a folder or a space in them. An empty name, an absolute path, a
    // path through a parent folder and a value that isn't a string are refused, and embedded image
    // data isn't taken for a name.
    for (const Case& c : {
             Case{"<key>textureFileName</key>\n\t<string>coin_particle.png</string>\n", true,
                  "coin_particle.png"},
             Case{"<key>textureFileName</key><string>fx/star one.png</string>", true, "fx/star one.png"},
             Case{"<key>textureFileName</key><string></string>", false, ""},
             Case{"<key>textureFileName</key><string>/etc/passwd</string>", false, ""},
             Case{"<key>textureFileName</key><string>../../secret.png</string>", false, ""},
             Case{"<key>textureFileName</key><real>3</real>", false, ""},
             Case{"<key>textureImageData</key><string>H4sI</string>", false, ""},
         }) {
        // Starts empty in each round, so the comparison below also shows that a refusal leaves the
        // output untouched.
        std::string name;
        EXPECT_EQ(ParticleEffect::parseTextureName(plist(c.entry), &name), c.found) << c.entry;
        EXPECT_EQ(name, c.name) << c.entry;
    }
}

// Separates three outcomes: a picture that exists gives its real texture, a named picture that is
// missing gives a placeholder, and no name at all gives a null texture.
TEST_F(ParticleEffectTest, ItsParticlesShowThePictureItsFileNamesThroughTheTextureCache) {
    // The sides differ, so a swap of width and height would show in the size check.
    SDL_Surface* coin = SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(coin, nullptr, SDL_MapRGBA(coin->format, 250, 200, 0, 255));
    IMG_SavePNG(coin, assets.file("coin_particle.png").c_str());
    // The surface can go once it is saved, as the effect loads its picture from the PNG file.
    SDL_FreeSurface(coin);
    write("Coins.plist", plist("<key>textureFileName</key><string>coin_particle.png</string>"));
    write("Gone.plist", plist("<key>textureFileName</key><string>absent_particle.png</string>"));
    write("Plain.plist", plist("<key>duration</key><real>-1</real>"));

    ParticleEffect* coins = ParticleEffect::create("Coins.plist");
    ASSERT_NE(coins->getTexture(), nullptr);
    EXPECT_EQ(coins->getTexture(), Director::getInstance()->getTextureCache()->addImage("coin_particle.png"))
        << "one texture, shared with the sprites";
    EXPECT_FALSE(coins->getTexture()->isPlaceholder());
    EXPECT_EQ(coins->getTexture()->getContentSize(), Size(12, 10));

    ParticleEffect* gone = ParticleEffect::create("Gone.plist");
    ASSERT_NE(gone->getTexture(), nullptr);
    EXPECT_TRUE(gone->getTexture()->isPlaceholder()) << "the stand-in art of an absent picture";
    EXPECT_EQ(gone->getTexture()->getName(), "absent_particle.png");

    // A plist without a texture key and a missing plist both leave the texture null, so code that
    // uses getTexture() has to allow for null.
    EXPECT_EQ(ParticleEffect::create("Plain.plist")->getTexture(), nullptr);
    EXPECT_EQ(ParticleEffect::create("absent.plist")->getTexture(), nullptr);

    // what the diamond flights do: the picture replaces the file's own
    coins->setTexture("diamond_particle.png");
    // No file of this name was written, so the check is on the name the new texture carries and
    // not on its pixels.
    ASSERT_NE(coins->getTexture(), nullptr);
    EXPECT_EQ(coins->getTexture()->getName(), "diamond_particle.png");
}
