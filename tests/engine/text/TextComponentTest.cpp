/*
 * Checks a Text label end to end: the fixture puts one label on a canvas, a test changes a
 * property, and LabelQuad builds the draw list and reads back the corners drawn with the label's
 * texture. Those corners are compared with the texture, the layout and the rect. Counters for
 * rasterising and layout show which changes cost a new texture. Setters show up in the quad only
 * after the next build, so each test calls LabelQuad again before it looks at the result.
 */
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{
// An overlay canvas on a 1080 × 1920 screen with one 400 × 100 label in its middle.
class TextComponent : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FontLibrary::SetContentRoot(TESSEL_CONTENT_DIR);
        // The global font is static state that one test below changes, so it is set again before
        // each label is made.
        FontLibrary::SetGlobalFont("");
        // Fixes the expected coordinates: the centre is (540, 960), so the label covers x 340 to
        // 740 and y 910 to 1010.
        Screen::SetSize(1080, 1920);
        GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = root->AddComponent<Canvas>();
        GameObject* go = GameObject::CreateWith<RectTransform>("Label", root);
        rect = go->GetComponent<RectTransform>();
        rect->SetSizeDelta({400, 100});
        label = go->AddComponent<Text>();
        label->SetText("Score");
        label->SetFontSize(40);
    }

    // The label's quad in the frame's draw list: bottom-left, top-left, top-right, bottom-right.
    bool LabelQuad(Vector2 out[4])
    {
        UiSystem::BuildDrawList(list);
        // Id 0 is excluded, or a label without a texture would match an untextured command. Six
        // indices are the two triangles of one quad.
        for (const auto& cmd : list.commands())
            if (cmd.texture == label->texture() && cmd.texture != 0 && cmd.indexCount >= 6)
            {
                // AddQuad writes its four corners in order.
                const uint32_t first = list.indices()[cmd.firstIndex];
                for (int i = 0; i < 4; ++i)
                    out[i] = list.vertices()[first + i].position;
                return true;
            }
        // Here `out` is left unwritten, so callers assert the result before they read the corners.
        return false;
    }

    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
    DrawList list;
};

TEST_F(TextComponent, DrawsItsTextureInsideItsRect)
{
    Vector2 q[4];
    ASSERT_TRUE(LabelQuad(q));
    const TextureData* tex = TextureStore::Get(label->texture());
    ASSERT_NE(tex, nullptr);
    // One texel per pixel, so the quad has the texture's size.
    EXPECT_NEAR(q[2].x - q[1].x, tex->width, 0.01f);
    EXPECT_NEAR(q[1].y - q[0].y, tex->height, 0.01f);
    // Upper-left by default: the text starts near the rect's top-left corner (540 - 200, 960 + 50).
    EXPECT_NEAR(q[1].x, 340, 4);
    EXPECT_NEAR(q[1].y, 1010, 30);
}

TEST_F(TextComponent, UnchangedLabelIsRasterisedOnceAndColourOnlyTints)
{
    Vector2 q[4];
    ASSERT_TRUE(LabelQuad(q));
    // Nothing changed since the first build, so this one must reuse the texture.
    ASSERT_TRUE(LabelQuad(q));
    EXPECT_EQ(label->rasterizeCount(), 1);
    // The build count is static and not per label, so it is compared with this snapshot.
    const auto builds = TextLayout::BuildCount();

    // Colour travels in the vertices and not in the texels, so neither counter may move.
    label->SetColor(Color{1, 0, 0, 0.5f});
    ASSERT_TRUE(LabelQuad(q));
    EXPECT_EQ(label->rasterizeCount(), 1);
    EXPECT_EQ(TextLayout::BuildCount(), builds);
    const uint32_t first = list.indices()[list.commands().back().firstIndex];
    EXPECT_EQ(list.vertices()[first].color, (Color{1, 0, 0, 0.5f}));

    label->SetText("Score 10");
    ASSERT_TRUE(LabelQuad(q));
    EXPECT_EQ(label->rasterizeCount(), 2);
    // A new global font is a new look for texts without their own font.
    FontLibrary::SetGlobalFont("Fonts/NotoSans-Bold");
    ASSERT_TRUE(LabelQuad(q));
    EXPECT_EQ(label->rasterizeCount(), 3);
}

TEST_F(TextComponent, AlignmentMovesTheBlockByTheFreeSpace)
{
    Vector2 upperLeft[4], lowerRight[4], middle[4];
    ASSERT_TRUE(LabelQuad(upperLeft));
    // The block takes whole pixels. A layout 93.4 wide counts as 94, which leaves 306 free: lower
    // right moves by 306, middle by 153.
    const float boxW = std::ceil(label->currentLayout()->width),
                boxH = std::ceil(label->currentLayout()->height);
    label->SetAlignment(TextAnchor::LowerRight);
    ASSERT_TRUE(LabelQuad(lowerRight));
    EXPECT_NEAR(lowerRight[1].x - upperLeft[1].x, 400 - boxW, 1);
    EXPECT_NEAR(upperLeft[1].y - lowerRight[1].y, 100 - boxH, 1);
    label->SetAlignment(TextAnchor::MiddleCenter);
    ASSERT_TRUE(LabelQuad(middle));
    EXPECT_NEAR(middle[1].x - upperLeft[1].x, (400 - boxW) / 2, 1);
}

TEST_F(TextComponent, CanvasScaleRasterisesAtTheNewSize)
{
    Vector2 q[4];
    ASSERT_TRUE(LabelQuad(q));
    // Copied as a number, because the texture is rasterised again before the comparison.
    const int width1 = TextureStore::Get(label->texture())->width;
    canvas->SetScaleFactor(2);
    ASSERT_TRUE(LabelQuad(q));
    EXPECT_EQ(label->rasterizeCount(), 2);
    EXPECT_NEAR(TextureStore::Get(label->texture())->width, width1 * 2, 6);
}

TEST_F(TextComponent, EmptyTextDrawsNothing)
{
    label->SetText("");
    Vector2 q[4];
    EXPECT_FALSE(LabelQuad(q));
}

TEST_F(TextComponent, WrapsAtTheRectWidthAndReportsPreferredSize)
{
    label->SetText("one two three four five six seven eight nine ten");
    Vector2 q[4];
    ASSERT_TRUE(LabelQuad(q));
    EXPECT_GT(label->currentLayout()->lines.size(), 1u);
    // The preferred width is that of the unwrapped text, so it exceeds the 400 wide rect, while
    // the preferred height follows the wrapped lines.
    EXPECT_GT(label->preferredWidth(), 400);
    EXPECT_NEAR(label->preferredHeight(), label->currentLayout()->height, 1);
    EXPECT_FLOAT_EQ(label->GetPreferredSize(0), label->preferredWidth());
}

TEST_F(TextComponent, DumpShowsTextAndFontSize)
{
    label->SetText("سلام 12");
    nlohmann::json state;
    label->DumpState(state);
    EXPECT_EQ(state["text"], "سلام 12");
    EXPECT_EQ(state["fontSize"], 40);
}

TEST_F(TextComponent, DestroyingTheLabelFreesItsTexture)
{
    Vector2 q[4];
    ASSERT_TRUE(LabelQuad(q));
    // The id is saved first, since `label` dangles once its object is destroyed.
    const TextureId id = label->texture();
    ASSERT_NE(TextureStore::Get(id), nullptr);
    Object::DestroyImmediate(label->gameObject());
    EXPECT_EQ(TextureStore::Get(id), nullptr);
}
} // namespace
