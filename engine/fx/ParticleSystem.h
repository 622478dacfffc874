#pragma once
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleColorOverLifetimeModule.h"
#include "engine/fx/ParticleEmissionModule.h"
#include "engine/fx/ParticleMainModule.h"
#include "engine/fx/ParticleShapeModule.h"
#include "engine/fx/ParticleSizeOverLifetimeModule.h"
#include "engine/fx/ParticleTrailsModule.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include <span>
#include <vector>

namespace engine
{
enum class ParticleSystemStopBehavior
{
    StopEmitting,         // live particles finish their life
    StopEmittingAndClear, // live particles vanish at once
};

// Particles simulated on the frame's game time and drawn as tinted sprite quads inside a canvas,
// in hierarchy order like any other graphic. Random draws come from engine::Random, so a seeded run repeats.
// The Graphic colour tints every particle; the rectangle itself is not drawn.
class ParticleSystem : public Graphic
{
public:
    ParticleSystem();

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleTrailsModule trails;

    // Gravity in units per second squared, scaled by main.gravityModifier.
    static constexpr Vector3 gravity{0, -9.81f, 0};

    // The picture of one particle; a soft-edged circle when none is set.
    const Sprite& sprite() const { return _sprite; }
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }

    // Starts (or resumes) emitting; a stopped system starts its pass from the beginning.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes emission and motion.
    void Pause(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Makes `count` particles now (up to maxParticles), whether or not the system plays.
    void Emit(int count);
    // Advances by `deltaTime` seconds (Update calls it with the frame's time).
    void Simulate(float deltaTime);

    // Playing: emitting, or paused, or still running its last particles after a non-looping pass.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && !_paused && _particles.empty(); }
    // Emitting, or any particle still alive (children too when asked).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current pass.
    float time() const { return static_cast<float>(_time); }

    // Copies the live particles into `buffer` (as many as fit) and returns how many it copied.
    int GetParticles(std::span<Particle> buffer) const;
    // Resizes `buffer` to the live particles and copies them all.
    int GetParticles(std::vector<Particle>& buffer) const;
    // Replaces the live particles with the first `count` of `particles` (up to maxParticles).
    void SetParticles(std::span<const Particle> particles, int count);
    void SetParticles(std::span<const Particle> particles)
    {
        SetParticles(particles, static_cast<int>(particles.size()));
    }

    void Populate(DrawList& list, const UiDrawContext& ctx) override;
    bool Raycast(const Vector2& screenPoint, const UiDrawContext& ctx) const override { return false; }
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitAt(int count);
    void RunEmission(double from, double to);
    void MakeParticle(Particle& p) const;

    std::vector<Particle> _particles;
    Sprite _sprite;
    double _time = 0;
    double _rateCarry = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    bool _autoPlayPending = false;
};
} // namespace engine
