/*
 * Runs a text script against a HeadlessGame, one command a line, and stops at the first line that
 * fails. runLines() splits each line with words() and passes it to execute(), except for expect,
 * which it handles itself by parsing a dump, finding a value with walk() and judging it with
 * compare(). The helpers report trouble by throwing ScriptError, which becomes result 2 with the
 * line number; an expectation that does not hold gives result 1. The two entry points differ only
 * in whether the game counts as started already.
 */
#include "hosts/headless/ScriptRunner.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "hosts/headless/HeadlessGame.h"

namespace headless {

namespace {

// Thrown by the parsing helpers and execute() and caught in runLines(), which adds the line
// number, so the reason holds only the complaint.
struct ScriptError {
    std::string reason;
};

std::vector<std::string> words(const std::string& line) {
    // Words split on blanks; "double quotes" keep a word with blanks (picture names have them).
    std::vector<std::string> out;
    std::string current;
    // `any` says that a word has begun, even an empty one: it lets "" come out as an empty word,
    // while a run of blanks yields none. A quote only switches the mode, so a"b c"d is the single
    // word ab cd.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (quoted) throw ScriptError{"unterminated quote"};
    if (any) out.push_back(current);
    return out;
}

double number(const std::string& word) {
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use, so anything left over, as in "12x", makes
    // the word an error. A leading sign is accepted, which clock +60 relies on.
    if (word.empty() || *end != '\0') throw ScriptError{"not a number: " + word};
    return v;
}

// `count` includes the command word itself, so a command without arguments needs 1.
void need(const std::vector<std::string>& w, size_t count, const char* usage) {
    if (w.size() != count) throw ScriptError{std::string("usage: ") + usage};
}

std::string jsonText(const rapidjson::Value& v) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}

// PATH is the dump's name followed by object keys and array indices: settings.TotalCoin,
// scene.scene.children.0.name, calls.0.method.
const rapidjson::Value* walk(const rapidjson::Value& root, const std::vector<std::string>& parts) {
    // The first part chose the dump, so the walk starts at index 1: settings.TotalCoin looks up
    // TotalCoin in the root. A missing key or a step into a plain value gives null. The result
    // points into the parsed document, which must outlive it.
    const rapidjson::Value* v = &root;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (v->IsObject()) {
            auto it = v->FindMember(p.c_str());
            if (it == v->MemberEnd()) return nullptr;
            v = &it->value;
        } else if (v->IsArray()) {
            char* end = nullptr;
            long index = std::strtol(p.c_str(), &end, 10);
            if (*end != '\0' || index < 0 || static_cast<rapidjson::SizeType>(index) >= v->Size())
                return nullptr;
            v = &(*v)[static_cast<rapidjson::SizeType>(index)];
        } else {
            return nullptr;
        }
    }
    return v;
}

