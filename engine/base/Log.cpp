#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// A held line: its format, then its arguments in order (an integer as 8 bytes, a double as 8, a
// pointer as 8, a '*' width or precision as 4, a string as a 1 and its characters up to a 0, or a
// lone 0 for a null one). A line whose copy does not fit is formatted at once.
constexpr size_t kHeldBytes = 232;

struct Held {
    char bytes[kHeldBytes];
    size_t size = 0;
};

struct Slot {
    std::string text;  // the line, once formatted
    bool formatted = false;
    Held held;
};

// The newest kCapacity lines, oldest at `first`, and one spare slot past them: a line is written
// into the spare and only then taken in, so a line that turns out not to fit never spoils a kept one.
constexpr size_t kSlots = Log::kCapacity + 1;

struct Ring {
    // made at the first line and never freed, so that a line logged while statics are destroyed
    // still has a place
    Slot* slots = nullptr;
    size_t first = 0, count = 0;
    size_t end = 0;  // the spare

    Slot& spare() {
        if (!slots) slots = new Slot[kSlots];
        return slots[end];
    }
    // The spare becomes the newest line, dropping the oldest when full.
    void takeSpare() {
        end = end + 1 == kSlots ? 0 : end + 1;
        if (count < Log::kCapacity)
            ++count;
        else
            first = first + 1 == kSlots ? 0 : first + 1;
    }
    Slot& at(size_t i) { return slots[(first + i) % kSlots]; }
    void clear() { first = count = end = 0; }
};

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
constinit Ring theRing;
Ring& ring() {
    return theRing;
}
std::atomic<bool> echo{true};

// One conversion: %[flags][width][.precision][length]conversion. Positional arguments, %n, %m,
// wide characters and long doubles are left to vsnprintf, at once.
struct Spec {
    enum class Kind { Percent, Signed, Unsigned, Char, Double, String, Pointer };
    enum class Length { None, HH, H, L, LL, J, Z, T };
    Kind kind = Kind::Percent;
    Length length = Length::None;
    const char* begin = nullptr;        // at the '%'
    const char* lengthBegin = nullptr;  // where the length modifier starts (or the conversion)
    const char* end = nullptr;          // past the conversion
    int stars = 0;                      // '*' width and precision, in order
    bool starPrecision = false;
    int precision = -1;  // given in digits; -1 none
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the conversion at p (its '%'); false for one this log does not hold.
bool parseSpec(const char* p, Spec& s) {
    s = Spec{};
    s.begin = p++;
    if (*p == '%') {
        s.end = p + 1;
        return true;
    }
    while (std::strchr("-+ #0'I", *p) && *p)
        ++p;
    if (*p == '*') {
        ++s.stars;
        ++p;
    } else {
        while (isDigit(*p))
            ++p;
        if (*p == '$') return false;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++s.stars;
            s.starPrecision = true;
            ++p;
        } else {
            s.precision = 0;
            while (isDigit(*p))
                s.precision = s.precision * 10 + (*p++ - '0');
        }
    }
    s.lengthBegin = p;
    switch (*p) {
        case 'h':
            s.length = p[1] == 'h' ? Spec::Length::HH : Spec::Length::H;
            p += p[1] == 'h' ? 2 : 1;
            break;
        case 'l':
            s.length = p[1] == 'l' ? Spec::Length::LL : Spec::Length::L;
            p += p[1] == 'l' ? 2 : 1;
            break;
        case 'q':
            s.length = Spec::Length::LL;
            ++p;
            break;
        case 'j':
            s.length = Spec::Length::J;
            ++p;
            break;
        case 'z':
        case 'Z':
            s.length = Spec::Length::Z;
            ++p;
            break;
        case 't':
            s.length = Spec::Length::T;
            ++p;
            break;
        default:
            break;
    }
    switch (*p) {
        case 'd':
        case 'i':
            s.kind = Spec::Kind::Signed;
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            s.kind = Spec::Kind::Unsigned;
            break;
        case 'c':
            s.kind = Spec::Kind::Char;
            if (s.length != Spec::Length::None) return false;
            break;
        case 's':
            s.kind = Spec::Kind::String;
            if (s.length != Spec::Length::None) return false;
            break;
        case 'p':
            s.kind = Spec::Kind::Pointer;
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // "%lf" is a double too; "%Lf" a long double, which is not held
            s.kind = Spec::Kind::Double;
            if (s.length != Spec::Length::None && s.length != Spec::Length::L) return false;
            break;
        default:
            return false;
    }
    s.end = p + 1;
    return true;
}

