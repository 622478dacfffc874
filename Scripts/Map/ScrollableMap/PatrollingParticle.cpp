/*
 * Runs a coroutine that pulls the particles once on enabling and then after every `checkInterval`,
 * adding to their velocity and leaving their positions to the particle system.
 */
#include "Scripts/Map/ScrollableMap/PatrollingParticle.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleSystem.h"
#include <cmath>
#include <vector>

namespace Tessel::Scripts::Map::ScrollableMap
{
void PatrollingParticle::OnEnable()
{
    StartCoroutine(CheckParticlePositions());
}

engine::Routine PatrollingParticle::CheckParticlePositions()
{
    while (true)
    {
        PullParticles();
        co_await engine::WaitForSeconds{checkInterval};
    }
}

void PatrollingParticle::PullParticles()
{
    engine::ParticleSystem* system = fireflySystem.Get();
    if (!system) return;
    std::vector<engine::Particle> particles;
    const int count = system->GetParticles(particles);
    for (int i = 0; i < count; ++i)
    {
        engine::Particle& p = particles[static_cast<size_t>(i)];
        const float distance = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y +
                                         p.position.z * p.position.z);
        // A particle at the origin has no direction, and dividing by its distance would spoil its
        // velocity.
        if (distance < 0.00001f) continue;
        const engine::Vector3 direction = -p.position / distance;
        // With the default values, a particle at (6, 0, 0) gains -0.2 in x, and one at (3, 0, 0)
        // gains -1.
        p.velocity += direction * (distance > boundary ? strengthOut : strengthIn);
    }
    system->SetParticles(particles, count);
}
} // namespace Tessel::Scripts::Map::ScrollableMap
