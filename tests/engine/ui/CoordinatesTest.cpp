/*
 * Checks the geometry of the UI layer against numbers worked out by hand: rectangles from anchors,
 * the canvas scale factor, conversion between screen and local points, root canvas order and reuse
 * of the draw list. The tests build on the fixture's canvas, whose reference size is 1080 x 1920
 * units. Where the screen size matters, the usual path is Screen::SetSize, then the scaler's
 * Apply, then UpdateCanvasRect, after which corners and hits are read. The later tests leave those
 * calls out and expect a frame, a raycast or a list query to bring things up to date by itself.
 * Screen and canvas state carries over from step to step inside a test, so the order of its steps
 * matters.
 */
#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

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
    // The camera sits at z -10, so a canvas plane 10 in front of it lands on z 0. The canvas does
    // not pick the camera up here: a test still has to pass it to SetWorldCamera.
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
    // The margins come off the parent's size: 1080 - 40 - 40 = 1000 and 1920 - 100 - 200 = 1620.
    EXPECT_EQ(panel->rect().size(), Vector2(1000, 1620));
    Vector3 c[4];
    panel->GetWorldCorners(c);
    // Corners run clockwise from the lower left: 0 lower left, 1 upper left, 2 upper right, 3
    // lower right. The upper right is (1080 - 40, 1920 - 200) = (1040, 1720).
    ExpectNear(c[0], {40, 100, 0});
    ExpectNear(c[2], {1040, 1720, 0});
    // A child anchored to the panel's top-left with pivot top-left.
    RectTransform* child = MakeRect("Child", panel->gameObject(), {10, -20}, {200, 50});
    child->SetAnchors({0, 1}, {0, 1});
    child->SetPivot({0, 1});
    child->GetWorldCorners(c);
    // The panel's upper-left corner is (40, 1720); adding (10, -20) gives (50, 1700). With the
    // pivot there too, the size extends right and down, to (250, 1650).
    ExpectNear(c[1], {50, 1700, 0});
    ExpectNear(c[3], {250, 1650, 0});
    // The parent changing size moves the child with it.
    panel->SetOffsetMax({-40, -100});
    child->GetWorldCorners(c);
    // The panel's top edge went from 1720 to 1820, so the child, still 20 below it, rises by 100.
    // Its x stays, because the left edge did not move.
    ExpectNear(c[1], {50, 1800, 0});
    // SetSizeWithCurrentAnchors on a stretched axis.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    // The anchors span the parent's 1080 units, so a width of 500 has to be reached through the
    // offsets, not by storing 500 as the size.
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
    // A match of 0 takes the width ratio and 1 the height ratio. For 2160 x 2400 these are
    // 2160/1080 = 2 and 2400/1920 = 1.25; halfway in log space is sqrt(2 * 1.25), about 1.581,
    // where a plain average would give 1.625. A screen with no width has no usable logarithm and
    // must give 1.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1920, 1080}, 0.5f, 1.0f},
        {{2160, 2400}, 0.0f, 2.0f},
        {{2160, 2400}, 1.0f, 1.25f},
        {{2160, 2400}, 0.5f, std::sqrt(2.5f)},
        // Landscape screens measure against 1920 x 1080: 2160/1920 = 1.125, 1920/1080 = 16/9.
        {{2160, 1920}, 0.0f, 1.125f},
        {{2160, 1920}, 1.0f, 16.0f / 9.0f},
        {{1080, 2400}, 1.0f, 1.25f},
        {{0, 1920}, 0.5f, 1.0f},
    };
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    for (const Case& c : cases)
    {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    // The reference turns on its side for a landscape screen; a square one counts as portrait.
    EXPECT_EQ(scaler->ReferenceFor({1920, 1080}), Vector2(1920, 1080));
    EXPECT_EQ(scaler->ReferenceFor({1000, 1000}), Vector2(1080, 1920));
}

