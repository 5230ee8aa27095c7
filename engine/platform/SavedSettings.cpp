#include "engine/platform/SavedSettings.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.db";

// The type column holds the number of SavedSettings::Type; files on players' devices depend on it.
static_assert(static_cast<int>(SavedSettings::Type::Integer) == 0);
static_assert(static_cast<int>(SavedSettings::Type::Bool) == 1);
static_assert(static_cast<int>(SavedSettings::Type::String) == 2);

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";

// atoi-like: optional blanks and sign, then the leading digits; saturates instead of overflowing.
int leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

SavedSettings::SavedSettings(const std::string& folder) {
    if (!folder.empty()) path_ = (std::filesystem::path(folder) / kFileName).string();
    open();
}

SavedSettings::~SavedSettings() {
    close();
}

void SavedSettings::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void SavedSettings::open() {
    if (path_.empty()) return;  // in memory only: the map is the store
    std::string error;
    if (openFile(error)) return;
    int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    close();
    cache_.clear();
    // Another process holding the file is no reason to set it aside.
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED || !exists(path_)) {
        log("SavedSettings: cannot open %s (%s); settings are kept in memory only", path_.c_str(),
            error.c_str());
        return;
    }
    std::string aside = setAside();
    if (aside.empty()) {
        log("SavedSettings: %s is unreadable (%s) and cannot be moved aside; settings are kept in memory "
            "only",
            path_.c_str(), error.c_str());
        return;
    }
    log("SavedSettings: %s is unreadable (%s); moved aside to %s, starting a fresh store", path_.c_str(),
        error.c_str(), aside.c_str());
    if (openFile(error)) return;
    log("SavedSettings: cannot create %s (%s); settings are kept in memory only", path_.c_str(),
        error.c_str());
    close();
    cache_.clear();
}

bool SavedSettings::openFile(std::string& error) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    auto fail = [&] {
        error = sqlite3_errmsg(db_);
        return false;
    };
    // Runs a statement and joins the first column of its rows with "; ".
    auto text = [&](const char* sql, std::string& out) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!out.empty()) out += "; ";
            const unsigned char* column = sqlite3_column_text(statement, 0);
            out += column ? reinterpret_cast<const char*>(column) : "";
        }
        return sqlite3_finalize(statement) == SQLITE_OK;
    };

    // Everything is checked by reading before anything is written, so that a file set aside is
    // exactly the file that was found.
    std::string check;
    if (!text("PRAGMA integrity_check", check)) return fail();
    if (check != "ok") {
        error = "integrity check: " + check;
        return false;
    }
    std::string found;
    if (!text("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'", found))
        return fail();
    // A foreign table of the same name fails here.
    if (!found.empty() &&
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
        return fail();

    std::string mode;
    if (!text("PRAGMA journal_mode=WAL", mode)) return fail();
    if (mode != "wal") {
        error = "journal mode " + mode + " instead of wal";
        return false;
    }
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (found.empty()) {
        if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
        if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
            return fail();
    }

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr) != SQLITE_OK) return fail();
    int step = SQLITE_OK;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        switch (sqlite3_column_int(statement, 1)) {
            case static_cast<int>(Type::Bool):
                cache_[name] = {Type::Bool, sqlite3_column_int(statement, 2) != 0};
                break;
            case static_cast<int>(Type::String): {
                const char* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
                cache_[name] = {
                    Type::String,
                    std::string(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(statement, 2)))};
                break;
            }
            default:
                cache_[name] = {Type::Integer, sqlite3_column_int(statement, 2)};
                break;
        }
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) return fail();
    return true;
}

std::string SavedSettings::setAside() {
    std::string aside;
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path_ + ".corrupt-" + std::to_string(n);
        if (!exists(candidate)) {
            aside = candidate;
            break;
        }
    }
    if (aside.empty() || std::rename(path_.c_str(), aside.c_str()) != 0) return {};
    // A log left from the old file would be replayed into the fresh store.
    std::error_code ignored;
    std::filesystem::remove(path_ + "-wal", ignored);
    std::filesystem::remove(path_ + "-shm", ignored);
    return aside;
}

int SavedSettings::getIntegerForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return 0;
    const auto& [type, value] = found->second;
    switch (type) {
        case Type::Integer:
            return std::get<int>(value);
        case Type::Bool:
            return std::get<bool>(value) ? 1 : 0;
        case Type::String:
            return leadingInteger(std::get<std::string>(value));
    }
    return 0;
}

bool SavedSettings::getBoolForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return false;
    const auto& [type, value] = found->second;
    switch (type) {
        case Type::Integer:
            return std::get<int>(value) != 0;
        case Type::Bool:
            return std::get<bool>(value);
        case Type::String:
            return leadingInteger(std::get<std::string>(value)) != 0;
    }
    return false;
}

std::string SavedSettings::getStringForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return {};
    const auto& [type, value] = found->second;
    switch (type) {
        case Type::Integer:
            return std::to_string(std::get<int>(value));
        case Type::Bool:
            return std::get<bool>(value) ? "1" : "0";
        case Type::String:
            return std::get<std::string>(value);
    }
    return {};
}

void SavedSettings::setIntegerForKey(const std::string& key, int value) {
    write(key, Type::Integer, value);
}

void SavedSettings::setBoolForKey(const std::string& key, bool value) {
    write(key, Type::Bool, value);
}

void SavedSettings::setStringForKey(const std::string& key, const std::string& value) {
    write(key, Type::String, value);
}

bool SavedSettings::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return cache_.count(key) != 0;
}

std::vector<SavedSettings::Entry> SavedSettings::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> all;
    all.reserve(cache_.size());
    for (const auto& [key, typed] : cache_)
        all.push_back({key, typed.first, typed.second});
    return all;
}

void SavedSettings::write(const std::string& key, Type type,
                          const std::variant<int, bool, std::string>& value) {
    std::lock_guard lock(mutex_);
    // The map keeps the value for this run even when the disk refuses it.
    cache_[key] = {type, value};
    if (!upsert_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    switch (type) {
        case Type::Integer:
            sqlite3_bind_int(upsert_, 3, std::get<int>(value));
            break;
        case Type::Bool:
            sqlite3_bind_int(upsert_, 3, std::get<bool>(value) ? 1 : 0);
            break;
        case Type::String: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        log("SavedSettings: could not save \"%s\": %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

}  // namespace engine
