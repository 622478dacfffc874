// Portrait and landscape presets, the safe area and the curved grid.
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/GUI/Orientation/OrientationTransformableObject.h"
#include "Scripts/Utils/CommonUI/BezierGridLayout.h"
#include "Scripts/Utils/CommonUI/SafeArea.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <cmath>

using namespace Tessel::Scripts;
using engine::RectTransform;
using engine::Vector2;
using Enums::ScreenOrientation;
using GUI::Orientation::OrientationManager;
using GUI::Orientation::OrientationTransformableObject;

namespace
{
// Fixture for the presets: a canvas on a portrait screen, under which tests place panels. A test
// changes the screen's size and runs a frame, and the manager then applies the matching preset to
// its registered objects.
class OrientationTest : public EngineFixture
{
protected:
    RectTransform* root = nullptr;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // Set before anything is built, so each test starts in portrait.
        engine::Screen::SetSize(1080, 1920);
        auto* canvasGo = engine::GameObject::CreateWith<RectTransform>("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        root = RectTransform::Of(canvasGo);
    }
    // A panel with a preset for each orientation: centred 600 x 300 in portrait, at the left 300 x 800 in
    // landscape.
    OrientationTransformableObject* Panel(const std::string& name)
    {
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::CreateWith<RectTransform>(name, root->gameObject());
        auto* t = go->AddComponent<OrientationTransformableObject>();
        t->portraitConfig.anchorMin = t->portraitConfig.anchorMax = {0.5f, 0.5f};
        t->portraitConfig.sizeDelta = {600, 300};
        t->landscapeConfig.anchorMin = t->landscapeConfig.anchorMax = {0, 0.5f};
        t->landscapeConfig.pivot = {0, 0.5f};
        t->landscapeConfig.anchoredPosition = {40, 0};
        t->landscapeConfig.sizeDelta = {300, 800};
        // Portrait sets no scale of its own; after a turn there and back a test expects 1 again,
        // so the default has to undo this 0.8.
        t->landscapeConfig.scale = {0.8f, 0.8f, 1};
        return t;
    }
    static RectTransform* Rect(OrientationTransformableObject* t)
    {
        return RectTransform::Of(t->gameObject());
    }
};

// A square screen is the edge case: 1000 is not wider than 1000, so it counts as portrait.
TEST_F(OrientationTest, LandscapeExactlyWhenTheScreenIsWiderThanTall)
{
    struct Case
    {
        int w, h;
        ScreenOrientation orientation;
    };
    for (const Case& c :
         {Case{1080, 1920, ScreenOrientation::Portrait}, Case{1920, 1080, ScreenOrientation::Landscape},
          Case{1000, 1000, ScreenOrientation::Portrait}})
    {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(OrientationManager::DetermineCurrentOrientation(), c.orientation) << c.w << "x" << c.h;
    }
}

// A rotation reaches every registered object in the first frame after it, and the way back restores them.
TEST_F(OrientationTest, EachResizeGivesEveryObjectItsPresetForTheNewOrientation)
{
    OrientationTransformableObject* a = Panel("A");
    OrientationTransformableObject* b = Panel("B");
    // The objects get one frame before the manager is looked up and its count is read.
    Frames(1);
    auto* manager = engine::FindObjectOfType<OrientationManager>();
    ASSERT_NE(manager, nullptr) << "the first object makes a manager when the scene has none";
    EXPECT_EQ(manager->RegisteredCount(), 2u);
    for (auto* t : {a, b})
    {
        EXPECT_EQ(Rect(t)->sizeDelta(), Vector2(600, 300));
        EXPECT_EQ(Rect(t)->anchorMin(), Vector2(0.5f, 0.5f));
    }

    // Captured from here on, so the messages found below belong to the rotations and not to the
    // first placement.
    engine::LogCapture log;
    engine::Screen::SetSize(1920, 1080);
    Frames(1);
    EXPECT_TRUE(manager->IsLandscape());
    EXPECT_TRUE(log.Contains("[PLAY] Applied configurations for Landscape orientation"));
    for (auto* t : {a, b})
    {
        EXPECT_EQ(Rect(t)->sizeDelta(), Vector2(300, 800));
        EXPECT_EQ(Rect(t)->anchorMin(), Vector2(0, 0.5f));
        EXPECT_EQ(Rect(t)->pivot(), Vector2(0, 0.5f));
        EXPECT_EQ(Rect(t)->anchoredPosition(), Vector2(40, 0));
        EXPECT_FLOAT_EQ(Rect(t)->localScale().x, 0.8f);
    }
    // The count so far is kept for comparison: 1600 x 900 is landscape like 1920 x 1080, so three
    // more frames must not raise it.
    const int applied = manager->applyCount();
    engine::Screen::SetSize(1600, 900);
    Frames(3);
    EXPECT_EQ(manager->applyCount(), applied) << "a resize within one orientation places nothing again";

    engine::Screen::SetSize(1080, 1920);
    Frames(1);
    EXPECT_TRUE(log.Contains("[PLAY] Applied configurations for Portrait orientation"));
    EXPECT_EQ(Rect(a)->sizeDelta(), Vector2(600, 300));
    // The landscape scale of 0.8 must not linger after the way back.
    EXPECT_FLOAT_EQ(Rect(a)->localScale().x, 1.0f);
}

// Where the anchors of an axis meet, the size delta is the size itself, so a fixed width or height
// can replace it. Where they are apart, it is a difference from the parent's share and has to
// stay.
TEST_F(OrientationTest, AFixedWidthSizesOnlyAxesWhoseAnchorsMeet)
{
    OrientationTransformableObject* t = Panel("P");
    Frames(1);
    GUI::Orientation::ObjectConfiguration c;
    c.isUiRect = true;
    c.anchorMin = c.anchorMax = {0.5f, 0.5f};
    c.sizeDelta = {10, 120};
    c.width = 300;
    t->ApplyConfiguration(c);
    // The width of 300 replaces the 10.
    EXPECT_EQ(Rect(t)->sizeDelta(), Vector2(300, 120)) << "the height of 0 leaves the size delta's";

    // The same configuration is used again, so the width of 300 is still set. Applied to the
    // stretched axis it would turn -40, a rectangle 40 narrower than its parent, into one 300
    // wider.
    c.anchorMin = {0, 0.5f};
    c.anchorMax = {1, 0.5f};
    c.sizeDelta = {-40, 120};
    t->ApplyConfiguration(c);
    EXPECT_EQ(Rect(t)->sizeDelta(), Vector2(-40, 120)) << "stretched anchors keep their size delta";

    c.anchorMin = c.anchorMax = {0.5f, 0.5f};
    c.sizeDelta = {10, 20};
    c.height = 500;
    // Width 300 and height 500 are both set now and the anchors meet on both axes, so fillParent
    // alone keeps them from being used.
    c.fillParent = true;
    t->ApplyConfiguration(c);
    EXPECT_EQ(Rect(t)->sizeDelta(), Vector2(10, 20)) << "a filling preset ignores width and height";
}

// Destroyed objects leave the manager: a rotation after they are gone touches only the living.
TEST_F(OrientationTest, ARotationAfterObjectsAreDestroyedTouchesOnlyTheLiving)
{
    OrientationTransformableObject* kept = Panel("Kept");
    OrientationTransformableObject* gone = Panel("Gone");
    Frames(1);
    auto* manager = engine::FindObjectOfType<OrientationManager>();
    // One registered by hand, through an owner that is destroyed without telling the manager.
    auto* handGo = engine::GameObject::CreateWith<RectTransform>("Hand", root->gameObject());
    GUI::Orientation::ObjectConfiguration c;
    c.isUiRect = true;
    // Registered for landscape alone, yet it counts as one object beside the two panels.
    manager->RegisterConfiguration(handGo, ScreenOrientation::Landscape, c);
    EXPECT_EQ(manager->RegisteredCount(), 3u);

    engine::Object::Destroy(gone->gameObject());
    engine::Object::Destroy(handGo);
    // Destroy takes effect with the frame, so the count is read after it.
    Frames(1);
    // Both ways out are covered: the panel, and the object registered by hand, which has no
    // component to sign it off.
    EXPECT_EQ(manager->RegisteredCount(), 1u);
    // A stale entry would be used here, when the rotation goes through the registered objects.
    engine::Screen::SetSize(1920, 1080);
    Frames(1);
    EXPECT_EQ(Rect(kept)->sizeDelta(), Vector2(300, 800));
    Panel("New");
    Frames(1);
    // The new panel joins the one still living, so the count is 2 with no trace of the destroyed
    // ones.
    EXPECT_EQ(manager->RegisteredCount(), 2u);
}

TEST_F(OrientationTest, ThePresetsCaptureTheObjectsLayout)
{
    OrientationTransformableObject* t = Panel("P");
    Frames(1);
    RectTransform* rect = Rect(t);
    // Anchors from corner to corner with no size delta are what the capture reads as filling the
    // parent; the offset of 5 does not change that and is stored beside it.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({5, 0});
    t->UpdateLandscapeFromCurrentTransform();
    EXPECT_TRUE(t->landscapeConfig.fillParent);
    EXPECT_EQ(t->landscapeConfig.anchoredPosition, Vector2(5, 0));
    // With the anchors at one point the size delta is the real size, so 200 x 100 is captured as
    // width and height.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({200, 100});
    t->UpdatePortraitFromCurrentTransform();
    EXPECT_FALSE(t->portraitConfig.fillParent);
    EXPECT_FLOAT_EQ(t->portraitConfig.width, 200);
    EXPECT_FLOAT_EQ(t->portraitConfig.height, 100);
    // The rectangle now has the portrait anchors, so an upper anchor of (1, 1) can only come from
    // the landscape preset captured above.
    t->PreviewLandscapeConfiguration();
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
}

TEST_F(OrientationTest, TheSafeAreaAnchorsItsRectangleToTheDevicesSafeShare)
{
    auto* go = engine::GameObject::CreateWith<RectTransform>("Safe", root->gameObject());
    auto* safe = go->AddComponent<Utils::CommonUI::SafeArea>();
    safe->safeAreaRect.Reset(RectTransform::Of(go));
    engine::Screen::SetSafeArea({0, 80, 1080, 1760});
    Frames(1);
    // The safe area starts at 80 of 1920, which is 0.041667, and ends at 80 + 1760 = 1840 of 1920,
    // which is 0.958333. Across the width it takes in everything, hence 0 and 1.
    EXPECT_NEAR(RectTransform::Of(go)->anchorMin().y, 0.041667f, 1e-5f);
    EXPECT_NEAR(RectTransform::Of(go)->anchorMax().y, 0.958333f, 1e-5f);
    EXPECT_FLOAT_EQ(RectTransform::Of(go)->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(RectTransform::Of(go)->anchorMax().x, 1);

    // Landscape with a notch on the left.
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetSafeArea({100, 0, 1720, 1080});
    // No direct call is needed: one frame is enough for the component to notice the new size and
    // safe area.
    Frames(1);
    EXPECT_NEAR(RectTransform::Of(go)->anchorMin().x, 100.0f / 1920, 1e-5f);
    // The right edge is 100 + 1720 = 1820.
    EXPECT_NEAR(RectTransform::Of(go)->anchorMax().x, 1820.0f / 1920, 1e-5f);
    EXPECT_FLOAT_EQ(RectTransform::Of(go)->anchorMin().y, 0);

    engine::LogCapture log;
    // The shares are fractions of the screen's size, so a size of zero leaves nothing to divide
    // by. The component must log an error and keep its last anchors.
    engine::Screen::SetSize(0, 0);
    safe->ApplySafeArea();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Screen size is zero: (0, 0)"));
    EXPECT_NEAR(RectTransform::Of(go)->anchorMin().x, 100.0f / 1920, 1e-5f) << "the anchors stay";
}

// Adds a curved grid to the canvas of OrientationTest, and reads back where on the curve each
// child is placed, as a parameter from 0 to 1.
class BezierGridTest : public OrientationTest
{
protected:
    Utils::CommonUI::BezierGridLayout* grid = nullptr;
    // Each call adds another grid under the canvas and points grid at it; the earlier ones stay in
    // the scene.
    void Grid(float width, int children, engine::TextAnchor alignment)
    {
        auto* go = engine::GameObject::CreateWith<RectTransform>("Curve", root->gameObject());
        RectTransform::Of(go)->SetSizeDelta({width, 200});
        grid = go->AddComponent<Utils::CommonUI::BezierGridLayout>();
        grid->cellSize = {100, 100};
        grid->spacing = {20, 0};
        grid->padding = {30, 30, 0, 0};
        grid->childAlignment = alignment;
        for (int i = 0; i < children; ++i)
            engine::GameObject::CreateWith<RectTransform>("Child " + std::to_string(i), go);
    }
    std::vector<float> Parameters(int n)
    {
        std::vector<float> ts;
        for (int i = 0; i < n; ++i)
        {
            float t = -1;
            // A child without a place on the curve is skipped, so the result can be shorter than
            // n, or empty.
            if (grid->ChildParameter(i, n, t)) ts.push_back(t);
        }
        return ts;
    }
};

TEST_F(BezierGridTest, CentredChildrenSitAroundTheMiddleOfTheCurveHoweverMany)
{
    for (int n : {1, 2, 3, 5})
    {
        Grid(1000, n, engine::TextAnchor::MiddleCenter);
        const auto ts = Parameters(n);
        ASSERT_EQ(ts.size(), static_cast<size_t>(n));
        // Symmetry about 0.5 means that the first and last parameters add up to 1. A single child
        // is both first and last, so it has to sit at 0.5 itself.
        EXPECT_NEAR(ts.front() + ts.back(), 1.0f, 1e-5f) << n << " children";
    }
    Grid(1000, 3, engine::TextAnchor::UpperLeft);
    // The width of 1000 less the two margins of 30 leaves 940, and the first child starts one
    // margin in, at 30 / 940.
    EXPECT_NEAR(Parameters(3).front(), 30.0f / 940, 1e-5f);
    Grid(1000, 3, engine::TextAnchor::UpperRight);
    EXPECT_NEAR(Parameters(3).back(), 1 - 30.0f / 940, 1e-5f) << "the last child at the right margin";
}

TEST_F(BezierGridTest, ChildrenFollowTheCurveAndAGridWithoutRoomOrPointsStaysPlain)
{
    Grid(1000, 3, engine::TextAnchor::MiddleCenter);
    // Four points make a cubic curve. At its middle the weights are 1, 3, 3 and 1 eighths, so y is
    // (3 * 200 + 3 * 200) / 8 = 150, and the x values cancel out to 0.
    grid->controlPoints = {{-400, 0, 0}, {-150, 200, 0}, {150, 200, 0}, {400, 0, 0}};
    Frames(1);
    auto* middle = grid->transform()->GetChild(1);
    EXPECT_NEAR(middle->localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(middle->localPosition().y, 150, 1e-3f) << "the top of the arch";
    // An angle may be reported as just under 360 instead of just under 0; the remainder brings
    // 359.9 to -0.1 before it is compared.
    EXPECT_NEAR(std::remainder(engine::MathUtil::EulerAngles(middle->localRotation()).z, 360.0f), 0, 1)
        << "level at the top";
    // Left of the top the curve is still rising, so the first child must have a positive turn,
    // short of upright.
    const float leftTurn = engine::MathUtil::EulerAngles(grid->transform()->GetChild(0)->localRotation()).z;
    EXPECT_GT(leftTurn, 1) << "the first child leans up the curve";
    EXPECT_LT(leftTurn, 90);

    // With no width, the margins alone leave less than nothing to divide by: no child gets a
    // parameter, and the positions must still be finite numbers.
    Grid(0, 3, engine::TextAnchor::MiddleCenter);
    grid->controlPoints = {{-400, 0, 0}, {-150, 200, 0}, {150, 200, 0}, {400, 0, 0}};
    EXPECT_TRUE(Parameters(3).empty()) << "no width, no place on the curve";
    Frames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isfinite(grid->transform()->GetChild(i)->localPosition().x));

    Grid(1000, 2, engine::TextAnchor::UpperLeft);
    // One point short of a cubic curve, so the layout falls back to the plain grid and the tangent
    // is the zero vector.
    grid->controlPoints = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    Frames(1);
    const auto plain = grid->transform()->GetChild(1)->localPosition();
    EXPECT_NE(plain, engine::Vector3(0, 0, 0)) << "three points: the plain grid's placement";
    EXPECT_EQ(grid->GetTangentOnBezierCurve(0.5f), engine::Vector3(0, 0, 0));
}
} // namespace
