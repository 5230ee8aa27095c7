#pragma once
// The game loop: the one singleton. The host steps it with a frame time; it owns the scene stack,
// the scheduler, the action manager, the event dispatcher and the platform services.
// The order of one frame is written down in Director.cpp.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class Audio;
class Clock;
class EventDispatcher;
class FileUtils;
class FontCache;
class GLView;
class HttpClient;
class MessageBox;
class PictureDecoder;
class Random;
class Renderer;
class SavedSettings;
class Scene;
class Scheduler;
class TextureCache;
class UrlOpener;

class Director {
public:
    enum class Projection { _2D, _3D };

    static Director* getInstance();

    // --- scenes
    void runWithScene(Scene* scene);
    // Takes effect at the end of the current frame's updates; a transition scene wraps the new one.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return runningScene_; }
    bool isInTransition() const;
    // Called by a transition when its time is up.
    void finishTransition(class TransitionScene* transition);

    // --- the loop
    // One frame: see Director.cpp for the order.
    void step(float dt);
    void drawScene(Renderer& renderer);
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Ends the loop cleanly; safe from any thread, acted on at the next frame.
    void end();
    bool isEndRequested() const { return endRequested_.load(); }
    bool hasEnded() const { return ended_; }
    void setAnimationInterval(float interval) { animationInterval_ = interval; }
    float getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    void setProjection(Projection p) { projection_ = p; }
    unsigned getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }

    // --- view
    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return getVisibleSize(); }

    // --- parts and services (installed by the host)
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }
    PictureDecoder* getPictureDecoder() const { return pictureDecoder_.get(); }
    FontCache* getFontCache() const { return fontCache_.get(); }
    SavedSettings* getSavedSettings() const { return settings_.get(); }
    FileUtils* getFileUtils() const { return files_.get(); }
    HttpClient* getHttpClient() const { return http_.get(); }
    Audio* getAudio() const { return audio_.get(); }
    MessageBox* getMessageBox() const { return messageBox_.get(); }
    UrlOpener* getUrlOpener() const { return urlOpener_.get(); }
    Clock* getClock() const { return clock_.get(); }
    Random* getRandom() const { return random_.get(); }

    void setSavedSettings(std::unique_ptr<SavedSettings> s);
    void setFileUtils(std::unique_ptr<FileUtils> f);
    void setHttpClient(std::unique_ptr<HttpClient> h);
    void setAudio(std::unique_ptr<Audio> a);
    void setMessageBox(std::unique_ptr<MessageBox> m);
    void setUrlOpener(std::unique_ptr<UrlOpener> u);
    void setClock(std::unique_ptr<Clock> c);
    void setRandom(std::unique_ptr<Random> r);

    // Tears down the scene stack and everything scheduled, keeping the services; the host's restart.
    void reset();
    // Destroys the services too (process end).
    void shutdown();

    ~Director();

private:
    Director();
    void setNextScene();

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    std::vector<Scene*> sceneStack_;
    bool sendCleanupToScene_ = false;
    bool paused_ = false;
    bool animating_ = true;
    std::atomic<bool> endRequested_{false};
    bool ended_ = false;
    bool sceneLeft_ = false;
    bool displayStats_ = false;
    Projection projection_ = Projection::_2D;
    float animationInterval_ = 1.0f / 60;
    unsigned frames_ = 0;
    static constexpr unsigned kQuietMomentFrames = 300;
    double totalTime_ = 0;
    GLView* view_ = nullptr;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<PictureDecoder> pictureDecoder_;
    std::unique_ptr<FontCache> fontCache_;
    std::unique_ptr<SavedSettings> settings_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<MessageBox> messageBox_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
};

}  // namespace engine