TEST_F(CoordinatesTest, OverlayCanvasCornersAreScreenPixels)
{
    canvasGo->AddComponent<CanvasScaler>();
    // The factor comes from the screen size, and the canvas's size in units from both: 540 / 0.5 =
    // 1080 and 960 / 0.5 = 1920.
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
    // No UpdateCanvasRect or frame comes between the setters and this read, so the corners must
    // already follow the new mode, distance and camera. Half the view is 5 units high and 5 *
    // 1080/1920 = 2.8125 wide.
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
    // Local points are measured from the box's pivot at its centre: (690 - 640, 1030 - 1010) =
    // (50, 20).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {690, 1030}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
    // The box covers x 540 to 740 and y 960 to 1060, so 545 is just inside its left edge and 539
    // just outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {545, 965}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {539, 965}, nullptr));

    Camera* cam = MakeCamera();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    // The same pixel has to give the same local point as on the overlay canvas, although the box
    // now lies in world units in front of a camera.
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
    // A value no conversion here would produce, to show that a failed call leaves the output as it
    // was.
    const Vector2 before(7, 7);
    Vector2 local = before;
    // With x and y scaled to zero the whole box falls on one point, so its matrix has no inverse
    // and no single local point answers the question.
    box->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {540, 960}, nullptr, local));
    EXPECT_EQ(local, before);
    // The scale is restored first, so that only the rotation can make the next call fail. Turned
    // 90 degrees about y, the box's plane runs along the view direction and the pointer's ray
    // never crosses it at one point.
    box->SetLocalScale({1, 1, 1});
    box->SetLocalEulerAngles({0, 90, 0}); // seen edge-on
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {540, 960}, nullptr, local));
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {540, 960}, nullptr, local));
}

