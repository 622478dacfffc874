/*
 * Keeps one text table for the whole process and serves every look-up from it. The language comes
 * from the stored choice or the device; LoadLanguage turns it into a table, and GetText reloads
 * when that language differs from the one last requested, then fills placeholders. ChooseLanguage
 * stores a choice first, then loads, then refreshes the labels, since each step depends on the one
 * before. The requested and the current language differ while English stands in for a missing
 * table.
 */
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/Localization/LocalizeText.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/Localization/SystemLanguages.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/services/Locale.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Localization
{
namespace
{
struct State
{
    LocalizationManager::Table dic;
    SystemLanguage current = SystemLanguage::English;
    // The language last asked for: a language without a table is served English without a reload at every
    // look-up.
    std::optional<SystemLanguage> requested;
    // A table asset was found (English's at least): a missing key is worth a fresh read.
    bool found = false;
};

// The state is built on first use, which also registers, once, the callback that resets it to its
// defaults.
State& S()
{
    static State s;
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("localization", [] { s = State{}; });
    return s;
}

// The result is a view into the caller's text and must not outlive it; a text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}
} // namespace

// Only the first colon splits a line, so "TIME: 10:30" gives the key "TIME" and the value "10:30".
// Lines without a colon are skipped, and a repeated key keeps its last value.
LocalizationManager::Table LocalizationManager::Parse(std::string_view text)
{
    Table table;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // After a last line without a newline, end is the text's size, so start passes it and the
        // loop ends.
        start = end + 1;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        table.insert_or_assign(std::string(Trim(line.substr(0, colon))),
                               std::string(Trim(line.substr(colon + 1))));
    }
    return table;
}

void LocalizationManager::InitializeLocalization()
{
    LoadLanguage(GetSystemLanguage());
}

std::optional<SystemLanguage> LocalizationManager::ChosenLanguage()
{
    const std::string code = engine::PlayerPrefs::GetString(System::PrefKeys::Language);
    if (code.empty()) return std::nullopt;
    const SystemLanguage language = SystemLanguages::FromCode(code);
    // An unrecognised code counts as no choice, so GetSystemLanguage goes on to the device's
    // language.
    if (language == SystemLanguage::Unknown) return std::nullopt;
    return language;
}

SystemLanguage LocalizationManager::GetSystemLanguage()
{
    if (auto chosen = ChosenLanguage()) return *chosen;
    return SystemLanguages::FromCode(engine::Services::locale().LanguageCode());
}

void LocalizationManager::LoadLanguage(SystemLanguage language)
{
    State& s = S();
    s.requested = language;
    s.current = language;
    const std::string name(SystemLanguages::Name(language));
    std::optional<std::string> text;
    if (engine::AssetDatabase::Exists(std::string(kFolder) + name, engine::AssetKind::Text))
        text = engine::AssetDatabase::LoadText(std::string(kFolder) + name);
    if (!text)
    {
        if (language != SystemLanguage::English)
            engine::Log::Warning("Localization file for " + name + " not found. Falling back to English.");
        s.current = SystemLanguage::English;
        if (engine::AssetDatabase::Exists(std::string(kFolder) + "English", engine::AssetKind::Text))
            text = engine::AssetDatabase::LoadText(std::string(kFolder) + "English");
        // Without the English table every text shows what it was authored with.
        if (!text) engine::Log::Error("Localization file for English not found. Showing the authored texts.");
    }
    // When this is false, GetText does not read the assets again for each missing key.
    s.found = text.has_value();
    s.dic = text ? Parse(*text) : Table{};
}

std::string LocalizationManager::GetText(std::string_view key, std::string_view defaultText)
{
    State& s = S();
    std::string text(defaultText);
    if (!key.empty())
    {
        const SystemLanguage language = GetSystemLanguage();
        // True on first use, when nothing has been requested yet, and when the stored or device
        // language has changed since the last load.
        if (s.requested != language) LoadLanguage(language);
        auto it = s.dic.find(key);
        if (it == s.dic.end() && s.found)
        {
            // A fresh read of the same table, so a table edited while the game runs is seen.
            LoadLanguage(language);
            // The reload replaced the table, so the old iterator is no longer valid and the search
            // must be repeated.
            it = s.dic.find(key);
        }
        // An entry with an empty value counts as missing, and the default text is kept.
        if (it != s.dic.end() && !it->second.empty()) text = it->second;
    }
    return PlaceholderManager::ReplacePlaceholders(text);
}

SystemLanguage LocalizationManager::GetCurrentLanguage()
{
    State& s = S();
    // Loads on first use only; unlike GetText, it does not compare the loaded language with the
    // preference.
    if (!s.requested) InitializeLocalization();
    return s.current;
}

bool LocalizationManager::IsRightToLeft()
{
    return SystemLanguages::IsRightToLeft(GetCurrentLanguage());
}

void LocalizationManager::ChooseLanguage(SystemLanguage language)
{
    const std::string_view code = SystemLanguages::Code(language);
    // Unknown has no code, so choosing it removes the stored choice and goes back to the device's
    // language.
    if (code.empty())
        engine::PlayerPrefs::DeleteKey(System::PrefKeys::Language);
    else
        engine::PlayerPrefs::SetString(System::PrefKeys::Language, code);
    engine::PlayerPrefs::Save();
    // Resolved again instead of loading the argument, because after a removed choice the device's
    // language is the one to load.
    LoadLanguage(GetSystemLanguage());
    RefreshAllTexts();
    // Right-to-left languages mirror some layouts.
    if (engine::FindObjectOfType<GUI::Orientation::OrientationManager>())
        GUI::Orientation::OrientationManager::UpdateAllTransformables();
}

void LocalizationManager::RefreshAllTexts()
{
    for (LocalizedLabel* label : engine::FindObjectsOfType<LocalizedLabel>())
        label->UpdateText();
    for (LocalizeText* text : engine::FindObjectsOfType<LocalizeText>())
        text->UpdateText();
}

std::optional<SystemLanguage> LocalizationManager::RequestedLanguage()
{
    return S().requested;
}

// Does not trigger a load, so the table is empty before the first one; a later load replaces the
// contents behind the reference.
const LocalizationManager::Table& LocalizationManager::CurrentTable()
{
    return S().dic;
}

void LocalizationManager::DumpState(nlohmann::json& state) const
{
    state["language"] = std::string(SystemLanguages::Name(GetCurrentLanguage()));
    state["languageCode"] = std::string(SystemLanguages::Code(GetCurrentLanguage()));
    state["rightToLeft"] = IsRightToLeft();
    // The calls above have already loaded the table if none was requested, so the size belongs to
    // the language reported.
    state["tableSize"] = S().dic.size();
}
} // namespace Tessel::Scripts::Localization
