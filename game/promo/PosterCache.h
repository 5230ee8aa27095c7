#pragma once
// The web poster's five slots: the banner document's poster for a slot, the turn that picks the slot,
// and the saved link, flag and picture file that let a poster seen before come from the writable
// folder instead of the web.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Ref;
class Texture;
}  // namespace engine

class PosterCache {
public:
    static constexpr int kSlots = 5;

    struct Entry {
        std::string pictureUrl;
        std::string storeLink;
    };

    PosterCache() = delete;

    // The saved "getPosterTurnIndex".
    static int currentSlot();
    // The slot's poster in a banner document (its last one): nothing when the text is no such
    // document, the slot is not 1..5 or the slot's list is empty.
    static std::optional<Entry> readBanner(const std::string& json, int slot, bool landscape);

    static std::string savedLink(int slot);
    static void saveLink(int slot, const std::string& link);
    static bool isCached(int slot);
    // After a cached picture would not load: no slot is trusted any more.
    static void forgetAll();

    // "webPoster%d.png" of the slot, and its picture, decoded off the frame thread and handed to
    // `handler` in a later frame (`owner` held until then); null when missing, no picture, or more
    // than `maxSide` a side.
    static std::string pictureFile(int slot);
    static void loadPicture(int slot, long maxSide, engine::Ref* owner,
                            std::function<void(engine::Texture*)> handler);

    // A closed poster: its slot's picture is kept, and the turn moves on, 5 wrapping to 1.
    static void advanceTurn();
    // The slot closed last when its picture is kept, else -1.
    static int lastClosedSlot();
};
