#include "engine/render/DrawList.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
const Rect kUnit{0, 0, 10, 10};

struct MergeCase
{
    const char* name;
    std::vector<TextureId> textures; // one quad each, in order
    size_t expectedCommands;
};

class DrawListMerge : public ::testing::TestWithParam<MergeCase>
{
};
} // namespace

TEST_P(DrawListMerge, MergesOnlyConsecutiveQuadsOfOneTexture)
{
    DrawList list;
    for (TextureId t : GetParam().textures)
        list.AddRect(kUnit, Color::White(), t);
    EXPECT_EQ(list.commands().size(), GetParam().expectedCommands);
    EXPECT_EQ(list.QuadCount(), GetParam().textures.size());
    // Commands tile the index buffer in order, without gaps.
    uint32_t next = 0;
    for (const DrawCommand& c : list.commands())
    {
        EXPECT_EQ(c.firstIndex, next);
        next += c.indexCount;
    }
    EXPECT_EQ(next, list.indices().size());
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawListMerge,
                         ::testing::Values(MergeCase{"same", {3, 3, 3}, 1}, MergeCase{"white", {0, 0}, 1},
                                           MergeCase{"alternating", {1, 2, 1}, 3},
                                           MergeCase{"runs", {1, 1, 2, 2, 0}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawList, QuadCornersCarryTheirTextureCoordinates)
{
    DrawList list;
    list.AddRect({10, 20, 30, 40}, Color::White(), 5, {0.25f, 0.5f, 0.5f, 0.25f});
    ASSERT_EQ(list.vertices().size(), 4u);
    const auto& v = list.vertices();
    // bottom-left, top-left, top-right, bottom-right; uv y runs down from the top row.
    EXPECT_EQ(v[0].position, Vector2(10, 20));
    EXPECT_EQ(v[0].uv, Vector2(0.25f, 0.75f));
    EXPECT_EQ(v[1].position, Vector2(10, 60));
    EXPECT_EQ(v[1].uv, Vector2(0.25f, 0.5f));
    EXPECT_EQ(v[2].position, Vector2(40, 60));
    EXPECT_EQ(v[2].uv, Vector2(0.75f, 0.5f));
    EXPECT_EQ(v[3].uv, Vector2(0.75f, 0.75f));
    EXPECT_EQ(list.indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(DrawList, ClipsNestByIntersectionAndSplitCommands)
{
    DrawList list;
    list.AddRect(kUnit, Color::White(), 1);
    list.PushClip({0, 0, 100, 100});
    list.AddRect(kUnit, Color::White(), 1);
    list.PushClip({50, 50, 100, 100});
    EXPECT_EQ(list.CurrentClip(), (Rect{50, 50, 50, 50}));
    list.AddRect({60, 60, 10, 10}, Color::White(), 1);
    list.PopClip();
    EXPECT_EQ(list.CurrentClip(), (Rect{0, 0, 100, 100}));
    list.AddRect(kUnit, Color::White(), 1);
    list.PopClip();
    EXPECT_FALSE(list.HasClip());
    list.AddRect(kUnit, Color::White(), 1);

    // Order must be kept, so returning to the outer clip opens a new command rather than joining the old one.
    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_FALSE(c[0].clipped);
    EXPECT_EQ(c[1].clip, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(c[2].clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(c[3].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(c[4].clipped);
    EXPECT_EQ(list.QuadCount(), 5u);
}

TEST(DrawList, SkipsWhatCannotBeSeen)
{
    DrawList list;
    list.AddRect(kUnit, Color::Clear());
    list.PushClip({100, 100, 50, 50});
    list.AddRect(kUnit, Color::White()); // outside the clip
    list.PushClip({0, 0, 10, 10});       // disjoint: an empty clip
    EXPECT_EQ(list.CurrentClip().width, 0.0f);
    list.AddRect({100, 100, 10, 10}, Color::White());
    EXPECT_EQ(list.QuadCount(), 0u);
    EXPECT_TRUE(list.commands().empty());
    list.PopClip();
    list.AddRect({140, 140, 20, 20}, Color::White()); // partly inside: kept, the backend clips it
    EXPECT_EQ(list.QuadCount(), 1u);
    list.PopClip();
    list.PopClip(); // popping an empty stack is harmless
    EXPECT_FALSE(list.HasClip());
}

TEST(DrawList, TrianglesAreOffsetAndBadIndicesDropped)
{
    DrawList list;
    list.AddRect(kUnit, Color::White());
    const Vertex tri[3] = {
        {{0, 0}, Color::White(), {0, 0}}, {{1, 0}, Color::White(), {1, 0}}, {{0, 1}, Color::White(), {0, 1}}};
    const uint32_t idx[] = {0, 1, 2, 0, 1, 7, 2, 1}; // second triangle out of range, trailing pair incomplete
    list.AddTriangles(tri, idx);
    ASSERT_EQ(list.indices().size(), 9u);
    EXPECT_EQ(list.indices()[6], 4u);
    EXPECT_EQ(list.indices()[8], 6u);
    EXPECT_EQ(list.commands().size(), 1u); // same (white) texture merges with the quad
    EXPECT_EQ(list.commands()[0].indexCount, 9u);

    const uint32_t onlyBad[] = {5, 6, 7};
    list.AddTriangles(tri, onlyBad, 4);
    EXPECT_EQ(list.vertices().size(), 7u);
    EXPECT_EQ(list.commands().size(), 1u);
}

TEST(DrawList, ClearForgetsEverythingIncludingClips)
{
    DrawList list;
    list.PushClip({0, 0, 5, 5});
    list.AddRect(kUnit, Color::White());
    list.Clear();
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_TRUE(list.commands().empty());
    EXPECT_FALSE(list.HasClip());
}
