#pragma once
// JSON from outside (web answers, files): parsed without recursion, so no nesting depth can
// overflow the stack; one place for every reader.

#include <rapidjson/document.h>

#include <string_view>

namespace engine {

// True when `text` is one well-formed JSON document, now held by `doc`.
inline bool ParseJson(rapidjson::Document& doc, std::string_view text) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError();
}

}  // namespace engine
