#pragma once
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessel::Scripts::Settings
{
// Reads an enumeration member written by name ("Scrollable") or by number (1). Anything else keeps the value
// and logs a warning. Included by the settings' .cpp files only.
class SettingsReader
{
public:
    template <class E>
    static void ReadEnum(const nlohmann::json& json, std::string_view member, E& out,
                         const std::vector<std::pair<std::string_view, E>>& names)
    {
        const auto it = json.find(member);
        if (it == json.end() || it->is_null()) return;
        if (it->is_number_integer())
        {
            const int v = it->template get<int>();
            for (const auto& [name, value] : names)
                if (static_cast<int>(value) == v)
                {
                    out = value;
                    return;
                }
        }
        else if (it->is_string())
        {
            const std::string s = it->template get<std::string>();
            for (const auto& [name, value] : names)
                if (name == s)
                {
                    out = value;
                    return;
                }
        }
        engine::Log::Warning("Unknown value of \"" + std::string(member) + "\": " + it->dump());
    }

    // An array of records, each built by T::FromJson. A missing member keeps the list.
    template <class T>
    static void ReadList(const nlohmann::json& json, std::string_view member, std::vector<T>& out)
    {
        const auto it = json.find(member);
        if (it == json.end() || !it->is_array()) return;
        out.clear();
        for (const auto& entry : *it)
            out.push_back(T::FromJson(entry));
    }

    // A key by its name ("W", "escape").
    static void ReadKey(const nlohmann::json& json, std::string_view member, engine::KeyCode& out)
    {
        std::string name;
        if (!engine::JsonFields::Read(json, member, name)) return;
        if (auto key = engine::KeyCodeFromName(name))
            out = *key;
        else
            engine::Log::Warning("Unknown key for \"" + std::string(member) + "\": " + name);
    }
};
} // namespace Tessel::Scripts::Settings
