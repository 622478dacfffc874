#pragma once
#include "Scripts/Settings/SettingsBase.h"
#include "engine/input/KeyCode.h"
#include <string>

namespace Tessel::Scripts::Settings
{
// Developer aids: the keys that win, lose and redeal, and the language used in place of the system's in
// tools.
class DebugSettings : public SettingsBase
{
public:
    engine::KeyCode Win = engine::KeyCode::W;
    engine::KeyCode Lose = engine::KeyCode::L;
    engine::KeyCode UpdateDeck = engine::KeyCode::D;
    std::string TestLanguage = "English";
    // Carried by the asset; nothing reads them.
    bool enableHotkeys = true;
    engine::KeyCode BackKey = engine::KeyCode::Escape;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::Settings