TEST_F(CoordinatesTest, ScreenAndLocalPointsMeetUnderAScaledMovedParentOnEveryCanvas)
{
    // A box under a panel that is moved and scaled, on a canvas whose scale factor is not 1. Expected screen
    // points are worked out by hand: screen centre + scaleFactor * (panel offset + panel scale * (box offset
    // + local)).
    struct Case
    {
        const char* name;
        Vector2Int screen;
        bool camera;
    };
    // The wide screen has ratios 1.25 and 1, the tall one 1 and 1.25. A match of 0 or 1 would
    // therefore give one of them a factor of exactly 1 and trip the ASSERT_NE below; the scaler's
    // starting match has to blend the two.
    const Case cases[] = {
        {"overlay, half size", {540, 960}, false},
        {"overlay, wide", {2400, 1080}, false},
        {"camera, half size", {540, 960}, true},
        {"camera, tall", {1080, 2400}, true},
    };
    Camera* cam = MakeCamera();
    // A view 14 units tall, so world units and pixels differ and a mix-up between them shows.
    cam->orthographicSize = 7;
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {600, 600});
    const Vector2 panelOffset(-120, 80);
    const float k = 0.5f;
    panel->SetAnchoredPosition(panelOffset);
    panel->SetLocalScale({k, k, 1});
    RectTransform* box = MakeRect("Box", panel->gameObject(), {0, 0}, {200, 100});
    box->SetAnchors({1, 0}, {1, 0}); // the panel's lower-right corner
    box->SetAnchoredPosition({-100, 50});
    // From the centre of the 600 x 600 panel its lower-right corner is (300, -300); the anchored
    // position (-100, 50) then leads to (200, -250), in panel units before the panel's scale.
    const Vector2 boxOffset(300 - 100, -300 + 50);
    const Vector2 local(30, -20);
    for (const Case& c : cases)
    {
        Screen::SetSize(c.screen.x, c.screen.y);
        scaler->Apply();
        // Mode and camera are set again for every case, since the canvas keeps them from the one
        // before. An overlay case must end with no event camera, which the conversions take to
        // mean that world units are pixels.
        canvas->SetRenderMode(c.camera ? Canvas::RenderMode::ScreenSpaceCamera
                                       : Canvas::RenderMode::ScreenSpaceOverlay);
        canvas->SetWorldCamera(c.camera ? cam : nullptr);
        canvas->UpdateCanvasRect();
        const float sf = canvas->scaleFactor();
        ASSERT_NE(sf, 1.0f) << c.name;
        Camera* eventCamera = canvas->eventCamera();
        ASSERT_EQ(eventCamera, c.camera ? cam : nullptr) << c.name;
        const Vector2 centre(static_cast<float>(c.screen.x) / 2, static_cast<float>(c.screen.y) / 2);
        // For the first case: box offset plus local is (230, -270), halved by the panel to (115,
        // -135), moved to (-5, -55), halved by the scale factor to (-2.5, -27.5), and from the
        // centre (270, 480) that is pixel (267.5, 452.5).
        const Vector2 screen = centre + sf * (panelOffset + k * (boxOffset + local));

        Vector2 out;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, screen, eventCamera, out))
            << c.name;
        EXPECT_NEAR(out.x, local.x, 0.02f) << c.name;
        EXPECT_NEAR(out.y, local.y, 0.02f) << c.name;
        // The way back, from local point to pixel. The fourth component of 1 makes the matrix
        // apply its translation as well.
        const Vector2 back = RectTransformUtility::WorldToScreenPoint(
            eventCamera, box->LocalToWorld() * Vector4(local.x, local.y, 0, 1));
        EXPECT_NEAR(back.x, screen.x, 0.02f) << c.name;
        EXPECT_NEAR(back.y, screen.y, 0.02f) << c.name;
        // Into the parent's space, as a dragged piece measures the pointer in its slot's.
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, screen, eventCamera, out));
        // The box has no scale or rotation of its own, so in the panel's space its offset simply
        // adds to the local point: (230, -270).
        EXPECT_NEAR(out.x, boxOffset.x + local.x, 0.05f) << c.name;
        EXPECT_NEAR(out.y, boxOffset.y + local.y, 0.05f) << c.name;
        // Inside the box, just off its right edge (half width 100 box units = 100 * k * sf pixels).
        const Vector2 boxCentre = centre + sf * (panelOffset + k * boxOffset);
        // In the first case the edge is 100 * 0.5 * 0.5 = 25 pixels from the centre, and the two
        // probes fall at 24.75 and 25.25.
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
            box, boxCentre + Vector2(99 * k * sf, 0), eventCamera));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
            box, boxCentre + Vector2(101 * k * sf, 0), eventCamera));
        // The canvas's world corners bound the screen: pixels for overlay, the camera's view for camera.
        Vector3 corners[4];
        Rect(canvasGo)->GetWorldCorners(corners);
        const Vector2 lowerLeft = RectTransformUtility::WorldToScreenPoint(eventCamera, corners[0]);
        const Vector2 upperRight = RectTransformUtility::WorldToScreenPoint(eventCamera, corners[2]);
        EXPECT_NEAR(lowerLeft.x, 0, 0.05f) << c.name;
        EXPECT_NEAR(lowerLeft.y, 0, 0.05f) << c.name;
        EXPECT_NEAR(upperRight.x, static_cast<float>(c.screen.x), 0.05f) << c.name;
        EXPECT_NEAR(upperRight.y, static_cast<float>(c.screen.y), 0.05f) << c.name;
        if (c.camera)
        {
            EXPECT_NEAR(corners[2].y - corners[0].y, 2 * cam->orthographicSize, 1e-3f) << c.name;
        }
    }
}

namespace
{
// Where a rectangle's lower-left corner was when this component's Update ran.
class CornerProbe : public Component
{
public:
    // Must be set before the first frame runs, because Update reads it unchecked.
    RectTransform* rect = nullptr;
    Vector3 lowerLeft{0, 0, 0};

protected:
    void Update() override
    {
        Vector3 c[4];
        rect->GetWorldCorners(c);
        lowerLeft = c[0];
    }
};
} // namespace

