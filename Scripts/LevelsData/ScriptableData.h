#pragma once
#include "Scripts/System/CallbackList.h"
#include "engine/assets/DataAsset.h"
#include <string>

namespace Tessel::Scripts::LevelsData
{
// Base of the icon kinds (item kinds, bonus kinds). `template` names the object template that shows one;
// the game does not read it.
class ScriptableData : public engine::DataAsset
{
public:
    std::string template_;
    System::CallbackList<> OnChange;

    void Read(const nlohmann::json& json) override;
    // The editor's validation hook: raises OnChange.
    void OnValidate() { OnChange.Invoke(); }
};
} // namespace Tessel::Scripts::LevelsData
