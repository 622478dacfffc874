#include "engine/render/DrawList.h"
#include <cstring>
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

namespace
{
// Three quads of two textures, as a built frame holds them.
DrawList ThreeQuads()
{
    DrawList list;
    list.AddRect({0, 0, 10, 10}, Color::White(), 1);
    list.AddRect({20, 0, 10, 10}, Color::White(), 1);
    list.AddRect({40, 0, 10, 10}, Color::White(), 2);
    return list;
}

// The second quad moved by `dx` and tinted `a`, in place.
void MoveSecond(DrawList& list, float dx, float a = 1)
{
    std::vector<Vertex> quad(list.vertices().begin() + 4, list.vertices().begin() + 8);
    for (Vertex& v : quad)
    {
        v.position.x += dx;
        v.color.a = a;
    }
    list.OverwriteVertices(4, quad);
}

// Compared byte for byte, not by version: the catch-up itself is what is checked.
bool SameContents(const DrawList& a, const DrawList& b)
{
    return DrawList::SameShape(a, b) &&
           std::memcmp(a.vertices().data(), b.vertices().data(), a.vertices().size() * sizeof(Vertex)) == 0;
}

struct CatchUpCase
{
    const char* name;
    // Changes `source` after `copy` was taken from it; `copy` may be changed on its own too.
    void (*change)(DrawList& source, DrawList& copy);
    bool logged; // `copy`'s version is in `source`'s log
};

class DrawListCatchUp : public ::testing::TestWithParam<CatchUpCase>
{
};
} // namespace

TEST_P(DrawListCatchUp, ACopyAssignedAgainHoldsExactlyTheSource)
{
    DrawList source = ThreeQuads();
    DrawList copy = source;
    EXPECT_EQ(copy.version(), source.version());
    GetParam().change(source, copy);
    std::vector<uint32_t> runs;
    EXPECT_EQ(source.EditsSince(copy.version(), [&](uint32_t first, uint32_t) { runs.push_back(first); }),
              GetParam().logged);
    if (!GetParam().logged)
    {
        EXPECT_TRUE(runs.empty());
    }
    copy = source;
    EXPECT_TRUE(SameContents(copy, source));
    EXPECT_EQ(copy.version(), source.version());
    // The copy goes on catching up from there.
    MoveSecond(source, 1);
    copy = source;
    EXPECT_TRUE(SameContents(copy, source));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListCatchUp,
    ::testing::Values(CatchUpCase{"nothing", [](DrawList&, DrawList&) {}, true},
                      CatchUpCase{"one_overwrite", [](DrawList& s, DrawList&) { MoveSecond(s, 5, 0.5f); },
                                  true},
                      CatchUpCase{"many_overwrites",
                                  [](DrawList& s, DrawList&)
                                  {
                                      for (int i = 0; i < 10; ++i)
                                          MoveSecond(s, 1);
                                  },
                                  true},
                      // Further back than the log reaches: copied whole.
                      CatchUpCase{"more_than_logged",
                                  [](DrawList& s, DrawList&)
                                  {
                                      for (int i = 0; i < 200; ++i)
                                          MoveSecond(s, 1);
                                  },
                                  false},
                      CatchUpCase{"quad_added",
                                  [](DrawList& s, DrawList&)
                                  {
                                      MoveSecond(s, 1);
                                      s.AddRect({60, 0, 10, 10}, Color::White(), 2);
                                  },
                                  false},
                      CatchUpCase{"rebuilt_alike",
                                  [](DrawList& s, DrawList&)
                                  {
                                      s.Clear();
                                      s = ThreeQuads();
                                      MoveSecond(s, 3);
                                  },
                                  false},
                      // The copy was overwritten on its own: its version is none the source passed through.
                      CatchUpCase{"copy_edited_apart",
                                  [](DrawList& s, DrawList& c)
                                  {
                                      MoveSecond(c, 7);
                                      MoveSecond(s, 2);
                                  },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawList, EditsSinceNamesTheRunsOverwrittenAfterThatVersion)
{
    DrawList list = ThreeQuads();
    MoveSecond(list, 1);
    const uint64_t afterFirst = list.version();
    std::vector<Vertex> last(list.vertices().begin() + 8, list.vertices().end());
    list.OverwriteVertices(8, last);
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    ASSERT_TRUE(list.EditsSince(afterFirst, [&](uint32_t f, uint32_t n) { runs.emplace_back(f, n); }));
    EXPECT_EQ(runs, (std::vector<std::pair<uint32_t, uint32_t>>{{8, 4}}));
    EXPECT_TRUE(list.EditsSince(list.version(), [&](uint32_t, uint32_t) { FAIL() << "nothing since now"; }));
    // Two lists overwritten apart never share a version, even with the same contents.
    DrawList a = ThreeQuads(), b = a;
    MoveSecond(a, 1);
    MoveSecond(b, 1);
    EXPECT_NE(a.version(), b.version());
}

// Lists of one shape version have the same commands and indices: overwrites and copies keep it, anything else
// gives a new one.
TEST(DrawList, OnlyAnOverwriteKeepsTheShapeVersion)
{
    DrawList list = ThreeQuads();
    const uint64_t shape = list.shapeVersion();
    MoveSecond(list, 4);
    EXPECT_NE(list.version(), shape);
    EXPECT_EQ(list.shapeVersion(), shape);
    DrawList copy;
    copy = list;
    EXPECT_EQ(copy.shapeVersion(), shape);
    MoveSecond(list, 1);
    copy = list; // caught up from the log
    EXPECT_EQ(copy.shapeVersion(), shape);
    list.AddRect(kUnit, Color::White(), 2);
    EXPECT_NE(list.shapeVersion(), shape);
    EXPECT_EQ(list.shapeVersion(), list.version());
    EXPECT_NE(ThreeQuads().shapeVersion(), ThreeQuads().shapeVersion()) << "built apart";
}
