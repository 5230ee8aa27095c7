/*
 * Turns the words of a script line into a typed call of a C++ function. callUnit walks the table
 * from unitFunctions() for entries with the given name and argument count, and hands each one an
 * Args reader over the words. The entry's run function pulls its arguments from the reader in
 * order, makes the call and returns a Result, which logResult writes to the log. A word that does
 * not fit throws CallError, which callUnit catches, so the next entry of the same name can be
 * tried. Without GAME_LINKED the table is empty and no scene can be opened. openLeftoverScene
 * stands apart and shares nothing with the table.
 */
#include "hosts/headless/UnitCalls.h"

#include <cstdlib>
#include <functional>
#include <variant>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"

#if defined(GAME_LINKED)
#include "game/leftovers/CommonEffects.h"
#include "game/leftovers/LastScreen.h"
#include "game/leftovers/LoadingScreen.h"
#include "game/leftovers/PouringTools.h"
#include "game/leftovers/SettingPanel.h"
#endif

namespace headless {

namespace {

// Thrown while arguments are read and caught in callUnit, where the reason becomes the returned
// text. It does not derive from std::exception, and callUnit catches nothing else, so an exception
// from the called function passes through to the caller.
struct CallError {
    std::string reason;
};

// Depth first, a node before its children: where several nodes share a name, the first one met in
// that order wins. A null node gives null, so having no running scene ends in the same "no node
// named" error as an unknown name.
engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findByName(child, name)) return found;
    return nullptr;
}

// Reads exactly count numbers separated by commas, or throws with form naming what was wanted. For
// "10,20" and count 2, the first strtod stops at the comma, the second starts at "20" and must
// stop at the end of the word.
std::vector<float> numbers(const std::string& word, size_t count, const char* form) {
    std::vector<float> out;
    const char* at = word.c_str();
    for (size_t i = 0; i < count; ++i) {
        char* end = nullptr;
        double v = std::strtod(at, &end);
        // Two checks: end == at means no digits were read, as in "" or "10,"; the other wants a
        // comma after each number but the last, and the end of the word after that one. So
        // "10,20,30" is refused as a point, and "10" too.
        if (end == at || (i + 1 < count ? *end != ',' : *end != '\0'))
            throw CallError{"not " + std::string(form) + ": " + word};
        out.push_back(static_cast<float>(v));
        // Steps over the comma. After the last number this points just past the terminator, but
        // the loop is over and it is not read.
        at = end + 1;
    }
    return out;
}

// Reads the arguments in order; a word of the wrong form ends the call before it is made.
class Args {
public:
    // Keeps references, not copies: the words and the frame must outlive the reader.
    Args(const std::vector<std::string>& words, const DesignFrame& frame) : words_(words), frame_(frame) {}

    template <class T = engine::Node>
    T* node() {
        // Only the first node of that name is considered. If it is of another kind the call is
        // refused, even when a later node with the same name would fit.
        const std::string& name = next();
        engine::Node* found = findByName(engine::Director::getInstance()->getRunningScene(), name);
        if (!found) throw CallError{"no node named " + name + " in the running scene"};
        T* typed = dynamic_cast<T*>(found);
        if (!typed) throw CallError{name + " is a " + found->getClassName() + ", not the kind asked for"};
        return typed;
    }
    engine::Vec2 point() {
        std::vector<float> v = numbers(next(), 2, "a point X,Y");
        // Script points are in the design frame, so they are converted here and the functions
        // receive visible coordinates.
        return frame_.toVisible({v[0], v[1]});
    }
    engine::Rect rect() {
        std::vector<float> v = numbers(next(), 4, "a rectangle X,Y,W,H");
        // Passed on as written: a rectangle does not go through the design frame as a point does.
        return {v[0], v[1], v[2], v[3]};
    }
    float real() { return numbers(next(), 1, "a number")[0]; }
    int integer() {
        const std::string& word = next();
        char* end = nullptr;
        long v = std::strtol(word.c_str(), &end, 10);
        // The empty word needs its own test, because strtol then leaves end on the terminator, as
        // it does after a good number. "12.5" stops at the point and is refused.
        if (word.empty() || *end != '\0') throw CallError{"not an integer: " + word};
        return static_cast<int>(v);
    }
    bool flag() {
        const std::string& word = next();
        // Strict on purpose of choice between forms: "1" and "0" are not bools, so they can still
        // match an entry that takes integers.
        if (word != "true" && word != "false") throw CallError{"not true or false: " + word};
        return word == "true";
    }
    std::string text() { return next(); }

private:
    // Each read uses up one word. The arity check in callUnit comes first, so an entry's arity
    // must equal the number of reads its run makes; one read too many makes at() throw
    // std::out_of_range, which callUnit does not catch.
    const std::string& next() { return words_.at(index_++); }

    const std::vector<std::string>& words_;
    const DesignFrame& frame_;
    size_t index_ = 0;
};

using Result = std::variant<std::monostate, bool, float, engine::Sprite*>;

// One callable form of a function. The name may repeat for overloads, and arity counts script
// words, so a point or a rectangle counts as one.
struct UnitFunction {
    const char* name;
    size_t arity;
    std::function<Result(Args&)> run;
};