long long readSigned(va_list& args, Spec::Length length) {
    switch (length) {
        case Spec::Length::HH:
            return static_cast<signed char>(va_arg(args, int));
        case Spec::Length::H:
            return static_cast<short>(va_arg(args, int));
        case Spec::Length::L:
            return va_arg(args, long);
        case Spec::Length::LL:
            return va_arg(args, long long);
        case Spec::Length::J:
            return va_arg(args, intmax_t);
        case Spec::Length::Z:
        case Spec::Length::T:
            return va_arg(args, ptrdiff_t);
        case Spec::Length::None:
            break;
    }
    return va_arg(args, int);
}

unsigned long long readUnsigned(va_list& args, Spec::Length length) {
    switch (length) {
        case Spec::Length::HH:
            return static_cast<unsigned char>(va_arg(args, unsigned));
        case Spec::Length::H:
            return static_cast<unsigned short>(va_arg(args, unsigned));
        case Spec::Length::L:
            return va_arg(args, unsigned long);
        case Spec::Length::LL:
            return va_arg(args, unsigned long long);
        case Spec::Length::J:
            return va_arg(args, uintmax_t);
        case Spec::Length::Z:
        case Spec::Length::T:
            return va_arg(args, size_t);
        case Spec::Length::None:
            break;
    }
    return va_arg(args, unsigned);
}

// How a format's arguments are kept: one step per argument, in order, read once per format and
// reused while the same text comes back at the same address.
struct Step {
    enum class Kind : uint8_t { Star, Signed, Unsigned, Char, Double, Pointer, String };
    Kind kind;
    Spec::Length length;
    // for a string: the precision given in digits (at most kHeldBytes, which ends it the same), or
    // kNoPrecision, or kStarPrecision for the '*' read just before it
    int16_t precision;
};
constexpr int16_t kNoPrecision = -1;
constexpr int16_t kStarPrecision = -2;
// Each step takes at least three of the held bytes (its conversion's characters in the copied format
// and its value), so no format that can be held has more.
constexpr size_t kMaxSteps = kHeldBytes / 3;

struct Layout {
    const char* key = nullptr;  // the format's address; null for an empty entry
    size_t length = 0;          // of the format, without its 0
    size_t fixed = 0;           // held bytes before any string's characters
    bool held = false;          // false: a format this log does not hold, formatted at once
    size_t steps = 0;
    Step step[kMaxSteps];
    char text[kHeldBytes];  // the format as read, to tell a reused address from the same format
};

// Recent formats, by address. A format given again costs a compare of its text, not a reading.
constexpr size_t kLayoutBits = 6;
constinit Layout layouts[size_t{1} << kLayoutBits];  // guarded by logMutex()

Layout& layoutEntry(const char* format) {
    const auto a = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(format));
    return layouts[(a * 0x9E3779B97F4A7C15ull) >> (64 - kLayoutBits)];
}

