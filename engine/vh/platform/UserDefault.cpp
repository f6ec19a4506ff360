#include "vh/platform/UserDefault.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/StoreAllocator.h"
#include "vh/platform/WebSaveFolder.h"

namespace vh {

namespace {

// These names are written into the type column of saved files. Renaming one would make older rows
// of that type load as strings, since `columnValue` treats an unknown type as text.
constexpr const char* kTypeBool = "bool";
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// ms a writer waits for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 5000;
// ms an open keeps retrying while another process holds a lock the busy handler does not wait for (the
// switch to WAL on a fresh file), and the pause between tries.
constexpr int kOpenWaitMs = 10000;
constexpr int kOpenRetryMs = 20;

bool isBusy(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 5, which is SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's check lists one problem per line; a log line stays one line.
std::string oneLine(std::string text) {
    // The search resumes where the replacement begins; the inserted text holds no line break, so
    // the loop ends.
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos;
         at = text.find_first_of("\r\n", at)) {
        text.replace(at, 1, "; ");
    }
    return text;
}

// Result codes that mean the bytes on disk are not a usable settings database (as opposed to a file we
// merely cannot reach right now: locked, unreadable, disk full).
bool isDamage(int code) {
    const int primary = code & 0xff;
    // SQLITE_ERROR is included because a `settings` table lacking the expected columns fails with
    // it when the statements are prepared.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

// Local time as YYYYMMDD-HHMMSS, for the name of a file moved aside.
std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A name beside `path` that no file holds yet: "<path>.damaged-<time>", then "-2", "-3", ... on clashes.
std::string freeAsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + timestampNow();
    std::string candidate = base;
    std::error_code ec;
    // On an error `exists` returns false, which ends the loop; a real obstacle then shows up in
    // the rename.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the damaged file and the journal files that belong to it; returns the new name of the file.
std::string moveAside(const std::string& path) {
    std::string aside = freeAsideName(path);  // not const: returned by move
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        return "";
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code sideEc;
        if (std::filesystem::exists(path + suffix, sideEc)) {
            std::filesystem::rename(path + suffix, aside + suffix, sideEc);
        }
    }
    return aside;
}

// The stored type name, not SQLite's own column type, decides which kind of `Value` is built. Text
// is copied into a string at once because SQLite's pointer lasts only until the next step, reset
// or conversion.
Value columnValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(statement, typeColumn));
    const std::string type = typeText ? typeText : "";
    if (type == kTypeBool) {
        return Value(sqlite3_column_int(statement, valueColumn) != 0);
    }
    if (type == kTypeInt) {
        return Value(sqlite3_column_int(statement, valueColumn));
    }
    if (type == kTypeFloat) {
        return Value(static_cast<float>(sqlite3_column_double(statement, valueColumn)));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, valueColumn));
    return Value(std::string(text ? text : ""));
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

bool UserDefault::open(const std::string& path) {
    return getInstance()->openFile(path);
}

void UserDefault::close() {
    UserDefault* store = getInstance();
    store->closeDatabase();
    // A working store must follow at once: without prepared statements, getters return only
    // defaults and setters drop their values.
    store->openMemory();
    store->_outcome = OpenOutcome::OPENED;
}

UserDefault::UserDefault() {
    // Before SQLite's first use: its statements then work in recycled memory (a write per kill
    // allocates nothing once it has run).
    if (!StoreAllocator::install()) {
        logWarn("USERDEFAULT: SQLite was in use already; it keeps its own memory");
    }
    openMemory();
}

UserDefault::~UserDefault() {
    closeDatabase();
}

UserDefault::OpenOutcome UserDefault::getOpenOutcome() {
    return getInstance()->_outcome;
}