TEST_F(CoordinatesTest, ResizedWindowRefitsTheCanvasBeforeScriptsAndHitsLookAtIt)
{
    canvasGo->AddComponent<CanvasScaler>();
    // A 100-unit button pinned to the canvas's upper-right corner.
    Image* button = MakeImage("Corner", nullptr, {0, 0}, {100, 100});
    RectTransform* rt = Rect(button->gameObject());
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    auto* probe = GameObject::Create("Probe")->AddComponent<CornerProbe>();
    probe->rect = rt;
    Frames(1);
    // Pivot and anchor are both the upper-right corner, so the button reaches 100 units left and
    // down from (1080, 1920).
    ExpectNear(probe->lowerLeft, {980, 1820, 0});

    // Half the size: scale factor 0.5, so the button is 50 pixels in the new corner.
    Screen::SetSize(540, 960);
    // No frame runs after the resize, so the raycast itself has to refit the canvas. The button
    // now covers 490 to 540 by 910 to 960. The point (470, 890) misses it, but would hit the
    // 100-pixel button of the old factor; (500, 920) below is inside.
    const auto hits = UiSystem::RaycastAll({540 - 70, 960 - 70});
    EXPECT_TRUE(hits.empty()) << "hit through the old scale factor";
    ASSERT_EQ(UiSystem::RaycastAll({540 - 40, 960 - 40}).size(), 1u);
    Screen::SetSize(720, 1280);
    Frames(1);
    const float sf = 720.0f / 1080.0f;
    // Both ratios are 2/3, so the match plays no part. The probe reads the corner in its Update,
    // which shows the refit came before scripts ran in that same frame.
    ExpectNear(probe->lowerLeft, {720 - 100 * sf, 1280 - 100 * sf, 0});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), sf);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
}

// The canvases drawn are the active root canvases of the active scene, by sorting order and then scene order
// (not the order they were made in); nested, inactive, disabled, destroyed and other scenes' ones are left
// out.
TEST_F(CoordinatesTest, RootCanvasesComeInSortingThenSceneOrder)
{
    auto makeCanvas = [](const char* name, GameObject* parent = nullptr, int order = 0)
    {
        auto* c = GameObject::CreateWith<RectTransform>(name, parent)->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        return c;
    };
    Canvas* late = makeCanvas("Late");
    Canvas* early = makeCanvas("Early");
    early->gameObject()->SetSiblingIndex(0); // before the fixture's canvas too
    Canvas* front = makeCanvas("Front", nullptr, 5);
    Canvas* back = makeCanvas("Back", nullptr, -5);
    // Sorted at -10, it would head the list if nested canvases counted.
    makeCanvas("Nested", late->gameObject(), -10);
    makeCanvas("Hidden")->gameObject()->SetActive(false);
    makeCanvas("Off")->SetEnabled(false);
    Object::Destroy(makeCanvas("Gone")->gameObject());
    {
        Scene other;
        // The canvas is made while the other scene is active, so it belongs there. At -20 it would
        // come first of all if the list reached beyond the active scene.
        Scene::SetActive(&other);
        makeCanvas("Elsewhere", nullptr, -20);
        Scene::SetActive(scene.get());
        Frames(1);
        // Order -5 comes first and 5 last; the three at 0 between them follow the scene: Early was
        // moved to the front, then the fixture's canvas, then Late.
        EXPECT_EQ(Canvas::ActiveRootCanvases(), (std::vector<Canvas*>{back, early, canvas, late, front}));
        other.Clear();
    }
    Frames(1);
    EXPECT_EQ(Canvas::ActiveRootCanvases(), (std::vector<Canvas*>{back, early, canvas, late, front}));
}

