#pragma once

namespace engine
{
struct SceneContext;
}

namespace Tessel::Scripts::Gameplay
{
// A look at one level's board as play shows it: the game canvas with the field generated from the level
// (`tessel --scene board --level PATH`).
class BoardScene
{
public:
    static constexpr const char* kDefaultLevel = "Levels/Level_3";
    static void Build(const engine::SceneContext& context);
};
} // namespace Tessel::Scripts::Gameplay
