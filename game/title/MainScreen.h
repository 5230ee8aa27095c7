#pragma once
// The title screen: the kitchen splash with the walking chef, the logo, Play and the small menu, the
// intro that brings them in, and the badge of the maker's promoted game. Play leads to the level map.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/EventListener.h"
#include "engine/platform/HttpRequest.h"
#include "engine/scene/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Menu;
class MenuItemImage;
class Scene;
class Skeleton;
class Sprite;
class Texture;
}  // namespace engine

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();

    MainScreen();
    ~MainScreen() override;
    bool init() override;
    const char* getClassName() const override { return "MainScreen"; }

    void addMenuItem();
    // Hides a more-games list at build so that it fetches the list and its icons while the title is up.
    void ForMoreAlert();
    void checkSchedule(float dt);
    void TouchStatus(bool on);

    void onSound(engine::Ref* sender);
    void onMoreGame(engine::Ref* sender);
    void onRateUs(engine::Ref* sender);
    void onSocial(engine::Ref* sender);
    void Next_Wait(float dt);

    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // --- the intro
    void Generatebird();
    void DelayTask(int step);
    void DelaySound(int voice);

    // --- the promoted-game badge
    // Alive while this title exists: web answers that come later must not touch it.
    using Requester = std::weak_ptr<MainScreen*>;
    void requestNewGameIconWeb();
    // The list chain runs on after its title is gone (it only writes and reads the file and asks for
    // the icon); the icon handler then finds its requester expired.
    static void writeFileFromRequest(engine::HttpResponse* response, const std::string& fileName,
                                     const Requester& requester);
    static void loadDataWithRapidJson(engine::HttpResponse* response, const Requester& requester);
    static void getProfilePictureFromServer(const char* url, const Requester& requester);

private:
    void startBuildActions();
    void popItem(engine::Node* item);
    bool hasTitlePopup() const;
    static void onNewGameListCompleted(engine::HttpClient* client, engine::HttpResponse* response,
                                       const Requester& requester);
    static void onNewGameIconCompleted(engine::HttpResponse* response, const Requester& requester);
    static void onNewGameIconDecoded(engine::Texture* texture, const std::string& key,
                                     const Requester& requester);
    void applyNewGameIcon(engine::Texture* texture);
    void tapNewGameBadge(const engine::Vec2& point);

    engine::Size visibleSize;
    float sx = 0;
    float sy = 0;
    float S = 0;
    bool isVoicePlaying = true;

    engine::Sprite* splashBg = nullptr;
    engine::Sprite* tableTop = nullptr;
    engine::Sprite* tablePieces[6] = {};  // [1..5]
    engine::Sprite* stoveAnimated = nullptr;
    engine::Sprite* stoveStatic = nullptr;
    engine::Skeleton* chefBack = nullptr;
    engine::Skeleton* chefFront = nullptr;
    engine::Sprite* titleLogo = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* playIcon = nullptr;

    engine::Menu* titleMenu = nullptr;
    engine::MenuItemImage* soundItem = nullptr;
    engine::MenuItemImage* moreGamesItem = nullptr;
    engine::MenuItemImage* rateItem = nullptr;
    engine::MenuItemImage* socialItem = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;

    engine::Vec2 newGamePosition;
    engine::Sprite* newGameFrame = nullptr;
    engine::Sprite* newGameIcon = nullptr;
    engine::RefPtr<engine::HttpRequest> webRequest;
    std::string moreGamesFilePath;

    std::shared_ptr<MainScreen*> aliveToken = std::make_shared<MainScreen*>(this);
};