// Reads the format into `l`; l.held false where the line could never be held.
void readLayout(const char* format, Layout& l) {
    l.key = nullptr;
    l.held = false;
    l.steps = 0;
    l.length = std::strlen(format);
    if (l.length + 1 > kHeldBytes) return;  // too long to hold or to keep: read again next time
    std::memcpy(l.text, format, l.length + 1);
    l.key = format;
    l.fixed = l.length + 1;
    auto add = [&](Step::Kind kind, Spec::Length length, size_t bytes, int16_t precision) {
        l.fixed += bytes;
        if (l.fixed > kHeldBytes || l.steps == kMaxSteps) return false;
        l.step[l.steps++] = Step{kind, length, precision};
        return true;
    };
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
        Spec s;
        if (!parseSpec(p, s)) return;
        p = s.end;
        for (int i = 0; i < s.stars; ++i)
            if (!add(Step::Kind::Star, Spec::Length::None, sizeof(int), kNoPrecision)) return;
        bool fits = true;
        switch (s.kind) {
            case Spec::Kind::Percent:
                break;
            case Spec::Kind::Signed:
                fits = add(Step::Kind::Signed, s.length, sizeof(long long), kNoPrecision);
                break;
            case Spec::Kind::Unsigned:
                fits = add(Step::Kind::Unsigned, s.length, sizeof(unsigned long long), kNoPrecision);
                break;
            case Spec::Kind::Char:
                fits = add(Step::Kind::Char, s.length, sizeof(int), kNoPrecision);
                break;
            case Spec::Kind::Double:
                fits = add(Step::Kind::Double, s.length, sizeof(double), kNoPrecision);
                break;
            case Spec::Kind::Pointer:
                fits = add(Step::Kind::Pointer, s.length, sizeof(void*), kNoPrecision);
                break;
            case Spec::Kind::String: {
                const int16_t precision =
                    s.starPrecision
                        ? kStarPrecision
                        : static_cast<int16_t>(std::min(s.precision, static_cast<int>(kHeldBytes)));
                // its marker counts here, its characters and their 0 when the line is held
                fits = add(Step::Kind::String, s.length, 1, precision);
                break;
            }
        }
        if (!fits) return;
    }
    l.held = true;
}

// The line's format and a copy of its arguments into `held`, as formatHeld reads them; false where
// they do not fit or the format asks for what is not held.
bool capture(const char* format, va_list& args, Held& held) {
    Layout& l = layoutEntry(format);
    if (l.key != format || std::strncmp(format, l.text, l.length + 1) != 0) readLayout(format, l);
    if (!l.held) return false;
    char* to = held.bytes;
    std::memcpy(to, l.text, l.length + 1);
    to += l.length + 1;
    auto put = [&](auto v) {
        std::memcpy(to, &v, sizeof v);
        to += sizeof v;
    };
    size_t room = kHeldBytes - l.fixed;  // for strings' characters and their 0s
    int star = 0;
    for (size_t i = 0; i < l.steps; ++i) {
        const Step step = l.step[i];
        switch (step.kind) {
            case Step::Kind::Star:
                star = va_arg(args, int);
                put(star);
                break;
            case Step::Kind::Signed:
                put(readSigned(args, step.length));
                break;
            case Step::Kind::Unsigned:
                put(readUnsigned(args, step.length));
                break;
            case Step::Kind::Char:
                put(va_arg(args, int));
                break;
            case Step::Kind::Double:
                put(va_arg(args, double));
                break;
            case Step::Kind::Pointer:
                put(va_arg(args, void*));
                break;
            case Step::Kind::String: {
                const char* text = va_arg(args, const char*);
                if (!text) {
                    put(char{0});
                    break;
                }
                // a precision may end a string that has no terminator of its own; past the room
                // left it does not fit anyway, so no need to look further
                size_t most = room;
                const int precision = step.precision == kStarPrecision ? star : step.precision;
                if (precision >= 0) most = std::min(most, static_cast<size_t>(precision));
                const size_t n = strnlen(text, most);
                if (n + 1 > room) return false;
                room -= n + 1;
                put(char{1});
                std::memcpy(to, text, n);
                to += n;
                put(char{0});
                break;
            }
        }
    }
    held.size = static_cast<size_t>(to - held.bytes);
    return true;
}

template <class T>
T take(const char*& at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    at += sizeof v;
    return v;
}

