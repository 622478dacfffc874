#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"
#include <cmath>

using namespace engine;

namespace
{
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

class CoordinatesTest : public UiFixture
{
protected:
    Camera* MakeCamera()
    {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        return go->AddComponent<Camera>();
    }
};

TEST_F(CoordinatesTest, RectFollowsAnchorsPivotAndParentSize)
{
    RectTransform* root = Rect(canvasGo);
    canvas->UpdateCanvasRect();
    ASSERT_EQ(root->rect().size(), Vector2(1080, 1920));
    // Stretched with margins: offsets grow inwards from the parent's edges.
    RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {0, 0});
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetOffsetMin({40, 100});
    panel->SetOffsetMax({-40, -200});
    EXPECT_EQ(panel->rect().size(), Vector2(1000, 1620));
    Vector3 c[4];
    panel->GetWorldCorners(c);
    ExpectNear(c[0], {40, 100, 0});
    ExpectNear(c[2], {1040, 1720, 0});
    // A child anchored to the panel's top-left with pivot top-left.
    RectTransform* child = MakeRect("Child", panel->gameObject(), {10, -20}, {200, 50});
    child->SetAnchors({0, 1}, {0, 1});
    child->SetPivot({0, 1});
    child->GetWorldCorners(c);
    ExpectNear(c[1], {50, 1700, 0});
    ExpectNear(c[3], {250, 1650, 0});
    // The parent changing size moves the child with it.
    panel->SetOffsetMax({-40, -100});
    child->GetWorldCorners(c);
    ExpectNear(c[1], {50, 1800, 0});
    // SetSizeWithCurrentAnchors on a stretched axis.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(panel->rect().width, 500);
    // Setting the local position goes through the anchored position.
    child->SetLocalPosition({0, 0, 5});
    EXPECT_FLOAT_EQ(child->localPosition().z, 5);
    EXPECT_EQ(child->localPosition().x, 0);
}

TEST_F(CoordinatesTest, ScaleFactorBlendsWidthAndHeightInLogSpace)
{
    struct Case
    {
        Vector2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},   {{540, 960}, 0.5f, 0.5f},      {{1920, 1080}, 0.5f, 1.0f},
        {{2160, 2400}, 0.0f, 2.0f},   {{2160, 2400}, 1.0f, 1.25f}, {{2160, 2400}, 0.5f, std::sqrt(2.5f)},
        // Landscape screens measure against 1920 x 1080: 2160/1920 = 1.125, 1920/1080 = 16/9.
        {{2160, 1920}, 0.0f, 1.125f}, {{2160, 1920}, 1.0f, 16.0f / 9.0f},
        {{1080, 2400}, 1.0f, 1.25f},  {{0, 1920}, 0.5f, 1.0f},
    };
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    for (const Case& c : cases)
    {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    EXPECT_EQ(scaler->ReferenceFor({1920, 1080}), Vector2(1920, 1080));
    EXPECT_EQ(scaler->ReferenceFor({1000, 1000}), Vector2(1080, 1920));
}

TEST_F(CoordinatesTest, OverlayCanvasCornersAreScreenPixels)
{
    canvasGo->AddComponent<CanvasScaler>();
    Screen::SetSize(540, 960);
    canvas->GetComponent<CanvasScaler>()->Apply();
    canvas->UpdateCanvasRect();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // Reference units stay 1080 x 1920; the corners are the screen's.
    EXPECT_EQ(Rect(canvasGo)->rect().size(), Vector2(1080, 1920));
    Vector3 c[4];
    Rect(canvasGo)->GetWorldCorners(c);
    ExpectNear(c[0], {0, 0, 0});
    ExpectNear(c[2], {540, 960, 0});
}

TEST_F(CoordinatesTest, CameraCanvasFillsTheCameraView)
{
    Camera* cam = MakeCamera();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(10);
    canvas->SetWorldCamera(cam);
    Vector3 c[4];
    Rect(canvasGo)->GetWorldCorners(c);
    // 10 world units tall; 1080/1920 of that wide; on the plane 10 in front of the camera.
    ExpectNear(c[0], {-2.8125f, -5, 0});
    ExpectNear(c[2], {2.8125f, 5, 0});
    EXPECT_EQ(canvas->eventCamera(), cam);
}

TEST_F(CoordinatesTest, ScreenPointToLocalPointAgreesForOverlayAndCamera)
{
    // A 200 x 100 rectangle whose centre is 100 right and 50 up of the screen's centre: (640, 1010).
    RectTransform* box = MakeRect("Box", nullptr, {100, 50}, {200, 100});
    canvas->UpdateCanvasRect();
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {690, 1030}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {545, 965}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {539, 965}, nullptr));

    Camera* cam = MakeCamera();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {690, 1030}, cam, local));
    EXPECT_NEAR(local.x, 50, 1e-2f);
    EXPECT_NEAR(local.y, 20, 1e-2f);
    // World to screen and back through the camera.
    const Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, box->position());
    EXPECT_NEAR(s.x, 640, 1e-2f);
    EXPECT_NEAR(s.y, 1010, 1e-2f);
}

TEST_F(CoordinatesTest, ConversionFailsOnDegenerateOrEdgeOnRectangles)
{
    RectTransform* box = MakeRect("Box", nullptr, {0, 0}, {200, 100});
    const Vector2 before(7, 7);
    Vector2 local = before;
    box->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {540, 960}, nullptr, local));
    EXPECT_EQ(local, before);
    box->SetLocalScale({1, 1, 1});
    box->SetLocalEulerAngles({0, 90, 0}); // seen edge-on
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {540, 960}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {540, 960}, nullptr, local));
}
