#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/routine/Routine.h"

namespace engine
{
class ParticleSystem;
}

namespace Tessel::Scripts::Map::ScrollableMap
{
// Keeps a swarm of fireflies wandering about its system's origin: every `checkInterval` seconds each live
// particle is pulled towards the origin, gently once it has strayed past `boundary` (so it drifts back in a
// slow arc) and harder inside it (so the swarm stays busy).
class PatrollingParticle : public engine::Component
{
public:
    engine::WeakRef<engine::ParticleSystem> fireflySystem;
    float boundary = 5;
    float checkInterval = 0.2f;
    float strengthOut = 0.2f;
    float strengthIn = 1;

    // One check of every live particle.
    void PullParticles();

protected:
    // The pull starts on every showing, as hiding the map ends its routine.
    void OnEnable() override;

private:
    engine::Routine CheckParticlePositions();
};
} // namespace Tessel::Scripts::Map::ScrollableMap
