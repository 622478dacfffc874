#pragma once
#include <string>
#include <variant>

namespace engine
{
enum class PrefType
{
    Int,
    Float,
    String
};

// One key of the store with its value; the variant's alternative is the key's type.
struct PrefEntry
{
    std::string key;
    std::variant<int, float, std::string> value;

    PrefType type() const { return static_cast<PrefType>(value.index()); }
};

const char* PrefTypeName(PrefType type); // "int", "float", "string"
} // namespace engine
