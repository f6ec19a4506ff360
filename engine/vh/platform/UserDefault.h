#pragma once

#include <string>

#include "vh/base/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vh {

// The key-value settings store, kept in one SQLite file (table "settings": key, type, value).
// Every set is committed before it returns (synchronous=FULL, one sync per set; no sync for a store
// opened after `FileUtils::setDurableWrites(false)`), so a write survives the process being killed right
// after it; `flush()` is a commit point that never loses earlier writes. A damaged
// file (not a database, truncated, failing the integrity check, a foreign schema) is moved aside under
// "<file>.damaged-YYYYMMDD-HHMMSS", logged as one error line, and the store starts empty.
// Until `open` names a file the store lives in memory. Main thread only.
class UserDefault {
  public:
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // How the last `open` ended.
    enum class OpenOutcome {
        OPENED,     // the file is in use (fresh, as found, or replacing a damaged one moved aside)
        READ_ONLY,  // the file cannot be written: its values were copied into memory, nothing is saved
        IN_MEMORY,  // no file could be read or made there: defaults in memory, nothing is saved
        IN_USE,     // another process held the file past the wait: in memory, nothing is saved
    };

    // The one store (created on first use, in memory until `open`).
    static UserDefault* getInstance();
    // Closes the current file and opens (or creates) the one at `path`; parent folders are created.
    // While another process holds a lock the open waits (up to 10 s) and then shares the file.
    // False when the store works in memory afterwards (see `getOpenOutcome`): a read-only file or folder
    // (one warning; the file's values are kept for the session), nothing readable or creatable there (one
    // warning), the file still held by another process after the wait (one error line).
    static bool open(const std::string& path);
    // The outcome of the last `open` (OPENED before any: an in-memory store by design is not a fault).
    static OpenOutcome getOpenOutcome();
    // Closes the file; later calls work on an empty in-memory store until the next `open`.
    static void close();

    // Stored value converted to the asked type, or `defaultValue` when the key was never written.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // Stores the value under `key` (replacing any value of any type); durable when the call returns.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Adds `delta` to the integer under `key` (a key never written counts as 0) in one change of the
    // file, read and written inside the same transaction, so a second process changing the key at the
    // same time loses nothing; the sum saturates at the int range. Returns the stored result.
    int addToIntegerForKey(const std::string& key, int delta);

    // Groups the sets made until endBatch into one transaction that lands whole: a crash before endBatch
    // keeps none of them, never some (a purchase's price and what it bought). Sets inside a batch are
    // durable once endBatch returns. Batches do not nest: an inner begin/end pair joins the outer one.
    void beginBatch();
    void endBatch();

    // Commit point: everything set before is on disk afterwards. Each set already is, so this costs no
    // disk sync of its own.
    void flush();
    // Every stored key with its value in its stored type (for dumps).
    ValueMap getAllEntries();
    // The file in use; "" while in memory.
    const std::string& getPath() const { return _path; }

  private:
    UserDefault();
    ~UserDefault();

    // DAMAGED: the bytes are not a usable settings file; UNREACHABLE: read-only, unreadable, no room;
    // IN_USE: another process holds a lock.
    enum class OpenResult { OPENED, DAMAGED, UNREACHABLE, IN_USE };

    bool openFile(const std::string& path);
    void openMemory();
    void closeDatabase();
    // Opens and checks `path`, leaving the handle in `_db`; `reason` says what failed.
    OpenResult tryOpen(const std::string& path, std::string& reason);
    // tryOpen, tried again while the result is IN_USE, up to the open wait.
    OpenResult tryOpenWaiting(const std::string& path, std::string& reason);
    // Copies the rows of the file at `path`, opened read-only, into the (in-memory) store; false when it
    // cannot be read.
    bool loadReadOnly(const std::string& path);
    // Classifies the last error of `_db` and copies its message into `reason`.
    OpenResult failure(std::string& reason) const;
    bool prepareStatements();
    void finalizeStatements();
    // True (and the stored value in `out`) when `key` has a row.
    bool readValue(const std::string& key, Value& out);
    void writeRow(const std::string& key, const char* type, const Value& value);
    // A transaction was committed: in a browser the save folder is copied to IndexedDB before it returns.
    static void persistCommit();

    sqlite3* _db = nullptr;              // owning
    sqlite3_stmt* _selectOne = nullptr;  // owning, prepared once per open file
    sqlite3_stmt* _upsert = nullptr;     // owning
    sqlite3_stmt* _addInt = nullptr;     // owning
    sqlite3_stmt* _selectAll = nullptr;  // owning
    std::string _path;
    int _batchDepth = 0;  // open beginBatch calls
    OpenOutcome _outcome = OpenOutcome::OPENED;
};

}  // namespace vh