#if defined(GAME_LINKED)

using engine::ParticleEffect;
using engine::Skeleton;
using engine::Sprite;
using engine::Vec2;

// Each entry reads its arguments into locals first, in order, so a bad word stops it before the call.
template <class Tool, class Stream, float (*F)(Tool*, Vec2, Stream*, Sprite*, Vec2, bool)>
Result pour(Args& a) {
    // C++ leaves the evaluation order of call arguments open, so reads nested in the call to F
    // could take the words in the wrong order.
    auto* tool = a.node<Tool>();
    Vec2 at = a.point();
    auto* stream = a.node<Stream>();
    auto* fill = a.node<Sprite>();
    Vec2 home = a.point();
    bool wobble = a.flag();
    return F(tool, at, stream, fill, home, wobble);
}

// The function is a template argument, so each use is a separate function of the shape the table
// stores. The empty Result it returns holds monostate, which logs nothing.
template <void (*F)(engine::Node*)>
Result onNode(Args& a) {
    auto* node = a.node();
    F(node);
    return {};
}

template <void (*F)(Sprite*)>
Result onSprite(Args& a) {
    auto* sprite = a.node<Sprite>();
    F(sprite);
    return {};
}

template <void (*F)(engine::Node*, int)>
Result slide(Args& a) {
    auto* node = a.node();
    int direction = a.integer();
    F(node, direction);
    return {};
}

template <void (*F)()>
Result plain(Args&) {
    F();
    return {};
}

// Built on the first call and kept for the rest of the run. Entries are tried from top to bottom,
// so order matters where both name and arity are equal.
const std::vector<UnitFunction>& unitFunctions() {
    static const std::vector<UnitFunction> table = {
        {"RoundEffect", 1, onNode<RoundEffect>},
        {"CreatSprite", 5,
         [](Args& a) -> Result {
             auto* parent = a.node();
             std::string picture = a.text();
             Vec2 at = a.point();
             float scale = a.real();
             int z = a.integer();
             return CreatSprite(parent, picture, at, scale, z);
         }},
        {"CreatSprite", 6,
         [](Args& a) -> Result {
             auto* parent = a.node();
             engine::Rect rect = a.rect();
             std::string picture = a.text();
             Vec2 at = a.point();
             float scale = a.real();
             int z = a.integer();
             return CreatSprite(parent, rect, picture, at, scale, z);
         }},
        {"PlayAnimaion", 6,
         [](Args& a) -> Result {
             auto* node = a.node();
             std::string prefix = a.text();
             int first = a.integer();
             int last = a.integer();
             float seconds = a.real();
             int repeat = a.integer();
             PlayAnimaion(node, prefix, first, last, seconds, repeat);
             return {};
         }},
        {"ComeBowlEffect", 2,
         [](Args& a) -> Result {
             auto* sprite = a.node<Sprite>();
             Vec2 target = a.point();
             ComeBowlEffect(sprite, target);
             return {};
         }},
        {"JallyEffet_Add_Child", 1, onNode<JallyEffet_Add_Child>},
        {"JallyEffet", 2, slide<JallyEffet>},
        {"TapEffect", 1, onNode<TapEffect>},
        {"EffectUsedScale", 1, onSprite<EffectUsedScale>},
        {"EffectSpoon", 1, onSprite<EffectSpoon>},
        {"EffectSpoonStop", 2,
         [](Args& a) -> Result {
             auto* sprite = a.node<Sprite>();
             bool wobble = a.flag();
             EffectSpoonStop(sprite, wobble);
             return {};
         }},
        {"EffectMove", 1, onSprite<EffectMove>},
        {"CommonExitEffect", 2, slide<CommonExitEffect>},
        {"CommonExitWithEffect", 2, slide<CommonExitWithEffect>},
        {"CommonEntryEffect", 3,
         [](Args& a) -> Result {
             auto* node = a.node();
             int direction = a.integer();
             bool squash = a.flag();
             CommonEntryEffect(node, direction, squash);
             return {};
         }},
        {"Particle", 2,
         [](Args& a) -> Result {
             auto* parent = a.node();
             Vec2 at = a.point();
             Particle(parent, at);
             return {};
         }},
        {"SetPartical", 4,
         [](Args& a) -> Result {
             auto* parent = a.node();
             std::string file = a.text();
             Vec2 at = a.point();
             int z = a.integer();
             SetPartical(parent, file, at, z);
             return {};
         }},
        {"SetParticl", 4,
         [](Args& a) -> Result {
             auto* parent = a.node();
             std::string file = a.text();
             Vec2 at = a.point();
             bool sound = a.flag();
             SetParticl(parent, file, at, sound);
             return {};
         }},
        {"DurationAnimaion", 2,
         [](Args& a) -> Result {
             auto* skeleton = a.node<Skeleton>();
             std::string name = a.text();
             return DurationAnimaion(skeleton, name);
         }},
        {"PutSound", 0, plain<PutSound>},
        {"TapSound", 0, plain<TapSound>},
        {"playVocla", 1,
         [](Args& a) -> Result {
             // Reading inside the call is fine here, as there is just one argument and no order to
             // keep.
             playVocla(a.text());
             return {};
         }},
        {"SFXSound", 3,
         [](Args& a) -> Result {
             std::string file = a.text();
             float gap = a.real();
             int repeat = a.integer();
             SFXSound(file, gap, repeat);
             return {};
         }},
        {"Apprication", 0, plain<Apprication>},
        {"FryOilSFX", 0, plain<FryOilSFX>},
        {"FryOilSFXStop", 0, plain<FryOilSFXStop>},
        {"ShowAd", 2,
         [](Args& a) -> Result {
             // Both ShowAd entries take two words, so their form decides. "true false" runs this
             // one; "1 0" throws at this flag() before any call is made and goes on to the integer
             // entry below.
             bool ignored = a.flag();
             bool request = a.flag();
             ShowAd(ignored, request);
             return {};
         }},
        {"ShowAd", 2,
         [](Args& a) -> Result {
             int first = a.integer();
             int second = a.integer();
             ShowAd(first, second);
             return {};
         }},
        {"SetttingPanel", 1, onNode<SetttingPanel>},
        {"Rateus", 0, plain<Rateus>},
        {"Moarapp", 0, plain<Moarapp>},
        {"CheckCoin", 2,
         [](Args& a) -> Result {
             int price = a.integer();
             std::string key = a.text();
             return CheckCoin(price, key);
         }},
        {"BottleUsed", 6, pour<engine::Node, ParticleEffect, BottleUsed>},
        {"WaterUsed", 7,
         [](Args& a) -> Result {
             // Takes one flag more than the signature pour accepts, hence its own reader.
             auto* tool = a.node<Sprite>();
             Vec2 at = a.point();
             auto* stream = a.node<ParticleEffect>();
             auto* fill = a.node<Sprite>();
             Vec2 home = a.point();
             bool wobble = a.flag();
             bool ignored = a.flag();
             return WaterUsed(tool, at, stream, fill, home, wobble, ignored);
         }},
        {"WaterUsed1", 6, pour<Sprite, ParticleEffect, WaterUsed1>},
        {"FlourUsed", 6, pour<Sprite, ParticleEffect, FlourUsed>},
        {"OilUsed", 6, pour<Sprite, Sprite, OilUsed>},
        {"CreamUsed", 6, pour<Sprite, Sprite, CreamUsed>},
        {"MilkUsed", 6, pour<Sprite, Sprite, MilkUsed>},
        {"EffectUsedMove", 6, pour<engine::Node, Sprite, EffectUsedMove>},
    };
    return table;
}

