/*
 * Converts between key codes and their text names through one table indexed by the enum's value; a
 * few aliases are accepted on input only, so "Esc" gives Escape, which is named "escape".
 */
#include "engine/input/KeyCode.h"
#include <array>
#include <cctype>
#include <string>

namespace engine
{
namespace
{
// Must stay in the order of KeyCode, since position is the only link between the two.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "none", "a",     "b",      "c",      "d",         "e",   "f",  "g",    "h",    "i",     "j",  "k",
    "l",    "m",     "n",      "o",      "p",         "q",   "r",  "s",    "t",    "u",     "v",  "w",
    "x",    "y",     "z",      "0",      "1",         "2",   "3",  "4",    "5",    "6",     "7",  "8",
    "9",    "space", "escape", "return", "backspace", "tab", "up", "down", "left", "right", "f1", "f2",
    "f3",   "f4",    "f5",     "f6",     "f7",        "f8",  "f9", "f10",  "f11",  "f12",
};
} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "back" || lower == "esc") return KeyCode::Escape;
    if (lower == "enter") return KeyCode::Return;
    // Starts past "none", so that word gives no key, like an unknown name.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key)
{
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "none";
}
} // namespace engine
