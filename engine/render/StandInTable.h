#pragma once
// The stand-in table ("stand-ins.tsv" in the asset folder): for every picture the game names but the
// repository does not ship, its size in design pixels and how its stand-in looks. The file's own header
// comment describes the columns.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class StandInKind { Background, Dim, Panel, Button, Board, Icon, Marker, Bar, Character, Hint };

struct StandInLook {
    Size size;
    StandInKind kind = StandInKind::Icon;
    Color4B fill{128, 128, 128, 255};
    std::string glyph;    // a colour emoji drawn in the middle; empty for none
    std::string caption;  // may hold one '\n'; empty for none
    bool titled = false;  // the caption is the row's own, not the picture's name
    // The numbers a pattern's "%d" matched, left to right; the last one picks the variant's shade.
    std::vector<int> numbers;
    // Glyphs or words the picture shows at points of its own (design pixels, y up, as a node's
    // children are placed): the icons a popup's art draws next to the numbers the game writes. A
    // hint's first mark is where its hand points.
    struct Mark {
        std::string text;
        Vec2 at;
    };
    std::vector<Mark> marks;
};

class StandInTable {
public:
    static constexpr const char* kFileName = "stand-ins.tsv";
    // Stand-ins are drawn into memory: a side larger than this is a typing error.
    static constexpr int kMaxSide = 4096;

    // Reads the table text; each malformed row is logged with its line number and skipped.
    void parse(const std::string& text);
    // The look of a picture: its exact row, else the first pattern row that matches it.
    std::optional<StandInLook> find(const std::string& picture) const;
    size_t rowCount() const { return rows_.size(); }

    // What a caption says when the table gives none: the name without its extension, its folder and
    // its restaurant prefix, underscores as spaces.
    static std::string defaultCaption(const std::string& picture);

private:
    struct Row {
        std::string picture;
        StandInLook look;
        bool ownCaption = false;
    };
    bool parseRow(const std::string& line, Row* row) const;

    std::vector<Row> rows_;
    std::unordered_map<std::string, size_t> exact_;
    std::vector<size_t> patterns_;
};

}  // namespace engine
