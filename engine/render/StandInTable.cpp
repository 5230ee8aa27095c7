#include "engine/render/StandInTable.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Cut from the front of a default caption, at most one per name.
constexpr const char* kRestaurantPrefixes[] = {"burger_", "steak_", "donut_", "hotdog_", "sandwich_"};
// More digits than this is not a variant number.
constexpr size_t kMaxNumberDigits = 6;

// Ties the word in a row's fourth field to its kind; the match is exact, so "Panel" is refused.
struct KindName {
    const char* name;
    StandInKind kind;
};
constexpr KindName kKinds[] = {
    {"background", StandInKind::Background}, {"dim", StandInKind::Dim},
    {"panel", StandInKind::Panel},           {"button", StandInKind::Button},
    {"board", StandInKind::Board},           {"icon", StandInKind::Icon},
    {"marker", StandInKind::Marker},         {"bar", StandInKind::Bar},
    {"character", StandInKind::Character},   {"hint", StandInKind::Hint},
};

// Keeps empty fields, because a field's meaning is its position: two tabs in a row give an empty
// string between them, and n tabs always give n + 1 fields.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// "TEXT@x,y" marks separated by blanks, each point 0 to kMaxSide; "_" in a word stands for a blank.
bool parseMarks(const std::string& text, std::vector<StandInLook::Mark>* marks) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string one = text.substr(start, end - start);
        start = end + 1;
        if (one.empty()) continue;
        // Searching from the right lets the text itself contain an '@'. A mark without text is
        // refused, so drawing code may read its first character.
        size_t at = one.rfind('@');
        if (at == std::string::npos || at == 0) return false;
        char* stop = nullptr;
        const char* xs = one.c_str() + at + 1;
        long x = std::strtol(xs, &stop, 10);
        // A number must have been read and be followed directly by the comma; "Tap_here@120,340"
        // passes and becomes "Tap here" at (120, 340).
        if (stop == xs || *stop != ',') return false;
        const char* ys = stop + 1;
        long y = std::strtol(ys, &stop, 10);
        if (stop == ys || *stop != '\0') return false;
        if (x < 0 || y < 0 || x > StandInTable::kMaxSide || y > StandInTable::kMaxSide) return false;
        StandInLook::Mark mark{one.substr(0, at), Vec2(static_cast<float>(x), static_cast<float>(y))};
        std::replace(mark.text.begin(), mark.text.end(), '_', ' ');
        marks->push_back(std::move(mark));
    }
    // A field that is present but holds only blanks fails, and with it the whole row.
    return !marks->empty();
}

bool parseSide(const std::string& text, float* side) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The whole field must be one number from 1 to kMaxSide, so "12.5" stops at the point and
    // fails. A value too long for strtol comes back as its limit and fails the range check too.
    if (text.empty() || *end != '\0' || value <= 0 || value > StandInTable::kMaxSide) return false;
    *side = static_cast<float>(value);
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" (opaque) or "#rrggbbaa".
bool parseColor(const std::string& text, Color4B* color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // The length check leaves an even count of digits after '#', so text[i + 1] stays in range.
    // Index i / 2 maps 1, 3, 5, 7 to bytes 0 to 3; "#ff8000" gives 255, 128, 0 and keeps alpha
    // 255.
    for (size_t i = 1; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    *color = Color4B(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// "%d" stands for one or more digits; the numbers matched are appended to `numbers`.
bool matchPattern(const std::string& pattern, const std::string& name, std::vector<int>* numbers) {
    size_t p = 0, n = 0;
    while (p < pattern.size()) {
        if (pattern.compare(p, 2, "%d") == 0) {
            // Takes the whole run of digits without backing up, so a pattern with a digit right
            // after "%d" cannot match. "box_%d" against "box_12" appends 12. The digit limit keeps
            // atoi within int.
            size_t digits = 0;
            while (n + digits < name.size() && name[n + digits] >= '0' && name[n + digits] <= '9')
                ++digits;
            if (digits == 0 || digits > kMaxNumberDigits) return false;
            numbers->push_back(std::atoi(name.substr(n, digits).c_str()));
            n += digits;
            p += 2;
        } else {
            if (n >= name.size() || name[n] != pattern[p]) return false;
            ++n;
            ++p;
        }
    }
    // The name must be used up as well, or a pattern would match mere beginnings. On failure,
    // numbers may already hold earlier matches, so the caller clears it between patterns.
    return n == name.size();
}

// Each "%d" of a caption shows the next number the picture's name matched.
std::string fillNumbers(const std::string& caption, const std::vector<int>& numbers) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Once the numbers run out, a further "%d" is copied as it stands.
        if (caption.compare(i, 2, "%d") == 0 && next < numbers.size()) {
            out += std::to_string(numbers[next++]);
            ++i;
        } else {
            out += caption[i];
        }
    }
    return out;
}
}  // namespace

