/*
 * Checks how a particle system emits, ages, stops, moves and draws its particles. The fixture
 * builds a system that emits nothing by itself, and a test then changes the settings it examines.
 * Time moves either through whole engine frames or by calling Simulate on the system with a chosen
 * step. Results are read back as counts, as copied particles or as the quads written to a draw
 * list.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{
// The same step as a default engine frame, for tests that call Simulate themselves.
constexpr float Frame = 1.0f / 60.0f;
}

// A system that emits only what a test asks for: no rate, no bursts, long-lived, still particles.
class ParticleFixture : public EngineFixture
{
protected:
    // The settings may follow AddComponent because playOnAwake is not read before the first frame.
    // A 5 s lifetime outlasts the runs of the burst and rate tests, so there a count equals what
    // was emitted; tests about dying shorten it.
    ParticleSystem* MakeSystem(const char* name = "Particles")
    {
        GameObject* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 5.0f;
        ps->main.startSpeed = 0.0f;
        ps->main.duration = 5.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->shape.shapeType = ParticleShapeType::Point;
        return ps;
    }
};

TEST_F(ParticleFixture, BurstEmitsItsCountAtItsTime)
{
    ParticleSystem* ps = MakeSystem();
    // The values are time, count, cycles and interval: 7 particles at 0.5 s, in one cycle.
    ps->emission.bursts = {{0.5f, 7, 1, 0.01f}};
    ps->Play();
    // 29 frames make 0.483 s, just short of the burst.
    Frames(29);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(1); // the frame that reaches 0.5 s
    EXPECT_EQ(ps->particleCount(), 7);
    // One more second stays inside the 5 s pass, so looping cannot bring the burst round again.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 7) << "a burst of one cycle fires once";
}

struct BurstCase
{
    ParticleBurst burst;
    float duration;
    bool looping;
    // Simulated time, which the test turns into steps of 1/60 s.
    float seconds;
    // Particles alive at the end, which is also the total emitted: the longest case runs 3 s and a
    // particle lives 5 s.
    int expected;
};

class BurstCycles : public ParticleFixture, public ::testing::WithParamInterface<BurstCase>
{
};

TEST_P(BurstCycles, CountAfterTime)
{
    const auto& c = GetParam();
    ParticleSystem* ps = MakeSystem();
    ps->main.duration = c.duration;
    ps->main.looping = c.looping;
    ps->emission.bursts = {c.burst};
    ps->Play();
    // The added half rounds to the nearest step, so a product such as 0.35 * 60 that lands just
    // under 21 in float still gives 21 steps.
    for (int i = 0; i < static_cast<int>(c.seconds * 60 + 0.5f); ++i)
        ps->Simulate(Frame);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// Three cycles fire at 0, 0.1 and 0.2 s, and by 0.15 s two of them have. Zero cycles sets no
// limit: one firing per 0.25 s in a 1 s pass makes 4 * 2 = 8. A burst at 0.2 s in a 1 s loop fires
// at 0.2, 1.2 and 2.2 s, so 9 by 2.5 s. One set for 2 s is not reached, because the pass starts
// over at 1 s.
INSTANTIATE_TEST_SUITE_P(
    Table, BurstCycles,
    ::testing::Values(BurstCase{{0.0f, 5, 1, 0.1f}, 5.0f, true, 0.1f, 5},   // at the very start
                      BurstCase{{0.0f, 5, 3, 0.1f}, 5.0f, true, 0.35f, 15}, // three cycles
                      BurstCase{{0.0f, 5, 3, 0.1f}, 5.0f, true, 0.15f, 10}, // two of three so far
                      BurstCase{
                          {0.0f, 2, 0, 0.25f}, 1.0f, false, 2.0f, 8}, // endless cycles stop at the pass end
                      BurstCase{{0.2f, 3, 1, 0.1f}, 1.0f, true, 2.5f, 9},   // fires again each loop
                      BurstCase{{2.0f, 3, 1, 0.1f}, 1.0f, true, 3.0f, 0})); // beyond the pass: never

TEST_F(ParticleFixture, RateOverTimeEmitsRateTimesSeconds)
{
    ParticleSystem* ps = MakeSystem();
    ps->emission.rateOverTime = 10.0f;
    ps->Play();
    Frames(60);
    // One either way, as sixty float shares of 10/60 may add up to slightly less than a whole
    // particle.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    Frames(60);
    EXPECT_NEAR(ps->particleCount(), 20, 1);
}

TEST_F(ParticleFixture, MaxParticlesCapsEmission)
{
    ParticleSystem* ps = MakeSystem();
    ps->main.maxParticles = 4;
    // Emit works without Play, and the cap holds for it too.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleFixture, ParticlesDieAtTheEndOfTheirLifetime)
{
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 0.5f;
    // These particles age and die although the system is never played.
    ps->Emit(3);
    Frames(27); // 0.45 s
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(6); // 0.55 s
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, ANonLoopingPassEndsEmittingThenStopsPlayingWhenTheLastParticleDies)
{
    ParticleSystem* ps = MakeSystem();
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    ps->main.startLifetime = 1.0f;
    ps->emission.bursts = {{0.0f, 2, 1, 0.01f}};
    ps->Play();
    // Emission ends with the 0.5 s pass, while the particles live until 1 s. With the 30 frames
    // below the total is 1.05 s, and isPlaying turns false once the last of them is gone.
    Frames(33); // 0.55 s
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "the burst's particles are still out";
    EXPECT_EQ(ps->particleCount(), 2);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleFixture, StopLetsParticlesFinishOrClearsThem)
{
    for (const bool clear : {false, true})
    {
        ParticleSystem* ps = MakeSystem();
        ps->emission.rateOverTime = 60.0f;
        ps->main.startLifetime = 0.5f;
        ps->Play();
        // A quarter of a second at 60 per second makes about 15 particles, none old enough to die
        // yet.
        Frames(15);
        const int before = ps->particleCount();
        ASSERT_GT(before, 0);
        ps->Stop(true, clear ? ParticleSystemStopBehavior::StopEmittingAndClear
                             : ParticleSystemStopBehavior::StopEmitting);
        EXPECT_FALSE(ps->isEmitting());
        // An explicit Stop ends playing at once, even with particles left, whereas a pass that
        // runs out by itself keeps playing until they are gone. IsAlive is what reports the
        // leftovers here.
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), clear ? 0 : before);
        EXPECT_EQ(ps->IsAlive(), !clear);
        Frames(1);
        EXPECT_LE(ps->particleCount(), clear ? 0 : before) << "no new particle after Stop";
        // 41 frames after Stop make 0.68 s, longer than the 0.5 s lifetime.
        Frames(40);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_TRUE(ps->isStopped());
    }
}

TEST_F(ParticleFixture, StopWithChildrenReachesChildSystems)
{
    ParticleSystem* parent = MakeSystem("Parent");
    GameObject* childGo = GameObject::Create("Child", parent->gameObject());
    auto* child = childGo->AddComponent<ParticleSystem>();
    // Leaves the parent's Play as the one thing that can start the child.
    child->main.playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting()) << "without children only the parent stops";
    parent->Stop(true);
    EXPECT_FALSE(child->isEmitting());
}

TEST_F(ParticleFixture, PlayOnAwakeIsReadOnTheFirstFrame)
{
    GameObject* go = GameObject::Create("Auto");
    // Left at its defaults, which have playOnAwake on.
    auto* on = go->AddComponent<ParticleSystem>();
    GameObject* go2 = GameObject::Create("Manual");
    auto* off = go2->AddComponent<ParticleSystem>();
    off->main.playOnAwake = false; // set after AddComponent: still honoured
    Frames(1);
    EXPECT_TRUE(on->isPlaying());
    EXPECT_FALSE(off->isPlaying());
    go->SetActive(false);
    EXPECT_EQ(on->particleCount(), 0) << "deactivation clears";
    go->SetActive(true);
    Frames(1);
    EXPECT_TRUE(on->isPlaying()) << "plays again when re-enabled";
}

TEST_F(ParticleFixture, SetParticlesWritesBackMovedParticles)
{
    ParticleSystem* ps = MakeSystem();
    ps->Emit(3);
    std::vector<Particle> buffer;
    ASSERT_EQ(ps->GetParticles(buffer), 3);
    for (size_t i = 0; i < buffer.size(); ++i)
    {
        buffer[i].position = {static_cast<float>(i), 0, 0};
        // At 60 units a second, one step of 1/60 s moves a particle up by 1.
        buffer[i].velocity = {0, 60, 0};
    }
    buffer[2].remainingLifetime = 0; // written back dead: gone
    // The buffer holds copies, so edits count from here on. The dead particle is dropped at once,
    // before any step, and the other two keep their order.
    ps->SetParticles(buffer, 3);
    ASSERT_EQ(ps->particleCount(), 2);
    ps->Simulate(Frame);
    Particle out[4];
    ASSERT_EQ(ps->GetParticles(std::span<Particle>(out)), 2);
    EXPECT_NEAR(out[0].position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(out[1].position.x, 1.0f, 1e-4f);
    Particle small[1];
    // The result is the number copied, 1, not the 2 that are alive.
    EXPECT_EQ(ps->GetParticles(std::span<Particle>(small)), 1) << "copies only what fits";
}

TEST_F(ParticleFixture, GravityBendsThePath)
{
    ParticleSystem* ps = MakeSystem();
    ps->main.gravityModifier = 1.0f;
    ps->Emit(1);
    // One step of half a second gives a velocity of -9.81 * 0.5 = -4.905.
    ps->Simulate(0.5f);
    std::vector<Particle> p;
    ps->GetParticles(p);
    EXPECT_NEAR(p[0].velocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(ParticleFixture, StartValuesRepeatUnderTheSameSeed)
{
    auto run = [this]
    {
        // The random start values come from the shared generator, so seeding it again before each
        // emission makes both runs draw the same numbers.
        Random::InitState(42);
        ParticleSystem* ps = MakeSystem();
        ps->main.startSpeed = MinMaxValue(1.0f, 3.0f);
        ps->main.startRotation = MinMaxValue(0.0f, 360.0f);
        ps->shape.shapeType = ParticleShapeType::Circle;
        ps->Emit(5);
        std::vector<Particle> p;
        ps->GetParticles(p);
        return p;
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].rotation, b[i].rotation);
        // The length of the velocity is the start speed drawn from the range 1 to 3.
        EXPECT_GE(glm::length(a[i].velocity), 1.0f - 1e-4f);
        EXPECT_LE(glm::length(a[i].velocity), 3.0f + 1e-4f);
    }
}

TEST_F(ParticleFixture, CircleShapeStartsInsideItsRadiusAndFliesOutwards)
{
    ParticleSystem* ps = MakeSystem();
    ps->shape.shapeType = ParticleShapeType::Circle;
    ps->shape.radius = 2.0f;
    ps->main.startSpeed = 1.0f;
    ps->Emit(50);
    std::vector<Particle> p;
    ps->GetParticles(p);
    for (const auto& q : p)
    {
        EXPECT_LE(glm::length(q.position), 2.0f + 1e-4f);
        // A dot product of zero or more means flying away from the centre; the small allowance
        // covers rounding.
        EXPECT_GE(glm::dot(q.position, q.velocity), -1e-4f);
    }
}

// A line burst emits along its segment; turning the system's object turns the segment (a column's burst).
TEST_F(ParticleFixture, EdgeShapeStartsOnItsSegmentAndTurnsWithTheObject)
{
    ParticleSystem* ps = MakeSystem();
    ps->shape.shapeType = ParticleShapeType::Edge;
    // Half the length of the segment, which runs from -3 to 3.
    ps->shape.radius = 3.0f;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Turns the segment from the x axis onto the y axis. In world space the particles report the
    // turned positions, so x should be 0 and y carry the spread.
    ps->transform()->SetLocalEulerAngles({0, 0, 90});
    ps->Emit(60);
    std::vector<Particle> p;
    ps->GetParticles(p);
    // Both start at the centre, so points on one side alone could span 3 at most. Going past 3
    // takes points on both sides.
    float lowest = 0, highest = 0;
    for (const auto& q : p)
    {
        EXPECT_NEAR(q.position.x, 0.0f, 1e-4f) << "on the turned segment";
        EXPECT_LE(std::abs(q.position.y), 3.0f + 1e-4f);
        lowest = std::min(lowest, q.position.y);
        highest = std::max(highest, q.position.y);
    }
    EXPECT_GT(highest - lowest, 3.0f) << "spread along the whole segment, not bunched at its centre";
}

// The drawn quad's centre in screen space, with an identity world-to-screen mapping.
Vector2 QuadCentre(const DrawList& list, size_t quad)
{
    Vector2 c{0, 0};
    // A quad takes four vertices in a row, so quad 1 has vertices 4 to 7. The mean of the corners
    // is the centre at any rotation.
    for (size_t i = 0; i < 4; ++i)
        c += list.vertices()[quad * 4 + i].position;
    return c / 4.0f;
}

TEST_F(ParticleFixture, LocalParticlesFollowTheObjectWorldParticlesStay)
{
    for (const auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World})
    {
        ParticleSystem* ps = MakeSystem();
        ps->main.simulationSpace = space;
        ps->transform()->SetLocalPosition({10, 0, 0});
        ps->Emit(1);
        // Moved after the emission. The start speed is 0, so the drawn place depends on the space
        // alone: a local particle is drawn at 30 with the object, a world one at 10, where it was
        // emitted.
        ps->transform()->SetLocalPosition({30, 0, 0});
        DrawList list;
        ps->Populate(list, UiDrawContext{});
        ASSERT_EQ(list.QuadCount(), 1u);
        EXPECT_NEAR(QuadCentre(list, 0).x, space == ParticleSystemSimulationSpace::Local ? 30.0f : 10.0f,
                    1e-3f);
    }
}

TEST_F(ParticleFixture, DrawsOneTintedQuadPerParticleWithLifetimeColourAndSize)
{
    ParticleSystem* ps = MakeSystem();
    ps->main.startSize = 10.0f;
    ps->main.startLifetime = 1.0f;
    ps->main.startColor = Color{1, 0, 0, 1};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = ColorGradient::Between(Color::White(), Color{1, 1, 1, 0});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    ps->Emit(2);
    // Half of the 1 s lifetime. Alpha is then halfway from 1 to 0, red times white is still red,
    // and the size is 10 * 0.5 = 5.
    ps->Simulate(0.5f);
    DrawList list;
    ps->Populate(list, UiDrawContext{});
    ASSERT_EQ(list.QuadCount(), 2u);
    const Vertex& v = list.vertices()[0];
    EXPECT_NEAR(v.color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(v.color.g, 0.0f, 1e-4f);
    EXPECT_NEAR(v.color.a, 0.5f, 1e-3f);
    // Vertices 0 and 2 are opposite corners, so their distance in x is the width of the quad.
    const Vector2 a = list.vertices()[0].position, c = list.vertices()[2].position;
    EXPECT_NEAR(std::abs(c.x - a.x), 5.0f, 1e-3f) << "half the start size at half its life";
    EXPECT_NE(list.commands().back().texture, 0u) << "the default circle sprite";
}

TEST_F(ParticleFixture, DumpShowsAliveCountAndEmitting)
{
    ParticleSystem* ps = MakeSystem();
    // With no rate and no bursts, playing adds no particles: the dump should count just the four
    // from Emit while still reporting the system as emitting.
    ps->Play();
    ps->Emit(4);
    nlohmann::json state;
    ps->DumpState(state);
    EXPECT_EQ(state["alive"], 4);
    EXPECT_EQ(state["emitting"], true);
}
