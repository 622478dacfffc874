#pragma once
#include <string>
#include <string_view>

namespace Tessel::Scripts::Localization
{
// Fills "{word}" placeholders in shown texts with live values.
class PlaceholderManager
{
public:
    static std::string ReplacePlaceholders(std::string_view input);
    // "level", "continueTimerBonus", "timeLeft", else the value stored under the key; the placeholder as
    // written (braces included) when there is none.
    static std::string GetPlaceholderValue(std::string_view placeholderKey);
    static int GetCurrentLevel();
    // `text` with every "{name}" replaced by `value`, for values only the caller knows (a popup's score).
    static std::string Fill(std::string_view text, std::string_view name, std::string_view value);
};
} // namespace Tessel::Scripts::Localization