#else

// With no game linked, each name given to callUnit comes back as "no function NAME".
const std::vector<UnitFunction>& unitFunctions() {
    static const std::vector<UnitFunction> none;
    return none;
}

#endif

// A Result holding monostate matches none of the branches, so a function without a result leaves
// no line.
void logResult(const std::string& function, const Result& result) {
    if (auto* b = std::get_if<bool>(&result)) {
        engine::log("call %s: %s", function.c_str(), *b ? "true" : "false");
    } else if (auto* f = std::get_if<float>(&result)) {
        engine::log("call %s: %g", function.c_str(), static_cast<double>(*f));
    } else if (auto* s = std::get_if<engine::Sprite*>(&result)) {
        engine::log("call %s: %s", function.c_str(), *s ? (*s)->getPictureName().c_str() : "null");
    }
}

}  // namespace

std::string callUnit(const std::string& function, const std::vector<std::string>& args,
                     const DesignFrame& frame) {
    // Holds the reason of the latest entry that failed, and stays as it is when the name matches
    // nothing. "ShowAd true 3" fails the bool entry on "3", then the integer entry on "true", and
    // returns "not an integer: true".
    std::string why = "no function " + function;
    for (const UnitFunction& f : unitFunctions()) {
        if (function != f.name) continue;
        if (args.size() != f.arity) {
            why = function + " takes " + std::to_string(f.arity) + " arguments";
            continue;
        }
        try {
            // A new reader for each entry, so a second form starts again at the first word.
            Args reader(args, frame);
            logResult(function, f.run(reader));
            // Stops at the first entry that ran, so one script line makes at most one call. The
            // empty string means success, so a failure reason must not be empty.
            return {};
        } catch (const CallError& e) {
            why = e.reason;  // another form of the same name may take these words
        }
    }
    return why;
}

bool openLeftoverScene(const std::string& name) {
#if defined(GAME_LINKED)
    using Factory = engine::Scene* (*)();
    struct Row {
        const char* name;
        Factory createScene;
    };
    // Holds addresses of the factories, not scenes: a scene is created only for the row whose name
    // matches.
    static constexpr Row kScenes[] = {
        {"LoadingScreen", &LoadingScreen::createScene},
        {"LastScreen", &LastScreen::createScene},
        {"SettingPanel", &SettingPanel::createScene},
    };
    for (const Row& row : kScenes)
        if (name == row.name) {
            engine::Director::getInstance()->replaceScene(row.createScene());
            return true;
        }
#else
    (void)name;
#endif
    return false;
}

}  // namespace headless
