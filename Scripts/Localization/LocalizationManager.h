#pragma once
#include "Scripts/Localization/SystemLanguage.h"
#include "engine/core/Component.h"
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel::Scripts::Localization
{
// The language tables: one plain-text asset per language under "Localization/", a "KEY: text" entry a line.
// Its state is process-wide; the component only loads the table when the scene creates it.
class LocalizationManager : public engine::Component
{
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view kFolder = "Localization/";

    static void InitializeLocalization();
    // The player's choice from the settings when there is one, else the device's language.
    static SystemLanguage GetSystemLanguage();
    // Replaces the table with the language's (English when it has none).
    static void LoadLanguage(SystemLanguage language);
    // The text under `key` in the current language, else `defaultText`, with its placeholders filled.
    static std::string GetText(std::string_view key, std::string_view defaultText);
    static SystemLanguage GetCurrentLanguage();
    // True when the language shown reads right to left.
    static bool IsRightToLeft();

    // The player's choice: kept under "Language" (flushed), loaded, and every label in the scene refreshed.
    static void ChooseLanguage(SystemLanguage language);
    // The stored choice, if any and known.
    static std::optional<SystemLanguage> ChosenLanguage();
    // Every enabled LocalizedLabel and LocalizeText in the scene shows its text again.
    static void RefreshAllTexts();

    // A table from a language asset's text.
    static Table Parse(std::string_view text);
    static const Table& CurrentTable();
    // The language last asked for (none before the first load); the table may be English's.
    static std::optional<SystemLanguage> RequestedLanguage();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override { InitializeLocalization(); }
};
} // namespace Tessel::Scripts::Localization
