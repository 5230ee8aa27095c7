#pragma once
// The application object the engine drives: it prepares the display, writes the saved defaults on
// a first run, fills the in-memory tables, loads the wallet and starts the title screen.

#include "engine/platform/Application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