template <class T>
void appendPiece(std::string& out, const char* spec, const int* stars, int starCount, T value) {
    auto print = [&](char* to, size_t room) {
        switch (starCount) {
            case 0:
                return std::snprintf(to, room, spec, value);
            case 1:
                return std::snprintf(to, room, spec, stars[0], value);
            default:
                return std::snprintf(to, room, spec, stars[0], stars[1], value);
        }
    };
    char buffer[256];
    const int n = print(buffer, sizeof buffer);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(n));
        return;
    }
    std::string wide(static_cast<size_t>(n) + 1, '\0');
    print(wide.data(), wide.size());
    out.append(wide.data(), static_cast<size_t>(n));
}

// The held line, as vsnprintf writes it.
std::string formatHeld(const Held& held) {
    const char* format = held.bytes;
    const char* at = format + std::strlen(format) + 1;
    std::string out;
    const char* p = format;
    while (*p && out.size() <= Log::kLineLength) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<size_t>(percent - p));
        Spec s;
        parseSpec(percent, s);  // it was read the same way when the line was held
        p = s.end;
        if (s.kind == Spec::Kind::Percent) {
            out += '%';
            continue;
        }
        int stars[2] = {};
        for (int i = 0; i < s.stars; ++i)
            stars[i] = take<int>(at);
        // the spec as written, with the length that the held value has
        char spec[64];
        const size_t head = std::min(static_cast<size_t>(s.lengthBegin - s.begin), sizeof spec - 4);
        std::memcpy(spec, s.begin, head);
        size_t len = head;
        if (s.kind == Spec::Kind::Signed || s.kind == Spec::Kind::Unsigned) {
            spec[len++] = 'l';
            spec[len++] = 'l';
        }
        spec[len++] = s.end[-1];
        spec[len] = 0;
        switch (s.kind) {
            case Spec::Kind::Signed:
                appendPiece(out, spec, stars, s.stars, take<long long>(at));
                break;
            case Spec::Kind::Unsigned:
                appendPiece(out, spec, stars, s.stars, take<unsigned long long>(at));
                break;
            case Spec::Kind::Char:
                appendPiece(out, spec, stars, s.stars, take<int>(at));
                break;
            case Spec::Kind::Double:
                appendPiece(out, spec, stars, s.stars, take<double>(at));
                break;
            case Spec::Kind::Pointer:
                appendPiece(out, spec, stars, s.stars, take<void*>(at));
                break;
            case Spec::Kind::String: {
                const char* text = nullptr;
                if (*at++) {
                    text = at;
                    at += std::strlen(at) + 1;
                }
                appendPiece(out, spec, stars, s.stars, text);
                break;
            }
            case Spec::Kind::Percent:
                break;
        }
    }
    if (out.size() > Log::kLineLength) out.resize(Log::kLineLength);
    return out;
}

}  // namespace

void logv(const char* format, va_list args) {
    const bool echoing = echo.load(std::memory_order_relaxed);
    // Nobody reads the line yet: keep what it is made of, straight into the ring. The echo needs
    // its text now.
    if (!echoing) {
        std::lock_guard lock(logMutex());
        Slot& slot = ring().spare();
        va_list mine;
        va_copy(mine, args);
        const bool kept = capture(format, mine, slot.held);
        va_end(mine);
        if (kept) {
            slot.formatted = false;
            ring().takeSpare();
            return;
        }
    }
    char buffer[Log::kLineLength + 1];
    vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(logMutex());
    if (echoing) fprintf(stderr, "%s\n", buffer);
    Slot& slot = ring().spare();
    slot.formatted = true;
    slot.text.assign(buffer);
    ring().takeSpare();
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

std::vector<std::string> Log::lines() {
    std::lock_guard lock(logMutex());
    Ring& r = ring();
    std::vector<std::string> all;
    all.reserve(r.count);
    for (size_t i = 0; i < r.count; ++i) {
        Slot& slot = r.at(i);
        if (!slot.formatted) {
            slot.text = formatHeld(slot.held);
            slot.formatted = true;
        }
        all.push_back(slot.text);
    }
    return all;
}

void Log::clear() {
    std::lock_guard lock(logMutex());
    ring().clear();
}

void Log::setEchoToStderr(bool e) {
    std::lock_guard lock(logMutex());
    echo = e;
}

}  // namespace engine
