#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine
{
// Every key of the preferences store as JSON: {"key": {"type": "int", "value": 3}, ...}, keys sorted.
class PrefsDump
{
public:
    // False when the build has no preferences store.
    static bool Build(nlohmann::json& out);
    // False (and an error line) when the file cannot be written.
    static bool WriteFile(const std::string& path);
};
} // namespace engine
