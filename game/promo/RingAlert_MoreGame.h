#pragma once
// The list of the maker's other games: CallCount slots with icon and name in a scrolling list, each
// opening its store link. Opened with every icon already in webTexture it shows at once; otherwise it
// is the title screen's hidden loader that fetches the document and then the icons, one at a time.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/promo/PromoModes.h"
#include "game/promo/PromoPopup.h"

namespace engine {
class Button;
class Event;
class EventListenerTouchAllAtOnce;
class HttpResponse;
class Node;
class Ref;
class Scene;
class ScrollView;
class Sprite;
class Texture;
class Touch;
}  // namespace engine

class RingAlert_MoreGame : public PromoPopup {
public:
    static constexpr int kMaxSlots = 100;

    static RingAlert_MoreGame* create();
    // A scene holding a new popup; nothing opens the popup this way.
    static engine::Scene* createscene();

    bool init() override;
    const char* getClassName() const override { return "RingAlert_MoreGame"; }

    void onwebMoreApp(engine::Ref* sender);
    void onwebClose(engine::Ref* sender);
    void onwebCloseDelay();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Members of the popup template that nothing calls.
    void addMenuItem() {}

private:
    enum class Build { AtOnce, Reader };

    void buildList(Build build);
    void addNameLabels();
    void startPopIn();
    void startConnecting();
    void onListResponse(engine::HttpResponse* response);
    void writeFileFromRequest(engine::HttpResponse* response, std::string fileName);
    void loadDataWithRapidJson(engine::HttpResponse* response);
    void getProfilePictureFromServer(const char* url);
    void onIconResponse(engine::HttpResponse* response);
    void onIconDecoded(engine::Texture* texture);
    bool stillListing();
    void endPopup();
    int slotCount() const;

    std::string jsonPath;
    engine::Node* effectParent = nullptr;
    engine::Layer* connectingLayer = nullptr;
    engine::Sprite* listBackground = nullptr;
    engine::Sprite* iconSprites[kMaxSlots] = {};
    engine::ScrollView* listScroll = nullptr;
    engine::Button* entryButtons[kMaxSlots] = {};
    engine::Button* closeButton = nullptr;
    engine::Button* frameButton = nullptr;
    int iconCount = 0;
    // Entries the last document gave: slots past it are never labelled, fetched or linked.
    int entryCount = 0;
};
