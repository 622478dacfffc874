/*
 * Keeps finished layouts in a hash map, with a list of the same keys in order of use beside it.
 * Layout makes the key and returns the stored result on a hit; on a miss it builds one, evicts
 * from the back of the list and stores the new one at the front. Map and list must hold the same
 * keys, so whatever adds to or removes from one does so to the other.
 */
#include "engine/text/TextCache.h"
#include "engine/core/GlobalState.h"
#include "engine/text/FontLibrary.h"
#include <cstring>
#include <list>
#include <unordered_map>

namespace engine
{
namespace
{
struct Entry
{
    std::shared_ptr<const TextLayoutResult> layout;
    std::list<std::string>::iterator age;
};

struct Cache
{
    std::unordered_map<std::string, Entry> entries;
    std::list<std::string> ages; // most recent first
    size_t capacity = 2048;
    TextCache::Stats stats;
};

Cache& C()
{
    static Cache cache;
    // The callback puts the capacity and the counters back to their defaults too, not just the
    // entries.
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("text cache", [] { cache = Cache{}; });
    return cache;
}

template <class T> void Put(std::string& key, const T& value)
{
    const size_t at = key.size();
    key.resize(at + sizeof(T));
    std::memcpy(key.data() + at, &value, sizeof(T));
}
} // namespace

std::string TextCache::Key(std::string_view text, const TextSettings& s)
{
    // Each setting that shapes a layout has to go in here, or two different layouts would share
    // one entry.
    std::string key;
    key.reserve(text.size() + s.font.size() + 64);
    Put(key, FontLibrary::Generation());
    Put(key, s.fontSize);
    Put(key, s.width);
    Put(key, s.height);
    Put(key, s.lineSpacing);
    Put(key, s.minSize);
    Put(key, s.maxSize);
    Put(key, s.pixelScale);
    const uint8_t flags[] = {static_cast<uint8_t>(s.style),    static_cast<uint8_t>(s.alignment),
                             static_cast<uint8_t>(s.overflow), static_cast<uint8_t>(s.direction),
                             static_cast<uint8_t>(s.wrap),     static_cast<uint8_t>(s.richText),
                             static_cast<uint8_t>(s.bestFit)};
    key.append(reinterpret_cast<const char*>(flags), sizeof(flags));
    // The length keeps font "a" with text "bc" apart from font "ab" with text "c".
    Put(key, s.font.size());
    key += s.font;
    key += text;
    return key;
}

std::shared_ptr<const TextLayoutResult> TextCache::Layout(std::string_view text, const TextSettings& settings)
{
    auto& c = C();
    std::string key = Key(text, settings);
    if (auto it = c.entries.find(key); it != c.entries.end())
    {
        ++c.stats.hits;
        // Splicing relinks the node, so the iterator stored in the entry stays valid.
        c.ages.splice(c.ages.begin(), c.ages, it->second.age);
        return it->second.layout;
    }
    ++c.stats.misses;
    auto layout = std::make_shared<const TextLayoutResult>(TextLayout::Build(text, settings));
    // Makes room before adding: at a capacity of 3 with 3 entries, one goes first. A label still
    // holding an evicted layout keeps it alive through its shared pointer.
    while (c.capacity > 0 && c.entries.size() >= c.capacity && !c.ages.empty())
    {
        c.entries.erase(c.ages.back());
        c.ages.pop_back();
    }
    c.ages.push_front(key);
    c.entries.emplace(std::move(key), Entry{layout, c.ages.begin()});
    return layout;
}

TextCache::Stats TextCache::GetStats()
{
    auto s = C().stats;
    s.entries = C().entries.size();
    return s;
}

void TextCache::ResetStats()
{
    C().stats = {};
}

void TextCache::SetCapacity(size_t entries)
{
    auto& c = C();
    c.capacity = std::max<size_t>(1, entries);
    while (c.entries.size() > c.capacity)
    {
        c.entries.erase(c.ages.back());
        c.ages.pop_back();
    }
}

void TextCache::Clear()
{
    C().entries.clear();
    C().ages.clear();
}
} // namespace engine
