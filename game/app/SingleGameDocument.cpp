/*
 * Turns the document's text into a list of games, checking each level's type before reading below
 * it. The result is all or nothing, and an empty array gives an empty list, not a failure.
 */
#include "game/app/SingleGameDocument.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"

std::optional<std::vector<PromotedGame>> ParseSingleGameDocument(std::string_view body) {
    rapidjson::Document doc;
    // The root must be known to be an object before FindMember may be called on it.
    if (!engine::ParseJson(doc, body) || !doc.IsObject()) {
        engine::log("singlegame: the document is not a JSON object");
        return std::nullopt;
    }
    auto list = doc.FindMember("singlegame");
    if (list == doc.MemberEnd() || !list->value.IsArray()) {
        engine::log("singlegame: no \"singlegame\" array");
        return std::nullopt;
    }
    std::vector<PromotedGame> games;
    for (const auto& entry : list->value.GetArray()) {
        if (!entry.IsObject()) {
            engine::log("singlegame: an entry is not an object");
            // One bad entry discards the games already gathered.
            return std::nullopt;
        }
        auto icon = entry.FindMember("icon");
        auto link = entry.FindMember("ituneslink");
        if (icon == entry.MemberEnd() || !icon->value.IsString() || link == entry.MemberEnd() ||
            !link->value.IsString()) {
            engine::log("singlegame: an entry lacks a string \"icon\" or \"ituneslink\"");
            return std::nullopt;
        }
        // The strings are copied out with their explicit lengths, since the parsed document ends
        // with this function.
        games.push_back({std::string(icon->value.GetString(), icon->value.GetStringLength()),
                         std::string(link->value.GetString(), link->value.GetStringLength())});
    }
    return games;
}
