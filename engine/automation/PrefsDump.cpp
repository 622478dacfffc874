/*
 * Copies the PlayerPrefs entries into JSON, which WriteFile has Build do before it saves the text,
 * and changes single keys through SetValue.
 */
#include "engine/automation/PrefsDump.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <variant>

namespace engine
{
bool PrefsDump::Build(nlohmann::json& out)
{
    out = nlohmann::json::object();
    for (const auto& e : PlayerPrefs::AllEntries())
    {
        nlohmann::json v;
        v["type"] = PrefTypeName(e.type());
        std::visit([&](const auto& value) { v["value"] = value; }, e.value);
        out[e.key] = std::move(v);
    }
    return true;
}

bool PrefsDump::SetValue(const std::string& key, const std::string& type, const std::string& value)
{
    // The caller must have checked the value: std::stoi and std::stof throw on text that is no
    // number. A type other than int or float is stored as a string.
    if (type == "int")
        PlayerPrefs::SetInt(key, std::stoi(value));
    else if (type == "float")
        PlayerPrefs::SetFloat(key, std::stof(value));
    else
        PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
    return true;
}

bool PrefsDump::WriteFile(const std::string& path)
{
    // Build comes before the open, because opening truncates the old file.
    nlohmann::json j;
    if (!Build(j))
    {
        Log::Error("prefs: no preferences store in this build, " + path + " not written");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.close();
    // Tested after close, since buffered text may reach the disk only then.
    if (!out)
    {
        Log::Error("prefs: cannot write " + path);
        return false;
    }
    return true;
}
} // namespace engine
