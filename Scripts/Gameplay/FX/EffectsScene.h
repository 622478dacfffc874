#pragma once

namespace engine
{
struct SceneContext;
}

namespace Tessel::Scripts::Gameplay::FX
{
// The clearing effects on the Classic board, one move replayed every two seconds (`tessel --scene effects`).
class EffectsScene
{
public:
    static void Build(const engine::SceneContext& context);
};
} // namespace Tessel::Scripts::Gameplay::FX