// The list is kept between calls, so each change that can turn it must be seen at once.
TEST_F(CoordinatesTest, TheRootCanvasesFollowEachChangeThatTurnsThem)
{
    auto* a = GameObject::CreateWith<RectTransform>("A")->AddComponent<Canvas>();
    auto* b = GameObject::CreateWith<RectTransform>("B")->AddComponent<Canvas>();
    Canvas* made = nullptr;
    using List = std::vector<Canvas*>;
    // The steps build on one another, so their order cannot be changed freely. The expected lists
    // are functions because "made" is null until the step that creates it; a list built here would
    // hold that null.
    const std::vector<std::tuple<const char*, std::function<void()>, std::function<List()>>> steps = {
        {"as made", [] {},
         [&] {
             return List{canvas, a, b};
         }},
        {"a sorting order", [&] { a->SetSortingOrder(3); },
         [&] {
             return List{canvas, b, a};
         }},
        {"a sibling order", [&] { b->gameObject()->SetSiblingIndex(0); },
         [&] {
             return List{b, canvas, a};
         }},
        {"deactivated", [&] { b->gameObject()->SetActive(false); },
         [&] {
             return List{canvas, a};
         }},
        {"active again", [&] { b->gameObject()->SetActive(true); },
         [&] {
             // Its place among the siblings outlives being inactive, so it returns to the front.
             return List{b, canvas, a};
         }},
        {"disabled", [&] { a->SetEnabled(false); },
         [&] {
             return List{b, canvas};
         }},
        {"enabled", [&] { a->SetEnabled(true); },
         [&] {
             return List{b, canvas, a};
         }},
        {"nested under another", [&] { b->gameObject()->SetParent(a->gameObject()); },
         [&] {
             return List{canvas, a};
         }},
        {"a root again", [&] { b->gameObject()->SetParent(nullptr); },
         [&] {
             // Coming back as a root puts it after the existing ones, not at its old first place.
             // It still precedes A, whose sorting order is 3.
             return List{canvas, b, a};
         }},
        {"one made", [&] { made = GameObject::CreateWith<RectTransform>("C")->AddComponent<Canvas>(); },
         [&] {
             return List{canvas, b, made, a};
         }},
        {"one destroyed", [&] { Object::DestroyImmediate(b->gameObject()); },
         [&] {
             return List{canvas, made, a};
         }},
    };
    for (const auto& [what, change, expected] : steps)
    {
        SCOPED_TRACE(what);
        change();
        // Checked before any frame has run and again after one, so neither a late update nor one
        // that a frame undoes gets through.
        EXPECT_EQ(Canvas::ActiveRootCanvases(), expected());
        Frames(1);
        EXPECT_EQ(Canvas::ActiveRootCanvases(), expected()) << "a frame later";
    }
}

// The frame's draw list is kept while nothing drawn changes, and built again after any change.
TEST_F(CoordinatesTest, TheDrawListIsBuiltAgainOnlyAfterAChange)
{
    Image* img = MakeImage("Square", nullptr, {0, 0}, {100, 100});
    // The lambda's deduced return type drops any reference, so each call hands back a copy that
    // stays as it was when the list is rebuilt.
    auto vertices = [] { return UiSystem::lastDrawList().vertices(); };
    auto same = [](const std::vector<Vertex>& x, const std::vector<Vertex>& y)
    { return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(Vertex)) == 0; };
    Frames(1);
    const auto first = vertices();
    // Two empty lists would compare equal and the check below would prove nothing.
    ASSERT_FALSE(first.empty());
    Frames(3);
    EXPECT_TRUE(same(vertices(), first));

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour", [&] { img->SetColor(Color::FromRGBA32(255, 0, 0)); }},
        {"position",
         [&] {
             img->rectTransform()->SetAnchoredPosition({50, 0});
         }},
        {"group alpha", [&] { img->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"screen size", [&] { Screen::SetSize(540, 960); }},
    };
    for (const auto& [what, change] : changes)
    {
        // Taken anew for each change, since the changes pile up and each must differ from the
        // frame just before it.
        const auto before = vertices();
        change();
        Frames(1);
        EXPECT_FALSE(same(vertices(), before)) << what;
    }
}
