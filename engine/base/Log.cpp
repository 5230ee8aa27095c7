#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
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

// The newest kCapacity lines, oldest at `first`.
struct Ring {
    std::unique_ptr<Slot[]> slots;
    size_t first = 0, count = 0;

    Slot& push() {
        if (!slots) slots = std::make_unique<Slot[]>(Log::kCapacity);
        const size_t at = (first + count) % Log::kCapacity;
        if (count < Log::kCapacity)
            ++count;
        else
            first = (first + 1) % Log::kCapacity;
        return slots[at];
    }
};

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
Ring& ring() {
    static Ring r;
    return r;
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

struct Writer {
    Held& held;
    bool put(const void* from, size_t n) {
        if (held.size + n > kHeldBytes) return false;
        std::memcpy(held.bytes + held.size, from, n);
        held.size += n;
        return true;
    }
    template <class T>
    bool value(T v) {
        return put(&v, sizeof v);
    }
};

// The format and the arguments it takes, copied; false where they do not fit or the format asks
// for what is not held.
bool capture(const char* format, va_list& args, Held& held) {
    Writer w{held};
    if (!w.put(format, std::strlen(format) + 1)) return false;
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
        Spec s;
        if (!parseSpec(p, s)) return false;
        p = s.end;
        int precision = s.precision;
        for (int i = 0; i < s.stars; ++i) {
            const int star = va_arg(args, int);
            if (!w.value(star)) return false;
            if (s.starPrecision && i == s.stars - 1) precision = star;
        }
        bool fits = true;
        switch (s.kind) {
            case Spec::Kind::Percent:
                break;
            case Spec::Kind::Signed:
                fits = w.value(readSigned(args, s.length));
                break;
            case Spec::Kind::Unsigned:
                fits = w.value(readUnsigned(args, s.length));
                break;
            case Spec::Kind::Char:
                fits = w.value(va_arg(args, int));
                break;
            case Spec::Kind::Double:
                fits = w.value(va_arg(args, double));
                break;
            case Spec::Kind::Pointer:
                fits = w.value(va_arg(args, void*));
                break;
            case Spec::Kind::String: {
                const char* text = va_arg(args, const char*);
                if (!text) {
                    fits = w.value(char{0});
                    break;
                }
                // a precision may end a string that has no terminator of its own
                const size_t n =
                    precision >= 0 ? strnlen(text, static_cast<size_t>(precision)) : std::strlen(text);
                fits = w.value(char{1}) && w.put(text, n) && w.value(char{0});
                break;
            }
        }
        if (!fits) return false;
    }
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
    // Nobody reads the line yet: keep what it is made of. The echo needs its text now.
    Held held;
    bool kept = false;
    if (!echoing) {
        va_list mine;
        va_copy(mine, args);
        kept = capture(format, mine, held);
        va_end(mine);
    }
    char buffer[Log::kLineLength + 1];
    if (!kept) vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(logMutex());
    if (echoing) fprintf(stderr, "%s\n", buffer);
    Slot& slot = ring().push();
    slot.formatted = !kept;
    if (kept) {
        std::memcpy(slot.held.bytes, held.bytes, held.size);
        slot.held.size = held.size;
    } else {
        slot.text.assign(buffer);
    }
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
        Slot& slot = r.slots[(r.first + i) % kCapacity];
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
    ring().first = 0;
    ring().count = 0;
}

void Log::setEchoToStderr(bool e) {
    std::lock_guard lock(logMutex());
    echo = e;
}

}  // namespace engine