bool UserDefault::openFile(const std::string& path) {
    // The current store goes first, whatever the outcome; values set while in memory are not
    // carried into the file.
    closeDatabase();
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // An error here is not checked, because a folder that could not be made causes the open
        // below to fail with its own reason.
        std::filesystem::create_directories(parent, ec);
    }
    std::string reason;
    const OpenResult result = tryOpenWaiting(path, reason);
    reason = oneLine(reason);
    if (result == OpenResult::OPENED) {
        // Set only after the open, since `closeDatabase` has cleared it.
        _path = path;
        _outcome = OpenOutcome::OPENED;
        return true;
    }
    // A failed try can leave a handle open. It must go before `openMemory` reuses `_db` and before
    // the file is moved.
    closeDatabase();
    if (result == OpenResult::IN_USE) {
        logError("USERDEFAULT: [%s] is held by another process (%s); settings stay in memory", path.c_str(),
                 reason.c_str());
        openMemory();
        _outcome = OpenOutcome::IN_USE;
        return false;
    }
    if (result == OpenResult::UNREACHABLE) {
        // The memory store has to exist first, because `loadReadOnly` copies the rows into
        // whatever store is open.
        openMemory();
        if (loadReadOnly(path)) {
            logWarn("USERDEFAULT: [%s] cannot be written (%s); progress is shown but will not be saved",
                    path.c_str(), reason.c_str());
            _outcome = OpenOutcome::READ_ONLY;
        } else {
            logWarn(
                "USERDEFAULT: [%s] cannot be opened (%s); starting with defaults, progress will not be saved",
                path.c_str(), reason.c_str());
            _outcome = OpenOutcome::IN_MEMORY;
        }
        // False even when the old values were loaded, because nothing will be saved;
        // `getOpenOutcome` tells READ_ONLY and IN_MEMORY apart.
        return false;
    }
    // Only DAMAGED gets this far. A locked or unreachable file is never moved, as its contents may
    // be perfectly good.
    const std::string aside = moveAside(path);
    std::string freshReason;
    // When the move failed the second open is skipped, as it would meet the same damaged file.
    if (aside.empty() || tryOpenWaiting(path, freshReason) != OpenResult::OPENED) {
        closeDatabase();
        logError("USERDEFAULT: [%s] is damaged (%s) and %s; settings stay in memory", path.c_str(),
                 reason.c_str(), aside.empty() ? "cannot be moved aside" : "no fresh file can be made there");
        openMemory();
        _outcome = OpenOutcome::IN_MEMORY;
        return false;
    }
    logError("USERDEFAULT: [%s] is damaged (%s); moved to [%s], starting with defaults", path.c_str(),
             reason.c_str(), aside.c_str());
    _path = path;
    _outcome = OpenOutcome::OPENED;
    return true;
}

UserDefault::OpenResult UserDefault::tryOpenWaiting(const std::string& path, std::string& reason) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenWaitMs);
    for (;;) {
        const OpenResult result = tryOpen(path, reason);
        // The deadline is checked after a try, so at least one is made. A try may itself wait for
        // the busy timeout, so the whole can last longer than `kOpenWaitMs`. On the last try the
        // handle is left for the caller to close.
        if (result != OpenResult::IN_USE || std::chrono::steady_clock::now() >= deadline) {
            return result;
        }
        // The next `tryOpen` overwrites `_db`, so this handle must be closed first.
        closeDatabase();
        std::this_thread::sleep_for(std::chrono::milliseconds(kOpenRetryMs));
    }
}

bool UserDefault::loadReadOnly(const std::string& path) {
    std::error_code ec;
    // No file means no earlier settings to show, and the caller falls back to defaults.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    // Plain read-only first (it sees a write-ahead log left by a crash); "immutable" when the folder
    // cannot even hold the shared-memory file a read needs.
    std::vector<std::pair<std::string, Value>> rows;
    bool read = false;
    for (const std::string& uri : {"file:" + path + "?mode=ro", "file:" + path + "?immutable=1"}) {
        sqlite3* file = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* all = nullptr;
            if (sqlite3_prepare_v2(file, "SELECT key, type, value FROM settings;", -1, &all, nullptr) ==
                SQLITE_OK) {
                int step = SQLITE_ROW;
                while ((step = sqlite3_step(all)) == SQLITE_ROW) {
                    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                    rows.emplace_back(key ? key : "", columnValue(all, 1, 2));
                }
                // Only SQLITE_DONE proves that the whole table was read; an error midway makes the
                // attempt count as failed.
                read = step == SQLITE_DONE;
            }
            sqlite3_finalize(all);
        }
        // Stands outside the success branch because SQLite usually hands out a handle even when
        // opening fails; closing a null one does nothing.
        sqlite3_close(file);
        if (read) {
            break;
        }
        // Drops the rows of a partial read so that the second attempt starts from an empty list.
        rows.clear();
    }
    if (!read) {
        return false;
    }
    // The session plays on a copy in memory: the file stays as it was.
    for (const auto& [key, value] : rows) {
        // Turns the value's kind back into its type name, the reverse of `columnValue`, so the
        // copy answers getters as the file would.
        const Value::Type kind = value.getType();
        writeRow(key,
                 kind == Value::Type::BOOLEAN   ? kTypeBool
                 : kind == Value::Type::INTEGER ? kTypeInt
                 : kind == Value::Type::FLOAT   ? kTypeFloat
                                                : kTypeString,
                 value);
    }
    return true;
}

