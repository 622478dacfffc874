/*
 * Builds the list of selectable languages from the text assets and steps through it on each press.
 * FillLanguages sets both the list and the index; OnChangeLanguage moves the index and hands the
 * result to LocalizationManager.
 */
#include "Scripts/Localization/LanguageSelectionGame.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/SystemLanguages.h"
#include "engine/assets/AssetDatabase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Localization
{
void LanguageSelectionGame::FillLanguages()
{
    cultures.clear();
    for (const std::string& path : engine::AssetDatabase::List("Localization", engine::AssetKind::Text))
    {
        // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (auto language = SystemLanguages::FromName(name)) cultures.push_back(*language);
    }
    // Stays -1 when the current language is not in the list.
    selectedIndex = -1;
    const SystemLanguage current = LocalizationManager::GetCurrentLanguage();
    for (size_t i = 0; i < cultures.size(); ++i)
        if (cultures[i] == current) selectedIndex = static_cast<int>(i);
}

void LanguageSelectionGame::OnChangeLanguage()
{
    if (cultures.empty()) FillLanguages();
    if (cultures.empty()) return;
    // From -1 this gives 0, and the last entry wraps: with three languages, (2 + 1) % 3 is 0.
    selectedIndex = (selectedIndex + 1) % static_cast<int>(cultures.size());
    LocalizationManager::ChooseLanguage(GetSelectedLanguage());
}

SystemLanguage LanguageSelectionGame::GetSelectedLanguage() const
{
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(cultures.size()))
        return SystemLanguage::Unknown;
    return cultures[static_cast<size_t>(selectedIndex)];
}

void LanguageSelectionGame::DumpState(nlohmann::json& state) const
{
    nlohmann::json names = nlohmann::json::array();
    for (SystemLanguage l : cultures)
        names.push_back(std::string(SystemLanguages::Name(l)));
    state["languages"] = names;
    state["selectedLanguage"] = std::string(SystemLanguages::Name(GetSelectedLanguage()));
}
} // namespace Tessel::Scripts::Localization
