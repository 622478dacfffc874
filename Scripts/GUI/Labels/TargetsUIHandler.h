#pragma once
#include "Scripts/Enums/ELevelType.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace Tessel::Scripts::GUI::Labels
{
// The panel over the board, built anew for every level: it shows the one label that the level's type
// counts (the score bar, the bonus row, or the Classic or Timed score).
class TargetsUIHandler : public engine::Component
{
public:
    engine::WeakRef<engine::GameObject> ScoreLabel;
    engine::WeakRef<engine::GameObject> TargetsLabel;
    // The endless modes' score displays; the scene's score keepers' own when the template names none.
    engine::WeakRef<engine::GameObject> ClassicModeLabel;
    engine::WeakRef<engine::GameObject> TimedModeLabel;

    void OnLevelLoaded(Enums::ELevelType levelTypeElevelType);
    // The label shown, by name ("ScoreLabel", ...), or empty.
    std::string ShownLabel() const;

    void DumpState(nlohmann::json& state) const override;

private:
    Enums::ELevelType _type = Enums::ELevelType::Score;
};
} // namespace Tessel::Scripts::GUI::Labels
