#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine
{
// The preferences store for scripts. Dump: every key of the store as JSON: {"key": {"type": "int", "value":
// 3}, ...}, keys sorted.
class PrefsDump
{
public:
    // False when the build has no preferences store.
    static bool Build(nlohmann::json& out);
    // False (and an error line) when the file cannot be written.
    static bool WriteFile(const std::string& path);
    // Writes one key into the live store and flushes it; `type` is "int", "float" or "string" and `value`
    // has been checked to read as that type. False when the build has no store.
    static bool SetValue(const std::string& key, const std::string& type, const std::string& value);
};
} // namespace engine
