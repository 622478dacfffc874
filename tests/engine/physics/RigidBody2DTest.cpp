/*
 * Checks the rotation of a physics body against the same integration worked out by hand. Most
 * tests build a wheel with MakeWheel, set a torque on its Spinner or a speed on the body, and run
 * frames of kStep seconds so that frames and fixed steps match. Integrate works in radians while
 * the body reports degrees, so results are converted before they are compared. Other tests cover
 * freezing, sleeping, deactivation, turning the object by code and removing the body from under
 * its hit area.
 */
#include "engine/physics/RigidBody2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxHitArea.h"
#include "tests/engine/core/EngineFixture.h"
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{
// Pushes its body with a constant torque on every fixed step.
class Spinner : public Component
{
public:
    // Read anew on each fixed step, so a test can change it between frames.
    float torque = 0;

protected:
    void FixedUpdate() override { GetComponent<RigidBody2D>()->AddTorque(torque); }
};

// Passed to Frames as the frame time. The expected values count one fixed step per frame, so it
// must equal the engine's fixed step.
constexpr float kStep = 0.02f;

// The integration a Box2D island applies to a lone body: semi-implicit Euler, then damping.
struct Expected
{
    float w = 0;     // rad/s
    float angle = 0; // rad
};
// Takes the inverse inertia and starts from rest. One step with invI 0.8, torque 2 and damping
// 0.05 gives w = 0.02 * 0.8 * 2 / 1.001, about 0.03197 rad/s, and an angle of about 0.00064 rad.
Expected Integrate(int steps, float invI, float torque, float damping)
{
    Expected e;
    for (int i = 0; i < steps; ++i)
    {
        e.w = (e.w + kStep * invI * torque) * (1.0f / (1.0f + kStep * damping));
        // Uses the speed just updated, not the one from before the step; swapping the two lines
        // would leave the angle one step behind.
        e.angle += kStep * e.w;
    }
    return e;
}

float Wrap360(float deg)
{
    // fmod keeps the sign of its input, so negative angles need a full turn added: -30 becomes
    // 330, and 370 becomes 10.
    float w = std::fmod(deg, 360.0f);
    return w < 0 ? w + 360.0f : w;
}

class RigidBody2DTest : public EngineFixture
{
protected:
    // A wheel of mass 3 with a 2 × 1 box: I = 3·(4 + 1)/12 = 1.25.
    RigidBody2D* MakeWheel(bool areaFirst)
    {
        GameObject* go = GameObject::Create("Wheel");
        BoxHitArea* area = nullptr;
        if (areaFirst) area = go->AddComponent<BoxHitArea>();
        RigidBody2D* rb = go->AddComponent<RigidBody2D>();
        if (!areaFirst) area = go->AddComponent<BoxHitArea>();
        // The size is set once the body exists, so the inertia has to follow a later change of the
        // area.
        area->SetSize({2, 1});
        rb->SetMass(3);
        spinner = go->AddComponent<Spinner>();
        return rb;
    }
    // Belongs to the wheel made last; a test with two wheels must save the first one before making
    // the second.
    Spinner* spinner = nullptr;
};

TEST_F(RigidBody2DTest, TorqueAndAngularDragFollowTheStepIntegration)
{
    struct Case
    {
        float torque;
        float drag;
        int steps;
    };
    // From a single step to a hundred, with torque in both directions and one case with no drag at
    // all.
    const Case cases[] = {{2, 0.05f, 1}, {2, 0.05f, 10}, {2, 0.05f, 60},
                          {-5, 1, 25},   {0.5f, 0, 40},  {10, 5, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "torque " << c.torque << " drag " << c.drag << " steps " << c.steps);
        RigidBody2D* rb = MakeWheel(false);
        rb->SetAngularDrag(c.drag);
        Frames(1, kStep); // FixedUpdate starts after the first frame's Start
        // Set only after the first frame, so that exactly c.steps steps apply the torque.
        spinner->torque = c.torque;
        EXPECT_NEAR(rb->inertia(), 1.25f, 1e-5f);
        Frames(c.steps, kStep);
        const Expected e = Integrate(c.steps, 1.0f / 1.25f, c.torque, c.drag);
        const float wantDeg = glm::degrees(e.w);
        // The tolerance grows with the speed: 1e-4 up to 1 degree per second, 0.05 at 500.
        EXPECT_NEAR(rb->angularVelocity(), wantDeg, 1e-4f * std::max(1.0f, std::abs(wantDeg)));
        const float wantAngle = Wrap360(glm::degrees(e.angle));
        EXPECT_NEAR(rb->transform()->eulerAngles().z, wantAngle, 0.01f);
        // Removed at once, so that the next case has only its own wheel in the scene.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidBody2DTest, InertiaDoesNotDependOnComponentOrder)
{
    RigidBody2D* a = MakeWheel(true);
    // Saved here because the next MakeWheel call overwrites spinner.
    Spinner* sa = spinner;
    RigidBody2D* b = MakeWheel(false);
    Frames(1, kStep);
    sa->torque = spinner->torque = 3;
    Frames(20, kStep);
    EXPECT_NEAR(a->inertia(), 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(a->angularVelocity(), b->angularVelocity());
}

TEST_F(RigidBody2DTest, HeavyDragBringsTheWheelToAnExactStop)
{
    RigidBody2D* rb = MakeWheel(false);
    // 20 / 1.25 is 16 rad/s², which in about a second gives roughly 900 degrees per second, far
    // above the 100 required below.
    spinner->torque = 20;
    Frames(50, kStep);
    ASSERT_GT(rb->angularVelocity(), 100.0f);
    spinner->torque = 0;
    rb->SetAngularDrag(rb->angularDrag() * 100);
    int steps = 0;
    // Damping only divides the speed on each step and by itself merely nears zero. The exact zero
    // comes when the body falls asleep; the cap keeps a body that never does from hanging the
    // test.
    while (rb->angularVelocity() != 0.0f && steps < 1000)
    {
        Frames(1, kStep);
        ++steps;
    }
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
    EXPECT_LT(steps, 200);
    EXPECT_TRUE(rb->IsSleeping());
    const float resting = rb->transform()->eulerAngles().z;
    Frames(10, kStep);
    EXPECT_FLOAT_EQ(rb->transform()->eulerAngles().z, resting);
}

TEST_F(RigidBody2DTest, FrozenRotationIgnoresTorque)
{
    RigidBody2D* rb = MakeWheel(false);
    rb->SetFreezeRotation(true);
    spinner->torque = 50;
    Frames(10, kStep);
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(rb->transform()->eulerAngles().z, 0.0f);
    rb->SetFreezeRotation(false);
    // The spinner still pushes, so one step after unfreezing is enough to start the turn.
    Frames(1, kStep);
    EXPECT_GT(rb->angularVelocity(), 0.0f);
    EXPECT_NEAR(rb->inertia(), 1.25f, 1e-5f); // unfreezing restores the wheel's own inertia
}

TEST_F(RigidBody2DTest, RotatingTheObjectByCodeTurnsTheBody)
{
    RigidBody2D* rb = MakeWheel(false);
    rb->SetAngularVelocity(90);
    // Set on the transform rather than the body, which must pick up the new angle before it steps.
    rb->transform()->SetEulerAngles({0, 0, 30});
    Frames(1, kStep);
    // The body took the new angle and kept its speed.
    EXPECT_NEAR(Wrap360(rb->rotation()), 30 + 90 * kStep / (1 + kStep * 0.05f), 1e-3f);
    EXPECT_NEAR(rb->transform()->eulerAngles().z, Wrap360(rb->rotation()), 1e-3f);
}

TEST_F(RigidBody2DTest, DisabledBodyNeitherMovesNorTakesTorque)
{
    RigidBody2D* rb = MakeWheel(false);
    rb->SetAngularVelocity(45);
    rb->gameObject()->SetActive(false);
    Frames(5, kStep);
    rb->gameObject()->SetActive(true);
    // The speed survives the inactive frames, while the angle below shows that none of them was
    // integrated.
    EXPECT_NEAR(rb->angularVelocity(), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rb->transform()->eulerAngles().z, 0.0f);
}

TEST_F(RigidBody2DTest, AreaOutlivesItsBody)
{
    RigidBody2D* rb = MakeWheel(false);
    BoxHitArea* area = rb->GetComponent<BoxHitArea>();
    EXPECT_EQ(area->attachedRigidbody(), rb);
    // Destroys the body component alone; the object and its area live on.
    Object::Destroy(rb);
    Frames(1, kStep);
    EXPECT_TRUE(area->isSwitchedOn());
    EXPECT_EQ(area->attachedRigidbody(), nullptr);
}
TEST_F(RigidBody2DTest, DumpShowsTheAngularVelocity)
{
    RigidBody2D* rb = MakeWheel(false);
    rb->SetAngularVelocity(120);
    nlohmann::json state;
    rb->DumpState(state);
    // Both components write into the same JSON object, so their keys must differ.
    rb->GetComponent<BoxHitArea>()->DumpState(state);
    EXPECT_NEAR(state["angularVelocity"].get<float>(), 120.0f, 1e-3f);
    EXPECT_EQ(state["bodyType"], "Dynamic");
    EXPECT_EQ(state["hitAreaOn"], true);
    EXPECT_EQ(state["hitAreaSize"], nlohmann::json({2.0f, 1.0f}));
}
} // namespace
