#pragma once
#include "engine/core/Color.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// Tolerant readers for data assets: a member that is missing leaves `out` untouched and returns
// false; a member of the wrong type does the same and logs a warning naming it. A number must fit the
// type it is read into: a fraction or an out-of-range value for an int, a value beyond float's range for
// a float, is refused like a wrong type (3.0 reads as the int 3).
// Colours are read from "#RRGGBB[AA]", [r, g, b(, a)] or {"r":..,"g":..,"b":..,"a":..}.
class JsonFields
{
public:
    static bool Read(const nlohmann::json& json, std::string_view member, int& out);
    static bool Read(const nlohmann::json& json, std::string_view member, float& out);
    static bool Read(const nlohmann::json& json, std::string_view member, bool& out);
    static bool Read(const nlohmann::json& json, std::string_view member, std::string& out);
    static bool Read(const nlohmann::json& json, std::string_view member, Color& out);
    static bool Read(const nlohmann::json& json, std::string_view member, std::vector<int>& out);
    static bool Read(const nlohmann::json& json, std::string_view member, std::vector<float>& out);
    static bool Read(const nlohmann::json& json, std::string_view member, std::vector<bool>& out);
    static bool Read(const nlohmann::json& json, std::string_view member, std::vector<std::string>& out);

    // Values not wrapped in a member (array elements, nested records); false leaves `out` untouched.
    static bool ToColor(const nlohmann::json& value, Color& out);
    static bool ToInt(const nlohmann::json& value, int& out);
    static bool ToFloat(const nlohmann::json& value, float& out);

    // A reference member: the asset path, or none when missing, null or empty.
    static std::optional<std::string> Reference(const nlohmann::json& json, std::string_view member);
    // An array of references; null or empty entries stay as none, in place.
    static std::vector<std::optional<std::string>> References(const nlohmann::json& json,
                                                              std::string_view member);
};
} // namespace engine