std::string StandInTable::defaultCaption(const std::string& picture) {
    std::string name =
        picture.substr(picture.find_last_of('/') == std::string::npos ? 0 : picture.find_last_of('/') + 1);
    // A dot in first place is not taken for an extension, which would leave the name empty.
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    for (const char* prefix : kRestaurantPrefixes) {
        std::string p(prefix);
        // The name must be longer than the prefix, so a caption is never cut to nothing:
        // "burger_bun_top" becomes "bun top", but "burger_" keeps its word.
        if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
            name.erase(0, p.size());
            break;
        }
    }
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// On failure the row may be partly filled, so the caller must drop it.
bool StandInTable::parseRow(const std::string& line, Row* row) const {
    std::vector<std::string> f = splitTabs(line);
    if (f.size() < 5 || f.size() > 8 || f[0].empty()) return false;
    row->picture = f[0];
    StandInLook& look = row->look;
    if (!parseSide(f[1], &look.size.width) || !parseSide(f[2], &look.size.height)) return false;
    auto kind =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return f[3] == k.name; });
    if (kind == std::end(kKinds)) return false;
    look.kind = kind->kind;
    if (!parseColor(f[4], &look.fill)) return false;
    if (f.size() > 5 && f[5] != "-") look.glyph = f[5];
    // An absent or empty caption field leaves ownCaption unset, and lookup derives a caption from
    // the picture's name; "-" sets it with no text, meaning no caption at all.
    if (f.size() > 6 && !f[6].empty()) {
        row->ownCaption = true;
        if (f[6] != "-") {
            std::string caption = f[6];
            // The file spells a line break as a backslash and an 'n'; only the first one is turned
            // into a real break.
            if (size_t at = caption.find("\\n"); at != std::string::npos)
                caption = caption.substr(0, at) + '\n' + caption.substr(at + 2);
            look.caption = caption;
        }
    }
    if (f.size() == 8 && !parseMarks(f[7], &look.marks)) return false;
    // A hint must say where its hand points.
    if (look.kind == StandInKind::Hint && look.marks.empty()) return false;
    return true;
}

void StandInTable::parse(const std::string& text) {
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and '#' lines are skipped, so the logged number matches the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        Row row;
        if (!parseRow(line, &row)) {
            log("TextureCache: %s line %d is not picture, width, height, kind, fill[, glyph[, caption[, "
                "marks]]]",
                kFileName, number);
            continue;
        }
        bool pattern = row.picture.find("%d") != std::string::npos;
        // The first row for an exact name wins. Patterns are not checked for repeats: the earlier
        // one simply matches first.
        if (!pattern && exact_.count(row.picture)) {
            log("TextureCache: %s line %d repeats %s", kFileName, number, row.picture.c_str());
            continue;
        }
        rows_.push_back(std::move(row));
        // The indexes store positions, not pointers, as rows_ may move its elements when it grows.
        // The row was moved from above, so its name is read back from rows_.
        if (pattern)
            patterns_.push_back(rows_.size() - 1);
        else
            exact_[rows_.back().picture] = rows_.size() - 1;
    }
}

std::optional<StandInLook> StandInTable::find(const std::string& picture) const {
    const Row* found = nullptr;
    std::vector<int> numbers;
    if (auto it = exact_.find(picture); it != exact_.end()) {
        found = &rows_[it->second];
    } else {
        // File order decides between patterns that both match, so a narrower one must stand before
        // a wider one.
        for (size_t index : patterns_) {
            numbers.clear();
            if (matchPattern(rows_[index].picture, picture, &numbers)) {
                found = &rows_[index];
                break;
            }
        }
    }
    if (!found) return std::nullopt;
    // A copy, so the numbers and caption of this picture do not stay in the shared row.
    StandInLook look = found->look;
    look.numbers = numbers;
    if (!found->ownCaption) {
        bool captioned = look.kind != StandInKind::Dim && look.kind != StandInKind::Bar;
        look.caption = captioned ? defaultCaption(picture) : std::string();
    } else {
        look.caption = fillNumbers(look.caption, numbers);
        // Only a non-empty caption from the row itself counts as a title, which icons and markers
        // with a glyph can show beneath it; derived captions do not set it.
        look.titled = !look.caption.empty();
    }
    return look;
}

}  // namespace engine
