#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiSystem.h"
#include <cmath>

using namespace engine;

namespace
{
// Screen area and bounding box of everything in a draw list.
struct Coverage
{
    float area = 0;
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
Coverage Measure(const DrawList& list)
{
    Coverage c;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
    {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
        c.area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
        for (const Vector2& p : {a, b, d})
        {
            c.min = glm::min(c.min, p);
            c.max = glm::max(c.max, p);
        }
    }
    return c;
}
} // namespace

class ImageFillTest : public UiFixture
{
protected:
    Coverage Draw()
    {
        DrawList list;
        UiSystem::BuildDrawList(list);
        return Measure(list);
    }
};

TEST_F(ImageFillTest, FilledImagesCoverTheirShare)
{
    // A 200 x 100 image centred at (540, 960): x 440..640, y 910..1010.
    Image* img = MakeImage("Bar", nullptr, {0, 0}, {200, 100});
    img->SetType(Image::Type::Filled);
    struct Case
    {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 min, max;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.25f, 5000, {440, 910}, {490, 1010}},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, 5000, {590, 910}, {640, 1010}},
        {Image::FillMethod::Vertical, 1, true, 0.5f, 10000, {440, 960}, {640, 1010}},
        // From the top, clockwise, a quarter: the upper-right quadrant.
        {Image::FillMethod::Radial360, 2, true, 0.25f, 5000, {540, 960}, {640, 1010}},
        // From the bottom, anticlockwise, a quarter: the lower-right quadrant.
        {Image::FillMethod::Radial360, 0, false, 0.25f, 5000, {540, 910}, {640, 960}},
        {Image::FillMethod::Radial360, 3, true, 1.0f, 20000, {440, 910}, {640, 1010}},
    };
    for (const Case& c : cases)
    {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        const Coverage got = Draw();
        const std::string what =
            "method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin);
        EXPECT_NEAR(got.area, c.area, 1.0f) << what;
        EXPECT_NEAR(got.min.x, c.min.x, 0.01f) << what;
        EXPECT_NEAR(got.min.y, c.min.y, 0.01f) << what;
        EXPECT_NEAR(got.max.x, c.max.x, 0.01f) << what;
        EXPECT_NEAR(got.max.y, c.max.y, 0.01f) << what;
    }
    img->SetFillAmount(0);
    EXPECT_EQ(Draw().area, 0.0f);
}

TEST_F(ImageFillTest, SlicedKeepsCornersAndOpacityGroupsFadeColours)
{
    Image* img = MakeImage("Panel", nullptr, {0, 0}, {300, 40});
    img->SetSprite(ProceduralSprites::RoundedRect(128, 128, 30));
    img->SetType(Image::Type::Sliced);
    DrawList list;
    UiSystem::BuildDrawList(list);
    // 40 units tall cannot hold two 30-unit borders: both shrink to 20, the corners stay square slices.
    const Coverage c = Measure(list);
    EXPECT_NEAR(c.area, 300 * 40, 1.0f);
    ASSERT_FALSE(list.vertices().empty());
    float minSliceWidth = 1e9f;
    for (size_t i = 0; i + 3 < list.vertices().size(); i += 4)
        minSliceWidth = std::min(minSliceWidth,
                                 std::abs(list.vertices()[i + 2].position.x - list.vertices()[i].position.x));
    EXPECT_NEAR(minSliceWidth, 20.0f, 0.51f);

    auto* group = canvasGo->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    img->SetColor(Color{1, 1, 1, 0.8f});
    UiSystem::BuildDrawList(list);
    EXPECT_NEAR(list.vertices().front().color.a, 0.4f, 1e-5f);
    group->SetAlpha(0);
    UiSystem::BuildDrawList(list);
    EXPECT_TRUE(list.vertices().empty());
}

TEST_F(ImageFillTest, DropdownOpensPicksAndCloses)
{
    Image* box = MakeImage("Dropdown", nullptr, {0, 0}, {400, 100});
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    dropdown->SetOptions({"English", "Persian", "Deutsch"});
    int picked = -1;
    dropdown->onValueChanged.AddListener([&](int v) { picked = v; });
    Click({540, 960});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items hang under the box, itemHeight apart, the first 8 + itemHeight / 2 below its bottom edge (910).
    GameObject* item2 = dropdown->list()->Find("Panel/Item 2");
    ASSERT_NE(item2, nullptr);
    engine::Rect r;
    ASSERT_TRUE(UiSystem::ScreenRectOf(item2, r));
    Click(r.center());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(picked, 2);
    EXPECT_FALSE(dropdown->IsExpanded());
    Frames(1); // the list object goes at the end of the frame
    // Opened again, a click off the list closes it and changes nothing.
    Click({540, 960});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click({100, 1800});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    // Options shrinking past the value clamp it.
    dropdown->SetOptions({"Only"});
    EXPECT_EQ(dropdown->value(), 0);
}