void UserDefault::openMemory() {
    std::string reason;
    // Uses the same path as a file, so the memory store gets the same table and statements. SQLite
    // keeps its own journal mode for a memory database without reporting an error for the WAL
    // request.
    if (tryOpen(":memory:", reason) != OpenResult::OPENED) {
        logError("USERDEFAULT: in-memory store failed (%s)", reason.c_str());
    }
    _path.clear();
}

void UserDefault::closeDatabase() {
    // Must come before the close: `sqlite3_close` refuses with SQLITE_BUSY while prepared
    // statements remain.
    finalizeStatements();
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
    _path.clear();
}

UserDefault::OpenResult UserDefault::tryOpen(const std::string& path, std::string& reason) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        reason = _db ? sqlite3_errmsg(_db) : "out of memory";
        return OpenResult::UNREACHABLE;
    }
    // A file the process may not write is opened read-only without an error; it is not a store to keep.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::UNREACHABLE;
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // WAL keeps a commit to one synced append; FULL syncs it before the write returns. OFF leaves the
    // syncing to the system: a killed program loses nothing, a crash of the machine may.
    const char* setup = FileUtils::hasDurableWrites() ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                                      : "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;";
    if (sqlite3_exec(_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failure(reason);
    }
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) {
        return failure(reason);
    }
    const int step = sqlite3_step(check);
    const auto* verdict =
        step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    reason = verdict ? verdict : sqlite3_errmsg(_db);
    const bool healthy = verdict && reason == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        const int code = sqlite3_extended_errcode(_db);
        if (step != SQLITE_ROW && isBusy(code)) {
            return OpenResult::IN_USE;
        }
        return step == SQLITE_ROW || isDamage(code) ? OpenResult::DAMAGED : OpenResult::UNREACHABLE;
    }
    const char* schema =
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);";
    if (sqlite3_exec(_db, schema, nullptr, nullptr, nullptr) != SQLITE_OK || !prepareStatements()) {
        return failure(reason);
    }
    reason.clear();
    return OpenResult::OPENED;
}

UserDefault::OpenResult UserDefault::failure(std::string& reason) const {
    reason = sqlite3_errmsg(_db);
    // SQLite keeps only the latest error of a connection, so this must run before any other call
    // on `_db`.
    const int code = sqlite3_extended_errcode(_db);
    if (isBusy(code)) {
        return OpenResult::IN_USE;
    }
    return isDamage(code) ? OpenResult::DAMAGED : OpenResult::UNREACHABLE;
}

