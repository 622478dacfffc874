#pragma once
#include "Scripts/Gameplay/ILevelLoadable.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include <vector>

namespace Tessel::Scripts::GUI
{
// The game screen's background: a different one of `backgrounds` for each level, never the same twice in a
// row. With a single background it always shows that one; with none it leaves the image alone.
class BackgroundChanger : public engine::Component, public Gameplay::ILevelLoadable
{
public:
    std::vector<engine::Sprite> backgrounds;

    void OnLevelLoaded(LevelsData::Level& level) override;
    // The index shown after `last`: uniform over the others (any index when `last` is none of them).
    int NextIndex(int last) const;

    void DumpState(nlohmann::json& state) const override;

private:
    int _shown = -1;
};
} // namespace Tessel::Scripts::GUI
