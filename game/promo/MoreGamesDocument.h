#pragma once
// The more-games document: the maker's other games, each an icon address, a store link and a name,
// copied into the lists webStrIconURL, webStrMoregameURL and webStrName that live for the whole run.

#include <optional>
#include <string>

class MoreGamesDocument {
public:
    // The lists have room for this many games; later entries are dropped.
    static constexpr int kMaxEntries = 100;

    MoreGamesDocument() = delete;

    // Fills the lists from a document and returns how many games it gave; the places past them are
    // emptied so that no game of an older document is shown or linked. Nothing when the text is no
    // such document: the lists are then left untouched.
    static std::optional<int> read(const std::string& json);
};
