/*
 * Gives tween tests one object to animate on top of the engine's test set-up, and a per-axis
 * vector comparison.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/core/EngineFixture.h"

// A fresh scene, clock and tween store; one object to animate.
class TweenFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Some tests provoke warnings on purpose; LogCapture checks those, so the console stays
        // quiet.
        engine::Log::SetConsoleEnabled(false);
        object = engine::GameObject::Create("Animated");
        tr = object->transform();
    }

    engine::GameObject* object = nullptr;
    engine::Transform* tr = nullptr;
};

inline void ExpectVec(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
