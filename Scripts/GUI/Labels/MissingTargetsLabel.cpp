/*
 * Builds one line of text from the target manager's missing parts each time the label is enabled,
 * and hides the text object when there is nothing to list.
 */
#include "Scripts/GUI/Labels/MissingTargetsLabel.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"

namespace Tessel::Scripts::GUI::Labels
{
void MissingTargetsLabel::OnEnable()
{
    Refresh();
}

void MissingTargetsLabel::Refresh()
{
    engine::Text* label = text.Get();
    if (!label) return;
    const auto* targets = engine::FindObjectOfType<Gameplay::Managers::TargetManager>(true);
    const std::vector<std::string> missing = targets ? targets->MissingTargets() : std::vector<std::string>{};
    std::string line;
    // An empty line marks the first part, which gets the localized prefix; later ones get a comma,
    // so "2 Star" and "1 Heart" become "Missing: 2 Star, 1 Heart".
    for (const std::string& part : missing)
        line +=
            (line.empty() ? Localization::LocalizationManager::GetText("MISSING", "Missing:") + " " : ", ") +
            part;
    label->SetText(line);
    label->gameObject()->SetActive(!line.empty());
}
} // namespace Tessel::Scripts::GUI::Labels
