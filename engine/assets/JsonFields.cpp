/*
 * Reads typed values out of parsed JSON while protecting the defaults the caller already holds.
 * The public Read overloads look the member up through Member, convert it by type, and report a
 * misfit through WrongType. Scalars and arrays are converted into a temporary and moved to the
 * output only after every part succeeded, so a refused member cannot leave a half-written value.
 */
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace engine
{
namespace
{
// A null value counts as missing, so it keeps the default without a warning. The result points
// into j and is valid only as long as j is neither changed nor destroyed.
const json* Member(const json& j, std::string_view member)
{
    if (!j.is_object()) return nullptr;
    auto it = j.find(member);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// The result is false in every case, so a caller can log and fail in one return statement. Only
// numbers are quoted in the message, such as 2.5 for an int member.
bool WrongType(std::string_view member, const json* value = nullptr)
{
    if (value && value->is_number())
        Log::Warning("Member \"" + std::string(member) + "\" holds " + value->dump() +
                     ", which does not fit its type; keeping its default");
    else
        Log::Warning("Member \"" + std::string(member) + "\" has the wrong type; keeping its default");
    return false;
}

// One element of an array, or a whole member.
template <class T> bool Convert(const json& v, T& out)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        if (v.is_boolean())
            out = v.get<bool>();
        else if (v.is_number_unsigned())
            out = v.get<std::uint64_t>() != 0; // 0/1 flags are common in hand-written files
        else if (v.is_number_integer())
            out = v.get<std::int64_t>() != 0;
        else
            return false;
    }
    else if constexpr (std::is_same_v<T, int>)
    {
        // No range logic here: the public ToInt and ToFloat decide, so members, array elements and
        // bare values follow one rule.
        return JsonFields::ToInt(v, out);
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return JsonFields::ToFloat(v, out);
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
    }
    return true;
}

template <class T> bool ReadScalar(const json& j, std::string_view member, T& out)
{
    const json* v = Member(j, member);
    if (!v) return false;
    // Convert works on a copy, so out keeps its value when the conversion fails.
    T value = out;
    if (!Convert(*v, value)) return WrongType(member, v);
    out = std::move(value);
    return true;
}

template <class T> bool ReadArray(const json& j, std::string_view member, std::vector<T>& out)
{
    const json* v = Member(j, member);
    if (!v) return false;
    if (!v->is_array()) return WrongType(member);
    // One bad element refuses the whole array: [1, 2.5] read as ints leaves out as it was. A null
    // element is refused too, unlike a null member. An empty array is valid and empties out.
    std::vector<T> values;
    values.reserve(v->size());
    for (const json& e : *v)
    {
        T value{};
        if (!Convert(e, value)) return WrongType(member, &e);
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}
} // namespace

bool JsonFields::Read(const json& j, std::string_view member, int& out)
{
    return ReadScalar(j, member, out);
}
bool JsonFields::Read(const json& j, std::string_view member, float& out)
{
    return ReadScalar(j, member, out);
}
bool JsonFields::Read(const json& j, std::string_view member, bool& out)
{
    return ReadScalar(j, member, out);
}
bool JsonFields::Read(const json& j, std::string_view member, std::string& out)
{
    return ReadScalar(j, member, out);
}
bool JsonFields::Read(const json& j, std::string_view member, std::vector<int>& out)
{
    return ReadArray(j, member, out);
}
bool JsonFields::Read(const json& j, std::string_view member, std::vector<float>& out)
{
    return ReadArray(j, member, out);
}
bool JsonFields::Read(const json& j, std::string_view member, std::vector<bool>& out)
{
    const json* v = Member(j, member);
    if (!v) return false;
    if (!v->is_array()) return WrongType(member);
    std::vector<bool> values;
    for (const json& e : *v)
    {
        // Elements follow the flag rule of Convert: [true, 0, 2] gives true, false, true, while
        // 1.0 or "yes" refuses the array.
        bool value = false;
        if (!Convert(e, value)) return WrongType(member, &e);
        values.push_back(value);
    }
    out = std::move(values);
    return true;
}
bool JsonFields::Read(const json& j, std::string_view member, std::vector<std::string>& out)
{
    return ReadArray(j, member, out);
}

bool JsonFields::Read(const json& j, std::string_view member, Color& out)
{
    const json* v = Member(j, member);
    if (!v) return false;
    // WrongType runs only when ToColor fails, and its false becomes the result.
    return ToColor(*v, out) || WrongType(member);
}

bool JsonFields::ToInt(const json& v, int& out)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // Must come before the signed test, because the library also reports unsigned values as
    // integers. Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned())
    {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(highest)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer())
    {
        const std::int64_t i = v.get<std::int64_t>();
        if (i < lowest || i > highest) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float())
    {
        // Tools that write every number as a double give 3.0 for 3; 2.5 or 1e12 is a mistake.
        const double d = v.get<double>();
        // The range test has to precede the cast, since converting an out-of-range double to int
        // is undefined. Both int limits are exact as doubles: 2147483647.0 is accepted,
        // 2147483648.0 refused.
        if (!std::isfinite(d) || d != std::floor(d) || d < lowest || d > highest) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool JsonFields::ToFloat(const json& v, float& out)
{
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Checked as a double, before narrowing: 1e39 exceeds the float range and is refused, while
    // 0.1 is accepted and merely rounded.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::ToColor(const json& v, Color& out)
{
    if (v.is_string()) return Color::TryParseHtml(v.get<std::string>(), out);
    // Channels that the JSON omits keep white's value, so [1, 0, 0] takes its alpha from here.
    // Filling this local first keeps out intact if a later channel fails.
    Color c = Color::White();
    if (v.is_array() && (v.size() == 3 || v.size() == 4))
    {
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            // Channel numbers are stored as given, without clamping or scaling.
            if (!JsonFields::ToFloat(v[i], *channels[i])) return false;
        }
        out = c;
        return true;
    }
    if (v.is_object())
    {
        const std::pair<const char*, float*> channels[] = {
            {"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}};
        for (const auto& [name, channel] : channels)
        {
            // An absent key is skipped, but a key holding null fails the whole colour, because
            // ToFloat accepts only numbers. An empty object therefore reads as white.
            auto it = v.find(name);
            if (it == v.end()) continue;
            if (!JsonFields::ToFloat(*it, *channel)) return false;
        }
        out = c;
        return true;
    }
    return false;
}

std::optional<std::string> JsonFields::Reference(const json& j, std::string_view member)
{
    const json* v = Member(j, member);
    if (!v) return std::nullopt;
    if (!v->is_string())
    {
        WrongType(member);
        return std::nullopt;
    }
    std::string path = v->get<std::string>();
    // An empty string means no reference, and unlike a wrong type it is not logged.
    if (path.empty()) return std::nullopt;
    return path;
}

std::vector<std::optional<std::string>> JsonFields::References(const json& j, std::string_view member)
{
    std::vector<std::optional<std::string>> out;
    const json* v = Member(j, member);
    if (!v) return out;
    if (!v->is_array())
    {
        WrongType(member);
        return out;
    }
    for (const json& e : *v)
    {
        // An entry of another type, such as 7, also becomes none, without a warning. The result
        // thus has one element per array entry, and indexes match the JSON.
        if (e.is_string() && !e.get_ref<const std::string&>().empty())
            out.emplace_back(e.get<std::string>());
        else
            out.emplace_back(std::nullopt);
    }
    return out;
}
} // namespace engine
