/*
 * Reads the list in two passes: the first checks the entries, the second copies them to the shared
 * lists. Nothing is written before the first pass succeeds, which is what keeps the older lists
 * whole when a document is rejected.
 */
#include "game/promo/MoreGamesDocument.h"

#include <algorithm>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/app/GameState.h"

namespace {

bool isString(const rapidjson::Value& object, const char* member) {
    auto it = object.FindMember(member);
    return it != object.MemberEnd() && it->value.IsString();
}

// The copying pass calls GetString without a test of its own, so the three members must be proved
// strings here.
bool isEntry(const rapidjson::Value& entry) {
    return entry.IsObject() && isString(entry, "icon") && isString(entry, "ituneslink") &&
           isString(entry, "appname");
}

}  // namespace

std::optional<int> MoreGamesDocument::read(const std::string& json) {
    rapidjson::Document doc;
    if (!engine::ParseJson(doc, json) || !doc.IsObject()) return std::nullopt;
    auto list = doc.FindMember("moregame");
    if (list == doc.MemberEnd() || !list->value.IsArray()) return std::nullopt;
    const auto& games = list->value.GetArray();
    // A list of 130 games is cut to 100, and the 30 beyond are not checked either.
    const int count = static_cast<int>(std::min<rapidjson::SizeType>(games.Size(), kMaxEntries));
    for (int i = 0; i < count; ++i)
        if (!isEntry(games[i])) return std::nullopt;

    for (int i = 0; i < count; ++i) {
        webStrIconURL[i] = games[i]["icon"].GetString();
        webStrMoregameURL[i] = games[i]["ituneslink"].GetString();
        webStrName[i] = games[i]["appname"].GetString();
        engine::log("URL Value icon is%d: %s", i, webStrIconURL[i].c_str());
        engine::log("URL Value ituneslink is%d: %s", i, webStrMoregameURL[i].c_str());
        engine::log("URL Value appname is%d: %s", i, webStrName[i].c_str());
    }
    for (int i = count; i < kMaxEntries; ++i) {
        webStrIconURL[i].clear();
        webStrMoregameURL[i].clear();
        webStrName[i].clear();
        // Gives up the reference to an older game's picture; the null afterwards prevents a second
        // release on the next read.
        if (webTexture[i]) webTexture[i]->release();
        webTexture[i] = nullptr;
    }
    return count;
}
