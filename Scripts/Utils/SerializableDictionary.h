#pragma once
#include "engine/core/Log.h"
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Tessel::Scripts::Utils
{
// A dictionary stored as two parallel lists (the form data files hold) and worked on as a map. The lists are
// read into the map once, before its first use; every write or removal writes the map back into the lists,
// so counts, indices and key views never lag behind. Failures are logged, never thrown.
template <class K, class V> class SerializableDictionary
{
public:
    using Pair = std::pair<K, V>;

    std::vector<K> keys;
    std::vector<V> values;

    // Map to lists, in the map's order.
    void OnBeforeSerialize()
    {
        Map();
        keys.clear();
        values.clear();
        for (const auto& [k, v] : _map)
        {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    // Lists to map; a repeated key keeps its first value. Lists of different lengths are an error; the
    // pairs they have in common are kept.
    void OnAfterDeserialize()
    {
        _map.clear();
        _built = true;
        if (keys.size() != values.size())
            engine::Log::Error("there are " + std::to_string(keys.size()) + " keys and " +
                               std::to_string(values.size()) +
                               " values after deserialization. Make sure that both key and value types are "
                               "serializable.");
        const size_t n = std::min(keys.size(), values.size());
        for (size_t i = 0; i < n; ++i)
            _map.try_emplace(keys[i], values[i]);
    }

    // The value under `key`; none when absent.
    const V* Find(const K& key) const
    {
        const auto& m = Map();
        const auto it = m.find(key);
        return it == m.end() ? nullptr : &it->second;
    }
    void Set(const K& key, V value)
    {
        Map()[key] = std::move(value);
        OnBeforeSerialize();
    }
    bool Remove(const K& key)
    {
        if (Map().erase(key) == 0) return false;
        OnBeforeSerialize();
        return true;
    }
    bool TryGetValue(const K& key, V& value) const
    {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    // The stored pairs, in list order.
    size_t Count() const { return std::min(keys.size(), values.size()); }
    Pair At(size_t index) const { return {keys.at(index), values.at(index)}; }
    std::vector<Pair> Pairs() const
    {
        std::vector<Pair> out;
        for (size_t i = 0; i < Count(); ++i)
            out.push_back(At(i));
        return out;
    }
    std::span<const K> GetKeys() const { return {keys.data(), Count()}; }
    bool TryToGetPair(const std::function<bool(const Pair&)>& predicate, Pair& result) const
    {
        for (size_t i = 0; i < Count(); ++i)
        {
            Pair p = At(i);
            if (!predicate(p)) continue;
            result = std::move(p);
            return true;
        }
        return false;
    }
    // The first matching pair; none matching logs an error and gives an empty pair.
    Pair First(const std::function<bool(const Pair&)>& predicate) const
    {
        Pair result{};
        if (!TryToGetPair(predicate, result))
            engine::Log::Error("No element satisfying the predicate was found.");
        return result;
    }
    bool Any(const std::function<bool(const Pair&)>& predicate) const
    {
        Pair result{};
        return TryToGetPair(predicate, result);
    }

private:
    // Built from the lists once: a map emptied by removals stays empty instead of taking the removed keys
    // back.
    std::map<K, V>& Map() const
    {
        if (!_built) const_cast<SerializableDictionary*>(this)->OnAfterDeserialize();
        return _map;
    }
    mutable std::map<K, V> _map;
    mutable bool _built = false;
};
} // namespace Tessel::Scripts::Utils
