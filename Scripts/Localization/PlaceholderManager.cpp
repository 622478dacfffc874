/*
 * Scans a text once for words in braces and puts live values in their place. ReplacePlaceholders
 * finds each word and GetPlaceholderValue resolves it: built-in names first, then the stored
 * preferences, so a preference named "level" is not reached. Fill is separate and replaces a
 * single name with a value the caller supplies.
 */
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

namespace Tessel::Scripts::Localization
{
namespace
{
bool IsWordChar(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which UTF-8 bytes
    // become where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Tries the running game manager's settings, then the settings asset, then the defaults of a fresh
// GameSettings, so there is a number to show even without the first two.
int ContinueTimerBonus()
{
    if (auto* manager = System::GameManager::instance())
        if (manager->GameSettings) return manager->GameSettings->continueTimerBonus;
    if (engine::AssetDatabase::Exists("Settings/GameSettings", engine::AssetKind::Data))
        if (auto settings = engine::AssetDatabase::Load<Settings::GameSettings>("Settings/GameSettings"))
            return settings->continueTimerBonus;
    return Settings::GameSettings{}.continueTimerBonus;
}

// The stored value of any type as text; none when the key is absent.
std::optional<std::string> StoredText(std::string_view key)
{
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    // A marker passed as the default: getting it back is taken to mean that the value is not a
    // string, and the number types are tried next.
    static constexpr std::string_view kNone = "\x01";
    std::string s = engine::PlayerPrefs::GetString(key, kNone);
    if (s != kNone) return s;
    // INT_MIN is the same kind of marker; when it comes back, the value is read as a float.
    const int i = engine::PlayerPrefs::GetInt(key, INT_MIN);
    if (i != INT_MIN) return std::to_string(i);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(engine::PlayerPrefs::GetFloat(key)));
    return std::string(buffer);
}
} // namespace

std::string PlaceholderManager::ReplacePlaceholders(std::string_view input)
{
    std::string out;
    out.reserve(input.size());
    size_t i = 0;
    while (i < input.size())
    {
        if (input[i] == '{')
        {
            size_t j = i + 1;
            while (j < input.size() && IsWordChar(input[j]))
                ++j;
            // Needs at least one word character with the closing brace right after. "{}" and "{a
            // b}" do not match and are copied as they stand.
            if (j > i + 1 && j < input.size() && input[j] == '}')
            {
                // The value is appended without being scanned, so braces inside it are not
                // expanded.
                out += GetPlaceholderValue(input.substr(i + 1, j - i - 1));
                i = j + 1;
                continue;
            }
        }
        out += input[i++];
    }
    return out;
}

std::string PlaceholderManager::GetPlaceholderValue(std::string_view placeholderKey)
{
    if (placeholderKey == "level") return std::to_string(GetCurrentLevel());
    if (placeholderKey == "continueTimerBonus") return std::to_string(ContinueTimerBonus());
    if (placeholderKey == "timeLeft")
    {
        int r = 0;
        if (auto* timer = engine::FindObjectOfType<Gameplay::Managers::TimerManager>())
            r = std::max(0, timer->RemainingTime());
        char buffer[16];
        // 75 seconds gives "01:15". The minutes may grow past two digits: 6000 seconds gives
        // "100:00". Without a timer the result is "00:00".
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", r / 60, r % 60);
        return buffer;
    }
    if (auto stored = StoredText(placeholderKey)) return *stored;
    return "{" + std::string(placeholderKey) + "}";
}

std::string PlaceholderManager::Fill(std::string_view text, std::string_view name, std::string_view value)
{
    const std::string placeholder = "{" + std::string(name) + "}";
    std::string out(text);
    // The search goes on after the inserted value, so a value that contains the placeholder itself
    // cannot make the loop endless.
    for (size_t at = out.find(placeholder); at != std::string::npos;
         at = out.find(placeholder, at + value.size()))
        out.replace(at, placeholder.size(), value);
    return out;
}

int PlaceholderManager::GetCurrentLevel()
{
    return System::GameDataManager::GetLevelNum();
}
} // namespace Tessel::Scripts::Localization
