/*
 * Finds fonts by name and keeps each one opened for later requests. Get turns a name and style
 * into a cache key, and on a miss tries the bold file, the plain file and then the default face,
 * each through Resolve and OpenPath. FallbackFor uses Get to pick a second face for a character
 * the first one lacks. All of it shares one Library object, whose generation number rises when a
 * change could make laid-out text stale.
 */
#include "engine/text/FontLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/text/Bidi.h"
#include "engine/text/Font.h"
#include "engine/text/TextCache.h"
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace engine
{
namespace
{
struct Library
{
    std::string contentRoot; // empty: the asset database's content directory
    std::string globalFont;
    uint64_t generation = 1;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts; // by resolved path
    // Plain pointers into `fonts`, which owns them, so the two maps are cleared together whenever
    // fonts are destroyed. A null entry records a name for which not even the default face was
    // found.
    std::map<std::string, Font*, std::less<>> byName;                // by requested name + style
    std::set<std::string, std::less<>> reportedMissing;
};

Library& Lib()
{
    static Library lib;
    [[maybe_unused]] static const bool registered = GlobalState::Register("fonts",
                                                                          []
                                                                          {
                                                                              FontLibrary::Clear();
                                                                              const uint64_t generation =
                                                                                  lib.generation;
                                                                              // The generation is saved after Clear has raised it,
                                                                              // because assigning a fresh Library would set it
                                                                              // back to 1.
                                                                              lib = Library{};
                                                                              // Generations never repeat: a
                                                                              // text keyed on one re-shapes.
                                                                              lib.generation = generation;
                                                                          });
    return lib;
}

// A name to an existing file: as given, under the content root, or under its Fonts folder; .ttf or .otf.
std::string Resolve(std::string_view name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string n(name);
    const std::string root =
        Lib().contentRoot.empty() ? AssetDatabase::ContentRoot().string() : Lib().contentRoot;
    // The first match wins, so a path that exists as given, relative to the working directory,
    // comes before the content root. "NotoSans-Regular" is found as
    // root/Fonts/NotoSans-Regular.ttf.
    const std::string candidates[] = {n,
                                      n + ".ttf",
                                      n + ".otf",
                                      root + "/" + n,
                                      root + "/" + n + ".ttf",
                                      root + "/" + n + ".otf",
                                      root + "/Fonts/" + n + ".ttf",
                                      root + "/Fonts/" + n + ".otf"};
    for (const auto& c : candidates)
        if (fs::is_regular_file(c, ec)) return c;
    return {};
}

std::string BoldName(std::string_view name)
{
    std::string n(name);
    // 8 is the length of "-Regular": "Fonts/NotoSans-Regular" becomes "Fonts/NotoSans-Bold", while
    // a name without it just gets "-Bold" appended.
    if (const size_t at = n.rfind("-Regular"); at != std::string::npos) return n.replace(at, 8, "-Bold");
    return n + "-Bold";
}

Font* OpenPath(const std::string& path, std::string_view name)
{
    auto& lib = Lib();
    auto it = lib.fonts.find(path);
    if (it == lib.fonts.end())
        it = lib.fonts.emplace(path, std::make_unique<Font>(std::string(name), path)).first;
    // The map holds the Font through a pointer, so its address stays the same as more fonts are
    // added.
    return it->second.get();
}

Font* Lookup(std::string_view name)
{
    const std::string path = Resolve(name);
    return path.empty() ? nullptr : OpenPath(path, name);
}
} // namespace

void FontLibrary::SetContentRoot(std::string dir)
{
    auto& lib = Lib();
    if (lib.contentRoot == dir) return;
    lib.contentRoot = std::move(dir);
    // Names may now resolve to other files, and missing ones may be found. The opened fonts stay,
    // since they are keyed by path and pointers to them may be in use.
    lib.byName.clear();
    lib.reportedMissing.clear();
    ++lib.generation;
}

const std::string& FontLibrary::ContentRoot()
{
    return Lib().contentRoot;
}

void FontLibrary::SetGlobalFont(std::string name)
{
    auto& lib = Lib();
    if (lib.globalFont == name) return;
    lib.globalFont = std::move(name);
    // byName needs no clearing: Get replaces an empty name with the global one before it builds
    // the key.
    ++lib.generation;
}

const std::string& FontLibrary::GlobalFont()
{
    return Lib().globalFont;
}
uint64_t FontLibrary::Generation()
{
    return Lib().generation;
}

Font* FontLibrary::Get(std::string_view name, FontStyle style)
{
    auto& lib = Lib();
    std::string wanted(name.empty() ? std::string_view(lib.globalFont) : name);
    if (wanted.empty()) wanted = kDefaultFont;
    const std::string key = wanted + (style == FontStyle::Bold ? "#bold" : "");
    if (auto it = lib.byName.find(key); it != lib.byName.end()) return it->second;

    Font* font = nullptr;
    // A missing bold file is not reported; the regular face is used and cached under the bold key.
    if (style == FontStyle::Bold) font = Lookup(BoldName(wanted));
    if (!font) font = Lookup(wanted);
    if (!font)
    {
        if (lib.reportedMissing.insert(wanted).second)
            Log::Warning("Font not found: " + wanted + "; using " + std::string(kDefaultFont));
        // The comparison ends the recursion: when the default face itself is missing, font stays
        // null.
        if (wanted != kDefaultFont) font = Get(kDefaultFont, style);
    }
    // Failures are cached as well, so the disk is not searched again until the content root
    // changes or Clear runs.
    lib.byName.emplace(key, font);
    return font;
}

Font* FontLibrary::FallbackFor(const Font* primary, char32_t cp, FontStyle style)
{
    // Null means "no other face to use", whether the primary covers the character or nothing does.
    // A null primary goes straight to the fallback face.
    if (primary && primary->HasGlyph(cp)) return nullptr;
    Font* other = Get(Bidi::IsArabicScript(cp) ? kArabicFont : kDefaultFont, style);
    if (other == primary || !other || !other->HasGlyph(cp)) return nullptr;
    return other;
}

void FontLibrary::Clear()
{
    auto& lib = Lib();
    // Must come before the fonts are destroyed. The content root and global font are kept.
    TextCache::Clear(); // cached layouts point at the fonts
    lib.byName.clear();
    lib.fonts.clear();
    lib.reportedMissing.clear();
    ++lib.generation;
}
} // namespace engine
