/*
 * Checks how a Camera maps points between world, screen and viewport space, and which camera
 * Camera::main() picks. The fixture starts with a 1080 by 1920 screen, so expected pixels follow
 * by hand from an orthographic size of 5. Changes to the transform, the screen or the orthographic
 * size after a camera is made must show in its next conversion.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace
{
class CameraTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Set after the base set-up, so that this portrait size is the one a test starts from.
        Screen::SetSize(1080, 1920);
    }
    Camera* MakeCamera(const char* name, Vector3 position = {0, 0, 0})
    {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

// One tolerance serves pixels and world units: at 192 px per unit, 0.001 units is about a fifth of
// a pixel.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct PointCase
{
    Vector3 world;
    Vector3 screen;
};
} // namespace

TEST_F(CameraTest, WorldToScreenWithKnownNumbers)
{
    const Camera* cam = MakeCamera("Main");
    // Size 5: 10 units over 1920 pixels, so 192 px per unit; 1080 px is 5.625 units wide.
    const PointCase cases[] = {
        {{0, 0, 0}, {540, 960, 0}},         {{0, 5, 0}, {540, 1920, 0}},
        {{0, -5, 0}, {540, 0, 0}},          {{-2.8125f, 0, 0}, {0, 960, 0}},
        {{2.8125f, 5, 0}, {1080, 1920, 0}}, {{1, 0.75f, 10}, {732, 1104, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(cam->worldUnitsPerPixel(), 10.0f / 1920.0f, 1e-7f);
}

TEST_F(CameraTest, FollowsItsTransformAndTheScreen)
{
    Camera* cam = MakeCamera("Main", {3, -2, -10});
    ExpectNear(cam->WorldToScreenPoint({3, -2, 0}), {540, 960, 10}); // z: distance in front of the camera
    ExpectNear(cam->WorldToScreenPoint({4, -2, 0}), {732, 960, 10});

    cam->transform()->SetEulerAngles({0, 0, 90}); // rolled a quarter turn: its right side faces world +y
    ExpectNear(cam->WorldToScreenPoint({3, -1, 0}), {540 + 192, 960, 10});

    cam->transform()->SetEulerAngles({0, 0, 0});
    // 1080 px now hold the 10 units, 108 px each: y 3 is 5 above the camera's -2, and 540 + 5 *
    // 108 = 1080.
    Screen::SetSize(1920, 1080);
    ExpectNear(cam->WorldToScreenPoint({3, 3, 0}), {960, 1080, 10}); // still 10 units tall
    cam->orthographicSize = 2.5f;
    ExpectNear(cam->WorldToScreenPoint({3, 0.5f, 0}), {960, 1080, 10});
}

TEST_F(CameraTest, ViewportConversionsRoundTrip)
{
    Camera* cam = MakeCamera("Main", {1, 2, -10});
    ExpectNear(cam->WorldToViewportPoint({1, 2, 0}), {0.5f, 0.5f, 10});
    ExpectNear(cam->WorldToViewportPoint({1, 7, 0}), {0.5f, 1, 10});
    ExpectNear(cam->ScreenToViewportPoint({270, 480, 3}), {0.25f, 0.25f, 3});
    ExpectNear(cam->ViewportToScreenPoint({0.25f, 0.25f, 3}), {270, 480, 3});
    for (const Vector3 p : {Vector3{0.1f, 0.9f, 10}, Vector3{0, 0, 1}, Vector3{1, 1, 5}})
        ExpectNear(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(p)), p);
    // The bottom-left corner lies 2.8125 left of and 5 below the camera at (1, 2); depth 10 from z
    // -10 gives 0.
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 10}), {1 - 2.8125f, -3, 0});
}

TEST_F(CameraTest, ZeroSizedScreenDoesNotBreakConversions)
{
    Camera* cam = MakeCamera("Main");
    // With no pixels to divide by, the results must be zeros and an aspect of 1, not infinity or
    // NaN.
    Screen::SetSize(0, 0);
    const Vector3 v = cam->ScreenToViewportPoint({10, 10, 0});
    EXPECT_EQ(v, Vector3(0, 0, 0));
    EXPECT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera)
{
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* tagged = MakeCamera("Tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(Camera::allCamerasCount(), 2);

    // The tag stays on the inactive object, yet its camera drops out of the choice until the
    // object is active again.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);

    // `tagged` dangles from here on and must not be used again.
    Object::DestroyImmediate(tagged->gameObject());
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
