#pragma once
// The application object the hosts drive: the game derives from it and answers the launch,
// background and foreground hooks. One instance per process.

#include <string>

namespace engine {

class Application {
public:
    enum class Platform { Android, Linux };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Called before the drawing surface exists.
    virtual void initGLContextAttrs() {}
    // Called once, when the surface exists.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(float interval);
    virtual Platform getTargetPlatform() const { return Platform::Linux; }
    virtual std::string getVersion() const { return "1.0"; }
    virtual bool openURL(const std::string& url);
    virtual void applicationScreenSizeChanged(int, int) {}
};

}  // namespace engine