bool UserDefault::prepareStatements() {
    return sqlite3_prepare_v2(_db, "SELECT type, value FROM settings WHERE key = ?1;", -1, &_selectOne,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db,
                              "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                              -1, &_upsert, nullptr) == SQLITE_OK &&
           // The sum is clamped inside SQLite: it is computed in 64 bits there, so it cannot wrap.
           sqlite3_prepare_v2(_db,
                              "INSERT INTO settings (key, type, value) "
                              "VALUES (?1, 'int', MAX(-2147483648, MIN(2147483647, ?2))) "
                              "ON CONFLICT(key) DO UPDATE SET type = 'int', value = "
                              "MAX(-2147483648, MIN(2147483647, CAST(value AS INTEGER) + ?2)) "
                              "RETURNING value;",
                              -1, &_addInt, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "SELECT key, type, value FROM settings ORDER BY key;", -1, &_selectAll,
                              nullptr) == SQLITE_OK;
}

void UserDefault::finalizeStatements() {
    for (sqlite3_stmt** statement : {&_selectOne, &_upsert, &_addInt, &_selectAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

bool UserDefault::readValue(const std::string& key, Value& out) {
    if (!_selectOne) {
        return false;
    }
    sqlite3_reset(_selectOne);
    sqlite3_bind_text(_selectOne, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Anything but a row counts as not found, a read error included, so the getter then returns
    // its default.
    const bool found = sqlite3_step(_selectOne) == SQLITE_ROW;
    if (found) {
        out = columnValue(_selectOne, 0, 1);
    }
    // Ends the read; a statement left on its row would keep a read transaction open and hold back
    // checkpoints. `out` was filled before, as the row's text is lost here.
    sqlite3_reset(_selectOne);
    return found;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Value value;
    return readValue(key, value) ? value.asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Value value;
    return readValue(key, value) ? value.asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    Value value;
    return readValue(key, value) ? value.asFloat() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Value value;
    return readValue(key, value) ? value.asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    writeRow(key, kTypeBool, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    writeRow(key, kTypeInt, Value(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    writeRow(key, kTypeFloat, Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    writeRow(key, kTypeString, Value(value));
}

void UserDefault::writeRow(const std::string& key, const char* type, const Value& value) {
    if (!_upsert) {
        return;
    }
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(_upsert, 2, type, -1, SQLITE_STATIC);
    const Value::Type kind = value.getType();
    if (kind == Value::Type::BOOLEAN || kind == Value::Type::INTEGER) {
        sqlite3_bind_int(_upsert, 3, value.asInt());
    } else if (kind == Value::Type::FLOAT) {
        sqlite3_bind_double(_upsert, 3, value.asFloat());
    } else {
        const std::string text = value.asString();
        sqlite3_bind_text(_upsert, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Autocommit: the step is one synced transaction, so the write is durable once it returns.
    if (sqlite3_step(_upsert) != SQLITE_DONE) {
        logError("USERDEFAULT: [%s] not saved (%s)", key.c_str(), sqlite3_errmsg(_db));
    } else if (sqlite3_get_autocommit(_db) != 0) {
        persistCommit();
    }
    sqlite3_reset(_upsert);
}

int UserDefault::addToIntegerForKey(const std::string& key, int delta) {
    if (!_addInt) {
        return 0;
    }
    sqlite3_reset(_addInt);
    sqlite3_bind_text(_addInt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_addInt, 2, delta);
    int stored = 0;
    int step = sqlite3_step(_addInt);
    if (step == SQLITE_ROW) {
        stored = sqlite3_column_int(_addInt, 0);
        step = sqlite3_step(_addInt);
    }
    // Autocommit: the change is committed and synced when the statement has run to its end.
    if (step != SQLITE_DONE) {
        logError("USERDEFAULT: [%s] not changed by %d (%s)", key.c_str(), delta, sqlite3_errmsg(_db));
        stored = getIntegerForKey(key, 0);
    }
    sqlite3_reset(_addInt);
    return stored;
}

void UserDefault::beginBatch() {
    // Only the outermost call begins a transaction; nested ones just count. IMMEDIATE takes the
    // write lock now, so any wait for another process happens here and not at the first write.
    // Until the matching COMMIT, writes of the batch are not yet durable.
    if (_batchDepth++ == 0 && _db != nullptr &&
        sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logError("USERDEFAULT: batch not started (%s); its writes land one by one", sqlite3_errmsg(_db));
    }
}

void UserDefault::endBatch() {
    if (_batchDepth == 0) {
        return;
    }
    if (--_batchDepth != 0 || _db == nullptr || sqlite3_get_autocommit(_db) != 0) {
        return;
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logError("USERDEFAULT: batch not saved (%s)", sqlite3_errmsg(_db));
    } else {
        persistCommit();
    }
}

void UserDefault::persistCommit() {
#ifdef __EMSCRIPTEN__
    // In a browser the file lives in memory until the save folder is copied to IndexedDB.
    WebSaveFolder::persist();
#endif
}

void UserDefault::flush() {
    // Every set is already committed and synced to the write-ahead log, so there is nothing to do: a
    // checkpoint here would cost three more syncs per write. SQLite folds the log into the main file by
    // itself every 1000 pages and when the last connection closes.
}

ValueMap UserDefault::getAllEntries() {
    ValueMap entries;
    if (!_selectAll) {
        return entries;
    }
    // Rewinds the shared statement so that the listing starts at the first row; the reset after
    // the loop releases the read.
    sqlite3_reset(_selectAll);
    while (sqlite3_step(_selectAll) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(_selectAll, 0));
        entries[key ? key : ""] = columnValue(_selectAll, 1, 2);
    }
    sqlite3_reset(_selectAll);
    return entries;
}

}  // namespace vh
