#pragma once
// The title screen's web poster: fetches the banner document, shows the poster of the current slot
// (downloaded, or from the cache in the writable folder), opens its store link on a tap and advances
// the slot when closed. AlertIndex selects what it does; RingIndex is RingClosed once it has ended.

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
class Sprite;
class Texture;
class Touch;
}  // namespace engine

class RingAlert : public PromoPopup {
public:
    static RingAlert* create();
    // A scene holding a new popup; nothing opens the popup this way.
    static engine::Scene* createscene();

    bool init() override;
    const char* getClassName() const override { return "RingAlert"; }

    void onwebClose(engine::Ref* sender);
    void onwebCloseDelay();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Saves the downloaded poster, as shown, for the slot it was fetched for.
    void generatePosterImage();
    // At the start: a save cut short by a kill leaves the slot's temporary file (up to 14 MB) until
    // the slot is saved again; the start removes it.
    static void removeUnfinishedSaves();

    // Members of the popup template that nothing calls.
    void onwebMoreApp(engine::Ref* sender);
    void addMenuItem() {}

private:
    void sendDocumentRequest();
    void onDocumentResponse(engine::HttpResponse* response);
    void writeFileFromRequest(engine::HttpResponse* response, std::string fileName);
    void loadDataWithRapidJson(engine::HttpResponse* response);
    void getProfilePictureFromServer(const char* url);
    void onPictureResponse(engine::HttpResponse* response);
    void onPosterDecoded(engine::Texture* texture);
    bool stillFetching();
    void showCachedPoster(int slot);
    void onCachedPosterLoaded(engine::Texture* texture);
    long savedPosterSide() const;
    void showPoster(engine::Texture* texture, bool downloaded);
    void endPopup();
    void buildPoster();
    engine::Vec2 designPoint(float x, float y) const;

    std::string jsonPath;
    engine::Node* effectParent = nullptr;
    engine::Sprite* posterSprite = nullptr;
    engine::Button* closeButton = nullptr;
    // The slot the picture on show was fetched for: a close during the drop-in advances the turn
    // before the picture is saved, and must not move the picture to the next slot.
    int posterSlot = 0;
};
