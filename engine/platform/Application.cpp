/*
 * Keeps a pointer to the application object made last and passes its frame interval and link
 * requests on to the Director.
 */
#include "engine/platform/Application.h"

#include "engine/director/Director.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application() {
    instance = this;
}

Application::~Application() {
    // Destroying an older object must not clear the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
    return instance;
}

void Application::setAnimationInterval(float interval) {
    Director::getInstance()->setAnimationInterval(interval);
}

bool Application::openURL(const std::string& url) {
    UrlOpener* opener = Director::getInstance()->getUrlOpener();
    return opener && opener->openUrl(url);
}

}  // namespace engine
