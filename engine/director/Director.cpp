#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SavedSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/FontCache.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

// One frame, as the host and Director::step run it:
//   1. host input: the host hands touches and keys to the EventDispatcher before calling step
//      (touch and key dispatch run there, topmost listener first)
//   2. functions queued from other threads, at the head of the scheduler's update, then the
//      schedules, in the order their targets were first scheduled (all skipped while paused: a
//      queued function waits for the resume)
//   3. actions, target by target (skipped while paused)
//   4. web responses, then the downloaded pictures decoded off the frame thread (also while paused)
//   5. the scene change asked for during this frame
//   6. the autorelease pool drains; pictures only a left scene used are let go
//   7. drawing: the host draws the running scene after step returns
// Scene change without a transition: old onExitTransitionDidStart, old onExit, old cleanup, new
// onEnter, new onEnterTransitionDidFinish. With one: new onEnter at the start, old onExit and
// cleanup and new onEnterTransitionDidFinish when it ends.

namespace engine {

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()),
      pictureDecoder_(std::make_unique<PictureDecoder>()),
      fontCache_(std::make_unique<FontCache>()),
      clock_(std::make_unique<Clock>()),
      random_(std::make_unique<Random>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    // A pushed scene keeps the old one alive underneath until it is popped.
    if (!scene || !runningScene_) return runWithScene(scene);
    runningScene_->retain();
    sceneStack_.push_back(runningScene_);
    replaceScene(scene);
}

void Director::popScene() {
    if (sceneStack_.empty()) return;
    Scene* previous = sceneStack_.back();
    sceneStack_.pop_back();
    replaceScene(previous);
    previous->release();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
}

void Director::setNextScene() {
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    if (runningTransition && !runningTransition->isFinished()) {
        // A new scene asked for mid-transition: the transition ends at once.
        runningTransition->finish();
    }
    bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming) != nullptr;
    if (runningScene_) {
        if (!incomingIsTransition) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
            runningScene_->cleanup();
        }
        runningScene_->autorelease();  // its last reference, dropped when the frame ends
        if (!incomingIsTransition) sceneLeft_ = true;
    }
    runningScene_ = incoming;
    runningScene_->onEnter();
    if (!incomingIsTransition) runningScene_->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionScene* transition) {
    if (transition != runningScene_) return;
    Scene* in = transition->getInScene();
    Scene* out = transition->getOutScene();
    if (out) {
        out->onExit();
        out->cleanup();
    }
    transition->onExit();
    transition->cleanup();
    in->retain();
    runningScene_ = in;
    transition->autorelease();
    sceneLeft_ = true;
    in->onEnterTransitionDidFinish();
}

void Director::step(float dt) {
    if (ended_) return;
    if (endRequested_.load()) {
        reset();
        ended_ = true;
        return;
    }
    if (!animating_) return;
    ++frames_;
    totalTime_ += dt;
    actionManager_->setInFrame(true);
    if (!paused_) {
        scheduler_->update(dt, frames_);
        actionManager_->update(dt);
    }
    if (http_) http_->dispatchResponses();
    pictureDecoder_->dispatchDecoded(*textureCache_);
    if (nextScene_) setNextScene();
    actionManager_->setInFrame(false);
    AutoreleasePool::instance().drain();
    // A scene change, and every few seconds, is a quiet moment for the store: writes a lock kept back
    // are tried again and a grown log is checkpointed (never in a busy frame by SQLite itself).
    const bool sceneLeft = sceneLeft_;
    const bool quiet = sceneLeft || frames_ % kQuietMomentFrames == 0;
    if (sceneLeft_) {
        // The left scene's nodes are gone now: let go of the pictures only they used.
        sceneLeft_ = false;
        textureCache_->removeUnusedTextures();
    }
    if (quiet && settings_)
        settings_->quietMoment(sceneLeft ? SavedSettings::kSceneChangeLogPages
                                         : SavedSettings::kIdleLogPages);
}

void Director::drawScene(Renderer& renderer) {
    if (!runningScene_) return;
    Node::drawTree(runningScene_, renderer);
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}
void Director::stopAnimation() {
    animating_ = false;
    // The app goes to the background (and may be killed there): everything waiting goes to disk.
    if (settings_) settings_->flush();
}
void Director::startAnimation() {
    animating_ = true;
}
void Director::end() {
    endRequested_.store(true);
}

void Director::setOpenGLView(GLView* view) {
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size(1024, 768);
}

void Director::setSavedSettings(std::unique_ptr<SavedSettings> s) {
    settings_ = std::move(s);
}
void Director::setFileUtils(std::unique_ptr<FileUtils> f) {
    files_ = std::move(f);
}
void Director::setHttpClient(std::unique_ptr<HttpClient> h) {
    http_ = std::move(h);
}
void Director::setAudio(std::unique_ptr<Audio> a) {
    audio_ = std::move(a);
}
void Director::setMessageBox(std::unique_ptr<MessageBox> m) {
    messageBox_ = std::move(m);
}
void Director::setUrlOpener(std::unique_ptr<UrlOpener> u) {
    urlOpener_ = std::move(u);
}
void Director::setClock(std::unique_ptr<Clock> c) {
    clock_ = std::move(c);
}
void Director::setRandom(std::unique_ptr<Random> r) {
    random_ = std::move(r);
}

void Director::reset() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        runningScene_ = nullptr;
        if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
            if (t->getOutScene() && t->getOutScene()->isRunning()) {
                t->getOutScene()->onExit();
                t->getOutScene()->cleanup();
            }
            if (t->getInScene()->isRunning()) {
                t->getInScene()->onExit();
                t->getInScene()->cleanup();
            }
        }
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    for (Scene* s : sceneStack_)
        s->release();
    sceneStack_.clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    pictureDecoder_->cancelAll();
    AutoreleasePool::instance().drain();
    eventDispatcher_->removeAllEventListeners();
    if (textureCache_) textureCache_->removeUnusedTextures();
    paused_ = false;
    animating_ = true;
    endRequested_.store(false);
    ended_ = false;
    // The frame count keeps running: the scheduler tells timers made this frame by it.
    totalTime_ = 0;
}

void Director::shutdown() {
    reset();
    setOpenGLView(nullptr);
    http_.reset();
    audio_.reset();
    settings_.reset();
    messageBox_.reset();
    urlOpener_.reset();
    files_.reset();
    // Fonts and pictures go now, while their libraries are still up, not at process exit.
    fontCache_ = std::make_unique<FontCache>();
    pictureDecoder_ = std::make_unique<PictureDecoder>();
    textureCache_ = std::make_unique<TextureCache>();
}

}  // namespace engine
