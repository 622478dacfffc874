/*
 * Emits, moves, ages and draws flat particles held in one vector. Update starts a pending
 * auto-play, then passes the frame's scaled time to Simulate, which moves and removes the old
 * particles before emitting new ones; Populate draws what is left as quads. Play, Stop and Pause
 * mostly set flags that Simulate acts on. Emitting and playing are separate states: after a single
 * pass ends, the system counts as playing until its last particle dies.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProceduralSprites.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/mat2x2.hpp>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// Bursts closer together than this would fire without end.
constexpr float MinBurstInterval = 0.0001f;
// Keeps the start lifetime of emitted particles above zero, because Populate divides by it to get
// the age.
constexpr float MinLifetime = 0.0001f;

Vector3 Direction(const Matrix4& m, const Vector3& v)
{
    // With w at 0 the matrix turns and scales the vector but does not move it.
    return Vector3(m * Vector4(v, 0.0f));
}
} // namespace

ParticleSystem::ParticleSystem()
{
    _raycastTarget = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren)
{
    if (!withChildren || !gameObject()) return {this};
    auto all = gameObject()->GetComponentsInChildren<ParticleSystem>();
    // The search may leave this system out, so it is added to make sure a call acts at least on
    // itself.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* ps : Family(withChildren))
    {
        ps->_autoPlayPending = false;
        // Resuming leaves the clock and the rate carry alone, so the pass goes on from where it
        // stood.
        if (ps->_paused)
        {
            ps->_paused = false;
            continue;
        }
        // Only a system that is not playing starts its pass over; a second Play in mid-pass does
        // not repeat earlier bursts.
        if (!ps->_playing)
        {
            ps->_time = 0;
            ps->_rateCarry = 0;
        }
        ps->_playing = true;
        ps->_emitting = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior)
{
    for (ParticleSystem* ps : Family(withChildren))
    {
        ps->_autoPlayPending = false;
        ps->_playing = false;
        ps->_emitting = false;
        ps->_paused = false;
        ps->_time = 0;
        ps->_rateCarry = 0;
        // Without clearing, the living particles still move and die, because Simulate does not ask
        // whether the system is playing.
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        {
            ps->_particles.clear();
            ps->SetVerticesDirty();
        }
    }
}

void ParticleSystem::Pause(bool withChildren)
{
    for (ParticleSystem* ps : Family(withChildren))
    {
        // Also cancels a pending auto-play, so the first Update does not undo the pause.
        ps->_autoPlayPending = false;
        ps->_paused = true;
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* ps : Family(withChildren))
    {
        ps->_particles.clear();
        ps->SetVerticesDirty();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    // The cast is needed because Family hands out mutable pointers; nothing is changed here.
    for (ParticleSystem* ps : const_cast<ParticleSystem*>(this)->Family(withChildren))
        if (ps->_emitting || !ps->_particles.empty()) return true;
    return false;
}

void ParticleSystem::Emit(int count)
{
    // Does not look at the playing state or the emission module, so a stopped system can emit too;
    // only the particle limit applies.
    EmitAt(count);
}

void ParticleSystem::MakeParticle(Particle& p) const
{
    Vector3 pos{0, 0, 0};
    // With the shape off, particles leave the origin along +y.
    Vector3 dir{0, 1, 0};
    if (shape.enabled)
    {
        // An arc of 90 gives directions between +x and +y. Point uses only this direction and
        // keeps the origin as its start.
        const float angle = glm::radians(Random::Range(0.0f, std::clamp(shape.arc, 0.0f, 360.0f)));
        dir = {std::cos(angle), std::sin(angle), 0};
        if (shape.shapeType == ParticleShapeType::Circle)
            pos = dir * (shape.radius * std::sqrt(Random::value())); // uniform over the disc
        else if (shape.shapeType == ParticleShapeType::Edge)
            pos = {Random::Range(-shape.radius, shape.radius), 0, 0};
    }
    const float speed = main.startSpeed.Evaluate();
    p.position = pos;
    p.velocity = dir * speed;
    // In world space the system's placement is applied once, at birth, so later moves of the
    // object leave the particle alone. Its scale counts for speed as well: speed 5 under scale 2
    // becomes 10.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform())
    {
        const Matrix4 m = transform()->LocalToWorld();
        p.position = Vector3(m * Vector4(pos, 1.0f));
        p.velocity = Direction(m, p.velocity);
    }
    p.startLifetime = std::max(MinLifetime, main.startLifetime.Evaluate());
    p.remainingLifetime = p.startLifetime;
    p.startSize = main.startSize.Evaluate();
    p.startColor = main.startColor.Evaluate();
    p.rotation = main.startRotation.Evaluate();
}

void ParticleSystem::EmitAt(int count)
{
    // What does not fit is dropped, not put off: with a limit of 1000 and 990 alive, a request for
    // 25 makes 10.
    const int room = std::max(0, main.maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i)
        MakeParticle(_particles.emplace_back());
    if (count > 0) SetVerticesDirty();
}

// Emission over the pass-local span [from, to).
void ParticleSystem::RunEmission(double from, double to)
{
    if (!emission.enabled || to <= from) return;
    // The fraction carries over, so low rates still emit. At 10 per second and 0.016 s frames each
    // adds 0.16; the seventh reaches 1.12, makes one particle and keeps 0.12.
    _rateCarry += std::max(0.0f, emission.rateOverTime.Evaluate()) * (to - from);
    const int n = static_cast<int>(std::floor(_rateCarry));
    _rateCarry -= n;
    EmitAt(n);
    for (const auto& b : emission.bursts)
    {
        const double step = std::max(b.interval, MinBurstInterval);
        // With cycles at 0 or below, only the break at the end of the span or pass ends this loop.
        for (int k = 0; b.cycles <= 0 || k < b.cycles; ++k)
        {
            const double t = b.time + k * step;
            if (t >= to || t >= main.duration) break;
            // The start of the span counts and its end does not, so a burst on the border of two
            // frames fires once, in the later one.
            if (t >= from) EmitAt(b.count);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime)
{
    // A zero time scale gives a zero delta, so it freezes the particles as a pause does.
    if (_paused || deltaTime <= 0) return;
    // Moving particles are a changed picture: the draw pass keeps a still one.
    if (!_particles.empty()) SetVerticesDirty();
    const Vector3 g = gravity * main.gravityModifier * deltaTime;
    for (auto& p : _particles)
    {
        p.remainingLifetime -= deltaTime;
        p.velocity += g;
        p.position += p.velocity * deltaTime;
    }
    // Runs before emission, so new particles are neither aged nor moved in the step that makes
    // them.
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (_emitting)
    {
        // Kept above zero so that each round of the loop below takes something off `to` and it
        // ends.
        const double duration = std::max(0.0001f, main.duration);
        double from = _time, to = _time + deltaTime;
        // Splits a step that crosses the end of a pass. With duration 5, time 4.9 and a step of
        // 0.3, it emits for 4.9 to 5, then for 0 to 0.2. A step longer than the duration goes
        // round several times.
        while (_emitting && to >= duration)
        {
            RunEmission(from, duration);
            if (main.looping)
            {
                from = 0;
                to -= duration;
            }
            else
            {
                _emitting = false;
                to = duration;
            }
        }
        if (_emitting) RunEmission(from, to);
        _time = to;
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::OnEnable()
{
    _autoPlayPending = true;
}

void ParticleSystem::OnDisable()
{
    _autoPlayPending = false;
    // Stops this system alone and drops its particles, so enabling it again starts with none.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update()
{
    // Deferred to the first frame so settings made right after AddComponent (playOnAwake off) count.
    if (_autoPlayPending)
    {
        _autoPlayPending = false;
        // An earlier Play, Stop or Pause has already cleared the flag, so this does not override
        // it. Children are left out because each system starts itself in its own Update.
        if (main.playOnAwake && !_playing) Play(false);
    }
    Simulate(Time::deltaTime());
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const
{
    // Copies no more than the buffer holds; the return value says how many entries were written.
    const size_t n = std::min(buffer.size(), _particles.size());
    std::copy_n(_particles.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const
{
    buffer = _particles;
    return particleCount();
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count)
{
    // The smallest of the count, the span's size and the particle limit wins, and a negative count
    // gives none.
    const size_t n = static_cast<size_t>(
        std::clamp(count, 0, std::min(static_cast<int>(particles.size()), std::max(0, main.maxParticles))));
    _particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    // Writing a remaining lifetime of 0 or less is therefore a way to remove a particle.
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::Populate(DrawList& list, const UiDrawContext& ctx)
{
    if (_particles.empty() || !transform()) return;
    if (!_sprite.valid()) _sprite = ProceduralSprites::Circle(64);
    const Matrix4 m = transform()->LocalToWorld();
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Color tint = DrawColor(ctx);
    // Offsets in the system's plane turn and scale with the system in either space; only the centre differs.
    const Matrix4 full = ctx.worldToScreen * m;
    // The x and y parts of the first two columns turn and scale offsets without moving them.
    const glm::mat2 plane{Vector2(full[0]), Vector2(full[1])};
    Vector2 centre{0, 0};
    // Reads `centre` by reference, so the loop must set it for a particle before working out any
    // of its corners.
    auto toScreen = [&](const Vector3&, const Vector3& offset) { return centre + plane * Vector2(offset); };
    for (const auto& p : _particles)
    {
        centre = local ? Vector2(full * Vector4(p.position, 1.0f)) : ctx.ToScreen(p.position);
        // With a lifetime of 4 and 1 second left the age is 0.75. The clamp covers particles
        // written back with more time left than they started with.
        const float age = std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        const float size =
            p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(age) : 1.0f);
        if (size <= 0) continue;
        Color color = p.startColor * tint;
        if (colorOverLifetime.enabled) color = color * colorOverLifetime.color.Evaluate(age);

        // A particle at rest has no direction to normalise, so it gets no trail.
        if (trails.enabled && glm::length(p.velocity) > 0)
        {
            // The trail reaches back as far as the particle flies in `trails.lifetime` seconds:
            // velocity 10 and 0.2 s make it 2 units long.
            const Vector3 back = -p.velocity * trails.lifetime;
            const Vector3 dir = glm::normalize(p.velocity);
            const Vector3 side = Vector3(-dir.y, dir.x, 0) * (size * trails.widthRatio * 0.5f);
            const Color head = color * trails.colorOverTrail.max *
                               Color::Lerp(trails.colorOverLifetime.min, trails.colorOverLifetime.max, age);
            const Vector2 corners[4] = {toScreen(p.position, back - side), toScreen(p.position, -side),
                                        toScreen(p.position, side), toScreen(p.position, back + side)};
            // Follows the order of the corners: the two at the tail are clear and the two at the
            // particle have full colour. The trail is added before the particle's own quad.
            const Color colors[4] = {head.WithAlpha(0), head, head, head.WithAlpha(0)};
            list.AddQuad(corners, colors, 0, Rect{0, 0, 1, 1});
        }

        const float rad = glm::radians(p.rotation);
        const float h = size * 0.5f;
        // Half-size axes turned by the rotation; size 2 at 90 degrees gives ax (0, 1) and ay (-1,
        // 0). The corners then run round the quad in order.
        const Vector3 ax = Vector3(std::cos(rad), std::sin(rad), 0) * h;
        const Vector3 ay = Vector3(-std::sin(rad), std::cos(rad), 0) * h;
        const Vector2 corners[4] = {toScreen(p.position, -ax - ay), toScreen(p.position, -ax + ay),
                                    toScreen(p.position, ax + ay), toScreen(p.position, ax - ay)};
        list.AddQuad(corners, color, _sprite.texture, _sprite.uv);
    }
}

void ParticleSystem::DumpState(nlohmann::json& state) const
{
    Graphic::DumpState(state);
    // A count for this system alone, unlike IsAlive, which can take in the children and also holds
    // while emitting.
    state["alive"] = particleCount();
    state["emitting"] = _emitting;
    state["playing"] = _playing;
}
} // namespace engine