// Reduces both sides to an order of -1, 0 or 1 and lets the operator judge that. The type of the
// actual value picks the comparison: the number 10 against 9 gives 1, but the string "10" against
// 9 is compared as text and gives -1.
bool compare(const rapidjson::Value& actual, const std::string& op, const std::string& expected) {
    auto numeric = [](const std::string& s, double& out) {
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        return !s.empty() && *end == '\0';
    };
    int order = 0;
    double want = 0;
    if (actual.IsNumber() && numeric(expected, want)) {
        double have = actual.GetDouble();
        order = have < want ? -1 : (have > want ? 1 : 0);
    } else if (actual.IsBool() && (expected == "true" || expected == "false")) {
        // Unequal bools give 1 whichever side is true, so == and != are the operators that tell
        // something here.
        order = actual.GetBool() == (expected == "true") ? 0 : 1;
    } else {
        std::string have = actual.IsString() ? actual.GetString() : jsonText(actual);
        order = have.compare(expected);
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    if (op == ">=") return order >= 0;
    throw ScriptError{"unknown operator: " + op};
}

// Runs one split line. `w` must hold at least the command word, which runLines() ensures by
// skipping empty lines, and each branch checks the word count before it reads an argument.
void execute(HeadlessGame& game, const std::vector<std::string>& w, std::ostream& out) {
    const std::string& cmd = w[0];
    if (cmd == "run") {
        need(w, 2, "run SECONDS");
        double s = number(w[1]);
        if (s < 0) throw ScriptError{"negative time"};
        game.run(s);
    } else if (cmd == "tap") {
        need(w, 3, "tap X Y");
        game.tap(static_cast<float>(number(w[1])), static_cast<float>(number(w[2])));
    } else if (cmd == "tap-sprite") {
        if (w.size() != 2 && w.size() != 3) throw ScriptError{"usage: tap-sprite PICTURE [N]"};
        int nth = w.size() == 3 ? static_cast<int>(number(w[2])) : 1;
        if (!game.tapSprite(w[1], nth)) throw ScriptError{"no visible sprite showing " + w[1]};
    } else if (cmd == "drag") {
        need(w, 6, "drag X1 Y1 X2 Y2 SECONDS");
        game.drag(static_cast<float>(number(w[1])), static_cast<float>(number(w[2])),
                  static_cast<float>(number(w[3])), static_cast<float>(number(w[4])), number(w[5]));
    } else if (cmd == "key") {
        need(w, 2, "key back");
        if (w[1] != "back") throw ScriptError{"unknown key: " + w[1]};
        game.keyBack();
    } else if (cmd == "host") {
        need(w, 2, "host ENTRY");
        if (!game.host(w[1])) throw ScriptError{"no such entry point: " + w[1]};
    } else if (cmd == "probe") {
        if (w.size() != 5 && w.size() != 6) throw ScriptError{"usage: probe NAME PICTURE X Y [TAG]"};
        std::optional<int> tag;
        if (w.size() == 6) tag = static_cast<int>(number(w[5]));
        if (!game.probe(w[1], w[2], static_cast<float>(number(w[3])), static_cast<float>(number(w[4])), tag))
            throw ScriptError{"no running scene to probe"};
    } else if (cmd == "call") {
        if (w.size() < 2) throw ScriptError{"usage: call FUNCTION ARG..."};
        // The first two words are the command and the function name; with nothing after them the
        // argument list is empty. An empty answer means success, other text is the reason for the
        // failure.
        std::string why = game.call(w[1], std::vector<std::string>(w.begin() + 2, w.end()));
        if (!why.empty()) throw ScriptError{"call " + w[1] + ": " + why};
    } else if (cmd == "open-scene") {
        need(w, 2, "open-scene LoadingScreen|LastScreen|SettingPanel");
        if (!game.openScene(w[1])) throw ScriptError{"no such scene: " + w[1]};
    } else if (cmd == "clock") {
        need(w, 2, "clock +SECONDS | clock EPOCH");
        // The sign decides the meaning: +60 and -60 shift the clock, while a plain 60 sets it.
        if (w[1][0] == '+' || w[1][0] == '-') {
            game.clockAdd(number(w[1]));
        } else {
            game.clockSet(static_cast<int64_t>(number(w[1])));
        }
    } else if (cmd == "background") {
        need(w, 1, "background");
        game.background();
    } else if (cmd == "foreground") {
        need(w, 1, "foreground");
        game.foreground();
    } else if (cmd == "restart") {
        need(w, 1, "restart");
        game.restart();
    } else if (cmd == "online" || cmd == "offline") {
        need(w, 1, "online | offline");
        game.setOnline(cmd == "online");
    } else if (cmd == "dump") {
        need(w, 2, "dump scene|settings|globals|calls|audio|log|messages");
        std::string json = game.dump(w[1]);
        if (json.empty()) throw ScriptError{"unknown dump: " + w[1]};
        out << json << '\n';
    } else if (cmd == "screenshot") {
        need(w, 2, "screenshot FILE.png");
        if (!game.screenshot(w[1])) throw ScriptError{"cannot write " + w[1]};
    } else if (cmd == "set") {
        need(w, 4, "set int|bool|string KEY VALUE");
        if (w[1] == "int") {
            game.setInt(w[2], static_cast<int>(number(w[3])));
        } else if (w[1] == "bool") {
            if (w[3] != "true" && w[3] != "false") throw ScriptError{"not a bool: " + w[3]};
            game.setBool(w[2], w[3] == "true");
        } else if (w[1] == "string") {
            game.setString(w[2], w[3]);
        } else {
            throw ScriptError{"unknown type: " + w[1]};
        }
    } else if (cmd == "stations") {
        need(w, 2, "stations LEVEL");
        const double level = number(w[1]);
        if (level != static_cast<int>(level) || !game.reachLevel(static_cast<int>(level)))
            throw ScriptError{"no level " + w[1] + " (1 to 145) to give the stations of"};
    } else {
        throw ScriptError{"unknown command: " + cmd};
    }
}

// A line that only writes to the store, which may come before the launch.
bool preparesStore(const std::vector<std::string>& w) {
    return w[0] == "set" || w[0] == "stations";
}

ScriptResult runLines(HeadlessGame& game, std::istream& script, std::ostream& out, bool started) {
    std::string line;
    // Counts blank and comment lines too, so a message names the line as it stands in the script.
    // Inside this function it hides number().
    int number = 0;
    bool prepared = false;
    while (std::getline(script, line)) {
        ++number;
        auto hash = line.find('#');
        // A line with a double quote anywhere keeps its '#', since the sign may be part of a
        // quoted name.
        if (hash != std::string::npos && line.find('"') == std::string::npos) line.erase(hash);
        try {
            auto w = words(line);
            if (w.empty()) continue;
            if (!started) {
                if (preparesStore(w)) {
                    // The store lines before the launch share one prepareStore(). The first line
                    // of another kind starts the game, and later store lines then take the
                    // ordinary path below.
                    if (!prepared) game.prepareStore();
                    prepared = true;
                    execute(game, w, out);
                    continue;
                }
                game.start();
                started = true;
            }
            if (w[0] == "expect") {
                if (w.size() != 4) throw ScriptError{"usage: expect PATH OP VALUE"};
                std::vector<std::string> parts;
                std::stringstream path(w[1]);
                for (std::string p; std::getline(path, p, '.');)
                    parts.push_back(p);
                std::string json = game.dump(parts.empty() ? "" : parts[0]);
                if (json.empty()) throw ScriptError{"unknown dump in path: " + w[1]};
                rapidjson::Document doc;
                doc.Parse(json.c_str());
                const rapidjson::Value* v = walk(doc, parts);
                // The value is made into text before it is judged so that the failure message can
                // show it. A path that leads nowhere fails as (absent) whatever the operator, !=
                // included.
                std::string have = v ? (v->IsString() ? v->GetString() : jsonText(*v)) : "(absent)";
                if (!v || !compare(*v, w[2], w[3])) {
                    return {1, "line " + std::to_string(number) + ": expect " + w[1] + " " + w[2] + " " +
                                   w[3] + " failed: the value is " + have};
                }
                continue;
            }
            execute(game, w, out);
            out.flush();
        } catch (const ScriptError& e) {
            return {2, "line " + std::to_string(number) + ": " + e.reason};
        }
    }
    // A script of store lines alone, or of no commands at all, still launches the game once it has
    // been read.
    if (!started) game.start();
    return {};
}

}  // namespace

ScriptResult runScript(HeadlessGame& game, std::istream& script, std::ostream& out) {
    return runLines(game, script, out, true);
}

ScriptResult runScriptFromLaunch(HeadlessGame& game, std::istream& script, std::ostream& out) {
    return runLines(game, script, out, false);
}

}  // namespace headless
