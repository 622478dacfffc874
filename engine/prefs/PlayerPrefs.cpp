/*
 * Keeps preferences in a process-wide map and mirrors the changes to a SQLite file. Reads are
 * answered from the map; setters and deletions change the map at once and note the key in pending
 * sets, which Save replays inside one transaction and clears once the commit succeeds. Open closes
 * the previous store, loads the whole file into memory and, when that fails on an existing file,
 * moves it aside and tries once more. Without a database handle the same calls work on memory
 * alone, and Save just discards the pending marks.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <sqlite3.h>
#include <system_error>

namespace fs = std::filesystem;

namespace engine
{
namespace
{
using Value = std::variant<int, float, std::string>;

// Invariant: a key is in at most one of dirty and deleted, and a dirty key has an entry in values.
// Put and DeleteKey keep this by taking the key out of one set when they add it to the other.
struct Store
{
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;
    std::set<std::string, std::less<>> deleted;
    bool deleteAll = false;
    bool closedFile = false; // a file store was closed: later writes are lost, so say so once
    sqlite3* db = nullptr;
    fs::path file;
    std::function<void()> onSaved;

    bool Pending() const { return deleteAll || !dirty.empty() || !deleted.empty(); }
    void ForgetPending()
    {
        dirty.clear();
        deleted.clear();
        deleteAll = false;
    }
};

Store& S()
{
    static Store store;
    // A reset is not a quit: what was not saved is dropped, as if the process had started again.
    [[maybe_unused]] static const bool registered = GlobalState::Register("prefs",
                                                                          []
                                                                          {
                                                                              if (store.db)
                                                                                  sqlite3_close(store.db);
                                                                              store = Store{};
                                                                          });
    return store;
}

// Prepared statement that finalises itself.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        _ok = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) == SQLITE_OK;
    }
    // Finalising a null statement does nothing, so this also covers a failed prepare. Statements
    // must be gone before sqlite3_close, which otherwise refuses to close the connection; the
    // functions below hold them as locals, so they end on return.
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return _ok; }
    sqlite3_stmt* get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
    bool _ok = false;
};

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

bool ReadAll(sqlite3* db, std::map<std::string, Value, std::less<>>& out)
{
    // A healthy file yields the single row "ok"; damage yields a description instead, and a file
    // that is not a database gives an error. Both count as unreadable for the caller.
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") return false;

    // A new store has no table until its first flush creates it: that spares a synced write on the way to the
    // first frame.
    Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!exists.ok()) return false;
    const int found = sqlite3_step(exists.get());
    if (found == SQLITE_DONE) return true;
    if (found != SQLITE_ROW) return false;

    Statement select(db, "SELECT key, type, value FROM prefs");
    if (!select.ok()) return false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW)
    {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (!keyText) continue;
        // By length, not up to the first zero byte: a string may hold zero bytes.
        const std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        // The stored number is the PrefType value, which WritePending takes from the variant's
        // index: 0 int, 1 float, 2 string. Reordering either list would misread existing files.
        switch (static_cast<PrefType>(sqlite3_column_int(select.get(), 1)))
        {
        case PrefType::Int:
        {
            // An edited store may hold any 64-bit value; one that an int cannot hold is not ours.
            const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                Log::Warning("Preference \"" + key + "\" holds " + std::to_string(v) +
                             ", which does not fit an int; skipped");
            else
                out[key] = static_cast<int>(v);
            break;
        }
        case PrefType::Float:
        {
            const double v = sqlite3_column_double(select.get(), 2);
            // Checked as a double before the cast, since converting a value beyond the float range
            // is undefined behaviour. For example 1e39 is skipped, as the largest float is about
            // 3.4e38.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                Log::Warning("Preference \"" + key + "\" holds " + std::to_string(v) +
                             ", which does not fit a float; skipped");
            else
                out[key] = static_cast<float>(v);
            break;
        }
        case PrefType::String:
        {
            // The text is fetched before its byte count, because fetching it may convert the value
            // and change its length. A NULL value loads as an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
            out[key] = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select.get(), 2)))
                            : std::string();
            break;
        }
        default:
            Log::Warning("Preference \"" + key + "\" has an unknown type; skipped");
            break;
        }
    }
    return rc == SQLITE_DONE;
}

// Opens and reads the whole store; on failure nothing stays open and `why` says what went wrong.
bool TryOpen(const fs::path& file, std::string& why)
{
    Store& s = S();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK)
    {
        // SQLite usually hands back a handle even when opening fails, so the message is copied
        // from it before it is closed. A null handle means that it could not be allocated.
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // A rollback journal with full syncs: a transaction is either wholly on disk or not at all.
    std::map<std::string, Value, std::less<>> values;
    const bool ok =
        Exec(db, "PRAGMA journal_mode=DELETE") && Exec(db, "PRAGMA synchronous=FULL") && ReadAll(db, values);
    if (!ok)
    {
        why = sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    // The shared store changes only after everything was read, so a failed attempt leaves it
    // untouched. The old handle is overwritten, not closed, so the caller must have closed it
    // before, as Open does.
    s.db = db;
    s.closedFile = false;
    s.file = file;
    s.values = std::move(values);
    s.ForgetPending();
    return true;
}

std::string Timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store (and any journal beside it) out of the way; returns the new name.
fs::path MoveAside(const fs::path& file)
{
    fs::path target = file;
    target += ".corrupt-" + Timestamp();
    std::error_code ec;
    // The timestamp counts whole seconds, so a second move within the same second would meet a
    // taken name; it then gets "-2", the next one "-3" and so on.
    for (int n = 2; fs::exists(target, ec); ++n)
    {
        target = file;
        target += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) fs::remove(file, ec);
    // A journal left by the old file must not be replayed into the fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
    {
        fs::path side = file;
        side += suffix;
        if (!fs::exists(side, ec)) continue;
        fs::path sideTarget = target;
        sideTarget += suffix;
        fs::rename(side, sideTarget, ec);
        if (ec) fs::remove(side, ec);
    }
    return target;
}

bool BindKey(sqlite3_stmt* stmt, int index, const std::string& key)
{
    return sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// Replays the pending changes in a fixed order: the full wipe, single deletions, then changed
// values. The wipe has to come first: after DeleteAll and SetInt("a", 1) the table ends with just
// the row "a". Must run inside the transaction that Save opens, since a false return can leave
// some rows already changed, which the rollback then undoes.
bool WritePending(sqlite3* db)
{
    Store& s = S();
    if (!Exec(db, kCreateTable)) return false;
    if (s.deleteAll && !Exec(db, "DELETE FROM prefs")) return false;
    {
        Statement del(db, "DELETE FROM prefs WHERE key = ?1");
        if (!del.ok()) return false;
        for (const std::string& key : s.deleted)
        {
            sqlite3_reset(del.get());
            if (!BindKey(del.get(), 1, key) || sqlite3_step(del.get()) != SQLITE_DONE) return false;
        }
    }
    Statement put(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    if (!put.ok()) return false;
    for (const std::string& key : s.dirty)
    {
        auto it = s.values.find(key);
        if (it == s.values.end()) continue;
        sqlite3_stmt* stmt = put.get();
        sqlite3_reset(stmt);
        bool ok = BindKey(stmt, 1, key) &&
                  sqlite3_bind_int(stmt, 2, static_cast<int>(it->second.index())) == SQLITE_OK;
        if (const int* i = std::get_if<int>(&it->second))
            ok = ok && sqlite3_bind_int(stmt, 3, *i) == SQLITE_OK;
        else if (const float* f = std::get_if<float>(&it->second))
            ok = ok && sqlite3_bind_double(stmt, 3, static_cast<double>(*f)) == SQLITE_OK;
        else
        {
            const std::string& text = std::get<std::string>(it->second);
            ok = ok && sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()),
                                         SQLITE_TRANSIENT) == SQLITE_OK;
        }
        if (!ok || sqlite3_step(stmt) != SQLITE_DONE) return false;
    }
    return true;
}

// Common path of the setters. Setting a deleted key cancels its deletion, as INSERT OR REPLACE
// overwrites the old row anyway. Values are not compared, so writing the same value again still
// marks the key dirty.
void Put(std::string_view key, Value value)
{
    Store& s = S();
    if (s.closedFile)
    {
        s.closedFile = false;
        Log::Warning("Preference \"" + std::string(key) +
                     "\" written after the store was closed; it will not be kept");
    }
    auto it = s.values.find(key);
    if (it == s.values.end())
        it = s.values.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    s.deleted.erase(it->first);
    s.dirty.insert(it->first);
}

// Null both for a missing key and for a key of another type. The pointer refers into the map, so
// it must not be kept across a change of that entry; the getters copy from it at once.
template <class T> const T* Find(std::string_view key)
{
    Store& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}
} // namespace

bool PlayerPrefs::Open(const fs::path& dir)
{
    Close();
    // Close may have marked the store as closed, which would make the next Put warn of a lost
    // write. The flag is reset because the store stays usable, in memory if no file opens.
    S().closedFile = false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path file = dir / kFileName;
    std::string why;
    if (TryOpen(file, why)) return true;
    if (fs::exists(file, ec))
    {
        const fs::path aside = MoveAside(file);
        Log::Error("The preferences store " + file.string() + " cannot be read (" + why + "); moved it to " +
                   aside.string() + " and started a fresh one");
        if (TryOpen(file, why)) return true;
    }
    Log::Error("Cannot create the preferences store " + file.string() + " (" + why +
               "); preferences are kept in memory only");
    return false;
}

void PlayerPrefs::OpenInMemory()
{
    Close();
    S().closedFile = false;
}

void PlayerPrefs::Close()
{
    Store& s = S();
    if (s.db)
    {
        // Needs the handle, so it runs before the close. If saving fails, the error is logged and
        // the pending changes are dropped below.
        Save();
        sqlite3_close(s.db);
        s.closedFile = true;
    }
    s.db = nullptr;
    s.file.clear();
    s.values.clear();
    s.ForgetPending();
}

bool PlayerPrefs::IsPersistent()
{
    return S().db != nullptr;
}
fs::path PlayerPrefs::FilePath()
{
    return S().file;
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    Put(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    Put(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    Put(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue)
{
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return S().values.find(key) != S().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.dirty.erase(it->first);
    s.deleted.insert(it->first);
    s.values.erase(it);
}

void PlayerPrefs::DeleteAll()
{
    Store& s = S();
    // Single marks are redundant once the whole table is to be wiped. Keys set afterwards become
    // dirty again and are written after the wipe.
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = true;
}

bool PlayerPrefs::Save()
{
    Store& s = S();
    if (!s.Pending()) return true;
    if (!s.db)
    {
        s.ForgetPending();
        return true;
    }
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here, before any row
    // is touched.
    if (!Exec(s.db, "BEGIN IMMEDIATE"))
    {
        Log::Error(std::string("Cannot save preferences: ") + sqlite3_errmsg(s.db));
        return false;
    }
    if (!WritePending(s.db) || !Exec(s.db, "COMMIT"))
    {
        Log::Error(std::string("Cannot save preferences: ") + sqlite3_errmsg(s.db));
        Exec(s.db, "ROLLBACK");
        return false; // still pending: the next Save tries again
    }
    // The marks are cleared before the handler runs, so values it sets stay pending for the next
    // Save, and a nested Save without changes returns at once.
    s.ForgetPending();
    if (s.onSaved) s.onSaved();
    return true;
}

void PlayerPrefs::OnSaved(std::function<void()> handler)
{
    S().onSaved = std::move(handler);
}

std::vector<PrefEntry> PlayerPrefs::AllEntries()
{
    std::vector<PrefEntry> out;
    for (const auto& [key, value] : S().values)
        out.push_back({key, value});
    return out;
}
} // namespace engine
