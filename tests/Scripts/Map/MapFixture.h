#pragma once
// The shipped scene with the Adventure map opened in the form a test asks for, at a chosen "Level".
#include "Scripts/Enums/EMapType.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <nlohmann/json.hpp>

class MapFixture : public BuiltFlowFixture
{
protected:
    void OpenMap(Tessel::Scripts::Enums::EMapType type, int level, int frames = 2)
    {
        engine::PlayerPrefs::SetInt(std::string(Tessel::Scripts::System::PrefKeys::Level), level);
        manager->GameSettings->mapType = type;
        loader->StartMapScene();
        Frames(frames);
    }
    // Leaves the map for the menu and lets the menu's show end, so buttons are free again.
    void LeaveMap()
    {
        loader->GoMain();
        Frames(31);
    }
    std::string CurrentScreen() const
    {
        nlohmann::json state;
        states->DumpState(state);
        return state["currentState"].get<std::string>();
    }
};
