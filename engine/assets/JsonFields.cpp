#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace engine
{
namespace
{
const json* Member(const json& j, std::string_view member)
{
    if (!j.is_object()) return nullptr;
    auto it = j.find(member);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

bool WrongType(std::string_view member)
{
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
        else if (v.is_number_integer())
            out = v.get<long long>() != 0; // 0/1 flags are common in hand-written files
        else
            return false;
    }
    else if constexpr (std::is_same_v<T, int>)
    {
        if (v.is_number_integer())
            out = static_cast<int>(v.get<long long>());
        else if (v.is_number_float())
            out = static_cast<int>(v.get<double>());
        else
            return false;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        if (!v.is_number()) return false;
        out = v.get<float>();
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
    T value = out;
    if (!Convert(*v, value)) return WrongType(member);
    out = std::move(value);
    return true;
}

template <class T> bool ReadArray(const json& j, std::string_view member, std::vector<T>& out)
{
    const json* v = Member(j, member);
    if (!v) return false;
    if (!v->is_array()) return WrongType(member);
    std::vector<T> values;
    values.reserve(v->size());
    for (const json& e : *v)
    {
        T value{};
        if (!Convert(e, value)) return WrongType(member);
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
        bool value = false;
        if (!Convert(e, value)) return WrongType(member);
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
    return ToColor(*v, out) || WrongType(member);
}

bool JsonFields::ToColor(const json& v, Color& out)
{
    if (v.is_string()) return Color::TryParseHtml(v.get<std::string>(), out);
    Color c = Color::White();
    if (v.is_array() && (v.size() == 3 || v.size() == 4))
    {
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            if (!v[i].is_number()) return false;
            *channels[i] = v[i].get<float>();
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
            auto it = v.find(name);
            if (it == v.end()) continue;
            if (!it->is_number()) return false;
            *channel = it->get<float>();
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
        if (e.is_string() && !e.get_ref<const std::string&>().empty())
            out.emplace_back(e.get<std::string>());
        else
            out.emplace_back(std::nullopt);
    }
    return out;
}
} // namespace engine
