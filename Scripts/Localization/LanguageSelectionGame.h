#pragma once
#include "Scripts/Localization/SystemLanguage.h"
#include "engine/core/Component.h"
#include <vector>

namespace Tessel::Scripts::Localization
{
// The settings' language switch: the languages that have a table, in the order of their files; each press
// chooses the next one, which is kept and shown at once.
class LanguageSelectionGame : public engine::Component
{
public:
    std::vector<SystemLanguage> cultures;
    int selectedIndex = -1;

    // The languages with a table under "Localization/", and the one shown now selected.
    void FillLanguages();
    void OnChangeLanguage();
    SystemLanguage GetSelectedLanguage() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void Start() override { FillLanguages(); }
};
} // namespace Tessel::Scripts::Localization
