#include "Scripts/Utils/LayoutUtils.h"
#include "BoardFixture.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

using engine::Vector2;
using Tessel::Scripts::Utils::LayoutUtils;

namespace
{
// A camera canvas as the game screen has (1080 x 1920 units on a 1080 x 1920 screen), with cells laid by
// hand.
class LayoutUtilsTest : public BoardFixture
{
protected:
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;

    void SetUp() override
    {
        BoardFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* cameraGo = engine::GameObject::Create("Main Camera");
        cameraGo->SetTag("MainCamera");
        cameraGo->transform()->SetPosition({0, 0, -10});
        auto* camera = cameraGo->AddComponent<engine::Camera>();
        engine::GameObject* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetPlaneDistance(10);
        canvas->SetWorldCamera(camera);
        root = engine::RectTransform::Of(canvasGo);
        canvas->UpdateCanvasRect();
    }
    // A 100 x 100 cell centred at `center` of the canvas, positioned like a grid cell.
    Cell* CellAt(Vector2 center)
    {
        Cell* cell = Tessel::Scripts::Gameplay::BoardPrefabs::BuildCell(root->gameObject());
        engine::RectTransform::Of(cell)->SetAnchoredPosition(center);
        cell->InitItem();
        return cell;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, float eps)
    {
        EXPECT_NEAR(actual.x, expected.x, eps);
        EXPECT_NEAR(actual.y, expected.y, eps);
    }
};
} // namespace

TEST_F(LayoutUtilsTest, CellBoundsAreTheUnionInWorldAndInTheRootsUnits)
{
    Cell* a = CellAt({-200, 100});
    Cell* b = CellAt({300, -50});
    Cell* disabled = CellAt({0, 400});
    disabled->DisableCell(); // no hit area: its rectangle still counts
    Frames(10, 0.02f);       // hit areas sized and placed
    ASSERT_TRUE(a->hitArea->isSwitchedOn());

    const auto two = LayoutUtils::GetMinMaxAndSizeForCanvas({a, b}, root);
    // Canvas units: x from -250 to 350, y from -100 to 150.
    ExpectNear(two.size, {600, 250}, 0.05f);
    ExpectNear(two.center, {50, 25}, 0.05f);
    const float unit = 10.0f / 1920.0f; // world units per canvas unit on the camera plane
    ExpectNear(two.worldMin, {-250 * unit, -100 * unit}, 1e-4f);
    ExpectNear(two.worldMax, {350 * unit, 150 * unit}, 1e-4f);

    const auto three = LayoutUtils::GetMinMaxAndSizeForCanvas({a, b, disabled}, root);
    ExpectNear(three.size, {600, 550}, 0.05f);
    ExpectNear(three.center, {50, 175}, 0.05f);

    const auto none = LayoutUtils::GetMinMaxAndSizeForCanvas({}, root);
    EXPECT_EQ(none.size, Vector2(0, 0));
    EXPECT_EQ(none.worldMin, Vector2(0, 0));
}
