#pragma once
#include <optional>
#include <string_view>

namespace engine
{
// The keys the game and its tools read. Escape doubles as the back key of a phone.
enum class KeyCode
{
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Script and tool names of keys: "a".."z", "0".."9", "space", "escape" (also "back", "esc"), "return"
// (also "enter"), "backspace", "tab", "up", "down", "left", "right", "f1".."f12". Case does not matter.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);
} // namespace engine
