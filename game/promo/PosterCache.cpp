/*
 * Keeps the state of the poster slots in saved settings under numbered keys, with the pictures as
 * files in the writable folder. The turn key names the slot to fetch next, and the last key names
 * the one closed most recently. A slot's flag says whether its file may be used, so clearing the
 * flags is enough to force new downloads.
 */
#include "game/promo/PosterCache.h"

#include <cstdio>

#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/promo/WebFetch.h"

namespace {

constexpr const char* kTurnKey = "getPosterTurnIndex";
constexpr const char* kLastKey = "lastPosterWas";

// The pattern must hold exactly one %d. The longest one used here stays well below 64 characters
// with any int.
std::string slotKey(const char* pattern, int slot) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, slot);
    return key;
}

bool isString(const rapidjson::Value& object, const char* member) {
    auto it = object.FindMember(member);
    return it != object.MemberEnd() && it->value.IsString();
}

}  // namespace

int PosterCache::currentSlot() {
    return SavedProgress(kTurnKey);
}

std::optional<PosterCache::Entry> PosterCache::readBanner(const std::string& json, int slot, bool landscape) {
    if (slot < 1 || slot > kSlots) return std::nullopt;
    rapidjson::Document doc;
    if (!engine::ParseJson(doc, json) || !doc.IsObject()) return std::nullopt;
    const std::string key = slotKey("banner%d", slot);
    auto list = doc.FindMember(key.c_str());
    if (list == doc.MemberEnd() || !list->value.IsArray() || list->value.Empty()) return std::nullopt;
    Entry entry;
    for (const rapidjson::Value& poster : list->value.GetArray()) {
        // One malformed poster rejects the slot's whole list, even when the last poster is sound.
        if (!poster.IsObject() || !isString(poster, "bannerlandscape") ||
            !isString(poster, "bannerportrait") || !isString(poster, "ituneslink"))
            return std::nullopt;
        // The last poster of the slot's list is the one shown.
        entry.pictureUrl = poster[landscape ? "bannerlandscape" : "bannerportrait"].GetString();
        entry.storeLink = poster["ituneslink"].GetString();
    }
    return entry;
}

std::string PosterCache::savedLink(int slot) {
    return Settings().getStringForKey(slotKey("webPosterGameLink%d", slot));
}

void PosterCache::saveLink(int slot, const std::string& link) {
    Settings().setStringForKey(slotKey("webPosterGameLink%d", slot), link);
}

bool PosterCache::isCached(int slot) {
    return Settings().getBoolForKey(slotKey("isWebPosterLoadedInCache%d", slot));
}

void PosterCache::forgetAll() {
    // Links and picture files stay; with the flags cleared, a later fetch downloads again even if
    // the link is unchanged.
    for (int slot = 1; slot <= kSlots; ++slot)
        Settings().setBoolForKey(slotKey("isWebPosterLoadedInCache%d", slot), false);
}

std::string PosterCache::pictureFile(int slot) {
    return slotKey("webPoster%d.png", slot);
}

void PosterCache::loadPicture(int slot, long maxSide, engine::Ref* owner,
                              std::function<void(engine::Texture*)> handler) {
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    const std::string path = files->getWritablePath() + pictureFile(slot);
    // A missing file becomes empty bytes, so the failure reaches the handler by the same route as
    // a bad picture.
    std::vector<char> bytes = files->getDataFromFile(path).value_or(std::vector<char>());
    WebFetch::decodePicture(path, std::move(bytes), maxSide, owner, std::move(handler));
}

void PosterCache::advanceTurn() {
    engine::SavedSettings& settings = Settings();
    // The flag and the last slot are stored before the turn changes, since all three calls read
    // the current turn. Closing slot 5 flags 5, stores 5 as last, moves the turn to 6 and then
    // wraps it to 1.
    settings.setBoolForKey(slotKey("isWebPosterLoadedInCache%d", currentSlot()), true);
    settings.setIntegerForKey(kLastKey, currentSlot());
    settings.setIntegerForKey(kTurnKey, currentSlot() + 1);
    if (currentSlot() > kSlots) settings.setIntegerForKey(kTurnKey, 1);
}

int PosterCache::lastClosedSlot() {
    const int slot = SavedProgress(kLastKey);
    // The flag is checked again because forgetAll may have cleared it since the close.
    return isCached(slot) ? slot : -1;
}
