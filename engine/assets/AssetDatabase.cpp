/*
 * Finds content files by extensionless path, reads them, and builds shared data assets from JSON.
 * Find normalizes a path and tries the extensions of the requested kind below the content root;
 * LoadData, LoadText, ResolvePath and Exists all rest on it. LoadData also picks a factory by
 * "$type" and caches the result, so repeated loads share one object. Root, cache and factories sit
 * in one static Database without locking, so calls from several threads need outside
 * synchronization.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace engine
{
namespace
{
struct Database
{
    fs::path root;
    // Kept apart from `root` so that the search in ContentRoot runs once, not on every lookup.
    bool rootKnown = false;
    // A path that failed keeps an empty entry, so it is not retried (nor logged) again.
    std::unordered_map<std::string, std::shared_ptr<DataAsset>> cache;
    std::map<std::string, AssetDatabase::Factory, std::less<>> types;
};

Database& Db()
{
    static Database db;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("assets", [] { AssetDatabase::Reset(); });
    return db;
}

std::string Quote(std::string_view path)
{
    return "\"" + std::string(path) + "\"";
}

// "Items/ItemTemplate 0" as written, without leading or trailing slashes; none for paths that
// would leave the content directory.
std::optional<std::string> Normalize(std::string_view path)
{
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/')
        p.erase(p.begin());
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    // An empty result means the content root itself, unlike nullopt, which means a refused path.
    // List accepts it; Find and LoadData don't.
    if (p.empty()) return std::string();
    std::stringstream parts(p);
    std::string part;
    // Empty parts are refused too, so "Items//Sword" is invalid and doesn't become a second cache
    // key for "Items/Sword".
    while (std::getline(parts, part, '/'))
        if (part == ".." || part == "." || part.empty()) return std::nullopt;
    return p;
}

fs::path ExecutableDir()
{
    std::error_code ec;
    // This link exists on Linux; where it can't be read, the working directory stands in for the
    // executable's.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

bool IsFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool IsDir(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Returns an empty path for an invalid name as well as for a missing file, and logs nothing, so
// each caller chooses its own message.
fs::path Find(std::string_view path, AssetKind kind)
{
    auto normal = Normalize(path);
    if (!normal || normal->empty()) return {};
    const fs::path base = AssetDatabase::ContentRoot() / *normal;
    for (std::string_view ext : ExtensionsOf(kind))
    {
        fs::path candidate = base;
        // Appends the extension as text. Replacing the extension instead would cut a name such as
        // "v1.2" down to "v1".
        candidate += ext;
        if (IsFile(candidate)) return candidate;
    }
    // A path written with its extension is accepted when the extension fits the kind.
    const std::string ext = base.extension().string();
    for (std::string_view known : ExtensionsOf(kind))
        if (ext == known && IsFile(base)) return base;
    return {};
}

std::optional<std::string> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: copying an empty file sets the fail bit on `text`, yet
    // it should count as a successful read of an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}
} // namespace

void AssetDatabase::SetContentRoot(const fs::path& dir)
{
    Database& db = Db();
    db.root = dir;
    db.rootKnown = true;
    // Cache keys are relative to the root, so entries from the old root, failures included, would
    // be wrong under the new one. Registered types stay.
    db.cache.clear();
}

fs::path AssetDatabase::ContentRoot()
{
    Database& db = Db();
    if (!db.rootKnown)
    {
        db.rootKnown = true;
        db.root = FindContentRoot(ExecutableDir());
        // The source tree's directory is tried only after the search around the executable has
        // found nothing.
        if (db.root.empty() && IsDir(TESSEL_SOURCE_CONTENT_DIR)) db.root = TESSEL_SOURCE_CONTENT_DIR;
        if (db.root.empty())
        {
            db.root = "content";
            Log::Warning("No content directory found beside the executable; using ./content");
        }
    }
    return db.root;
}

// Tries the installed location first, then a "content" directory beside the executable and in up
// to five parents. From /a/b/bin it checks /a/b/bin/content, /a/b/content, /a/content and
// /content.
fs::path AssetDatabase::FindContentRoot(const fs::path& exeDir)
{
    if (const fs::path installed = exeDir / TESSEL_INSTALLED_CONTENT_DIR; IsDir(installed))
        return installed.lexically_normal();
    constexpr int kLevelsUp = 5;
    fs::path dir = exeDir;
    for (int i = 0; i <= kLevelsUp && !dir.empty(); ++i)
    {
        if (IsDir(dir / "content")) return dir / "content";
        // The filesystem root is its own parent, so this ends the climb there.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

void AssetDatabase::Register(std::string typeName, Factory factory)
{
    Db().types[std::move(typeName)] = std::move(factory);
}

void AssetDatabase::WarnWrongType(std::string_view path)
{
    Log::Warning("Asset " + Quote(path) + " is not of the requested type");
}

// Returns the cached asset or builds it, and gives null after any failure. `fallback` is used when
// the file has no string "$type" or names an unregistered one.
std::shared_ptr<DataAsset> AssetDatabase::LoadData(std::string_view path, const Factory& fallback)
{
    Database& db = Db();
    auto normal = Normalize(path);
    if (!normal || normal->empty())
    {
        Log::Warning("Invalid asset path " + Quote(path));
        return nullptr;
    }
    // A hit may be null, which is a remembered failure. It is returned without a new log line, and
    // `fallback` plays no part.
    if (auto it = db.cache.find(*normal); it != db.cache.end()) return it->second;

    // Remember the failure first: a reference cycle or a repeated miss finds the entry.
    db.cache[*normal] = nullptr;
    const fs::path file = Find(*normal, AssetKind::Data);
    if (file.empty())
    {
        Log::Warning("Asset not found: " + Quote(*normal));
        return nullptr;
    }
    auto text = ReadFile(file);
    if (!text)
    {
        Log::Error("Cannot read asset " + Quote(*normal) + " from " + file.string());
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        Log::Error("Cannot parse asset " + Quote(*normal) + ": not a JSON object");
        return nullptr;
    }

    Factory factory = fallback;
    // A registered "$type" wins over the caller's fallback, so the object built may not be of the
    // type the caller had in mind.
    if (auto type = json.find("$type"); type != json.end() && type->is_string())
    {
        auto known = db.types.find(type->get<std::string>());
        if (known != db.types.end())
            factory = known->second;
        else
            Log::Warning("Unknown asset type \"" + type->get<std::string>() + "\" in " + Quote(*normal));
    }
    if (!factory)
    {
        Log::Error("Asset " + Quote(*normal) + " names no type that can be built");
        return nullptr;
    }

    std::shared_ptr<DataAsset> asset = factory();
    // Name and path are set before Read because a reader may use them: TimelineAsset puts its name
    // into its parse errors.
    asset->SetName(file.stem().string());
    asset->_path = *normal;
    // In the cache before reading, so references back to this asset resolve to it.
    db.cache[*normal] = asset;
    try
    {
        asset->Read(json);
    }
    catch (const std::exception& e)
    {
        Log::Error("Cannot read asset " + Quote(*normal) + ": " + e.what());
        // Looked up afresh, since Read may load further assets, and inserting those can rehash the
        // map and invalidate an iterator.
        db.cache[*normal] = nullptr;
        return nullptr;
    }
    return asset;
}

// Text is not cached: every call searches for the file and reads it again.
std::optional<std::string> AssetDatabase::LoadText(std::string_view path)
{
    const fs::path file = Find(path, AssetKind::Text);
    if (file.empty())
    {
        Log::Warning("Text asset not found: " + Quote(path));
        return std::nullopt;
    }
    auto text = ReadFile(file);
    if (!text) Log::Error("Cannot read text asset " + Quote(path) + " from " + file.string());
    return text;
}

fs::path AssetDatabase::ResolvePath(std::string_view path, AssetKind kind)
{
    fs::path file = Find(path, kind);
    if (file.empty()) Log::Warning("Asset not found: " + Quote(path));
    return file;
}

// The quiet counterpart of ResolvePath, for files that may rightly be absent.
bool AssetDatabase::Exists(std::string_view path, AssetKind kind)
{
    return !Find(path, kind).empty();
}

// Lists one folder, not its subfolders. Results keep the folder prefix and drop the extension, the
// form the load calls take.
std::vector<std::string> AssetDatabase::List(std::string_view folder, AssetKind kind)
{
    std::vector<std::string> out;
    auto normal = Normalize(folder);
    if (!normal)
    {
        Log::Warning("Invalid asset folder " + Quote(folder));
        return out;
    }
    const fs::path dir = normal->empty() ? ContentRoot() : ContentRoot() / *normal;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A folder that can't be opened gives an empty list without a warning.
    if (ec) return out;
    std::vector<std::string> stems;
    for (const fs::directory_entry& e : it)
    {
        if (!e.is_regular_file(ec)) continue;
        const std::string ext = e.path().extension().string();
        const auto exts = ExtensionsOf(kind);
        if (std::find(exts.begin(), exts.end(), ext) != exts.end()) stems.push_back(e.path().stem().string());
    }
    // NaturalLess finds "a1" and "a01" equivalent, so plain text order breaks the tie. That puts
    // identical stems side by side, as unique() needs.
    std::sort(stems.begin(), stems.end(),
              [](const std::string& a, const std::string& b)
              { return NaturalLess(a, b) || (!NaturalLess(b, a) && a < b); });
    // Two files that differ only in extension share a stem and are listed once.
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    for (const std::string& stem : stems)
        out.push_back(normal->empty() ? stem : *normal + "/" + stem);
    return out;
}

// Also forgets failures, so missing files are looked for again. Assets still held elsewhere live
// on, but a later load builds a second object.
void AssetDatabase::UnloadAll()
{
    Db().cache.clear();
}

// Drops the factories too, so types must be registered again before "$type" can select them.
void AssetDatabase::Reset()
{
    Database& db = Db();
    db.cache.clear();
    db.types.clear();
    db.root.clear();
    db.rootKnown = false;
}

// Compares digit runs by value and everything else by character, so "Item 2" sorts before "Item
// 10". Runs are never converted to integers, so long ones can't overflow.
bool AssetDatabase::NaturalLess(std::string_view a, std::string_view b)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        if (digit(a[i]) && digit(b[j]))
        {
            // Skips leading zeros, so "007" and "7" both leave "7"; a run of zeros only leaves an
            // empty run, smaller than any other number.
            std::size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0')
                ++si;
            while (sj < b.size() && b[sj] == '0')
                ++sj;
            std::size_t ei = si, ej = sj;
            while (ei < a.size() && digit(a[ei]))
                ++ei;
            while (ej < b.size() && digit(b[ej]))
                ++ej;
            // Without leading zeros a longer run is a larger number; equal lengths compare as text.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj));
            if (c != 0) return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One string is used up here, so the one with less left comes first: "Item" before "Item 2".
    return a.size() - i < b.size() - j;
}
} // namespace engine
