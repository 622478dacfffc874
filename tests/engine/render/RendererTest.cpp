/*
 * Checks the frame statistics NullRenderer keeps, the lifetime of the current renderer, and the
 * geometry CubeMesh appends to a DrawList. A frame runs from BeginFrame through its Submit calls
 * to EndFrame, and its counts show only after that last step.
 */
#include "engine/core/GlobalState.h"
#include "engine/render/CubeMesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

TEST(NullRenderer, CountsWhatTheLastFrameSubmitted)
{
    NullRenderer r(Vector2Int{320, 240});
    DrawList a, b;
    a.AddRect({0, 0, 10, 10}, Color::White(), 1);
    // The differing texture argument keeps this quad out of the first one's command. List a thus
    // holds 2 commands and b holds 1, and 3 quads of 4 vertices make 12.
    a.AddRect({0, 0, 10, 10}, Color::White(), 2);
    b.AddRect({0, 0, 10, 10}, Color::White());

    r.BeginFrame(Color::Black());
    r.Submit(a);
    r.Submit(b);
    EXPECT_EQ(r.lastFrameStats().quads, 0); // nothing completed yet
    r.EndFrame();
    EXPECT_EQ(r.lastFrameStats().submits, 2);
    EXPECT_EQ(r.lastFrameStats().commands, 3);
    EXPECT_EQ(r.lastFrameStats().quads, 3);
    EXPECT_EQ(r.lastFrameStats().vertices, 12);

    r.BeginFrame(Color::White());
    r.Submit(b);
    r.EndFrame();
    EXPECT_EQ(r.lastFrameStats().quads, 1); // per frame, not accumulated
    EXPECT_EQ(r.frameCount(), 2);
    EXPECT_EQ(r.lastClearColor(), Color::White());
    EXPECT_EQ(r.OutputSize(), Vector2Int(320, 240));
    EXPECT_FALSE(r.Screenshot("/tmp/never.png"));
}

TEST(NullRenderer, OutputFollowsTheScreenUnlessFixed)
{
    GlobalState::ResetAll();
    NullRenderer r;
    Screen::SetSize(800, 600);
    EXPECT_EQ(r.OutputSize(), Vector2Int(800, 600));
    r.SetOutputSize({10, 20});
    EXPECT_EQ(r.OutputSize(), Vector2Int(10, 20));
    GlobalState::ResetAll();
}

TEST(Renderer, CurrentIsClearedWhenItsRendererGoes)
{
    auto r = std::make_unique<NullRenderer>();
    Renderer::SetCurrent(r.get());
    EXPECT_EQ(Renderer::Current(), r.get());
    // Current doesn't own the renderer, so without this clearing it would be left dangling.
    r.reset();
    EXPECT_EQ(Renderer::Current(), nullptr);
}

TEST(CubeMesh, ThreeShadedFacesInsideTheRect)
{
    DrawList list;
    const Rect r{100, 200, 50, 50};
    const Color c = Color::FromRGBA32(200, 100, 50);
    // A depth of 0.2 takes 0.2 * 50 = 10 off the side, leaving a front face of 40 whose
    // upper-right corner is (100 + 40, 200 + 40).
    CubeMesh::Append(list, r, c, 0.2f);
    ASSERT_EQ(list.QuadCount(), 3u);
    EXPECT_EQ(list.commands().size(), 1u); // one untextured command
    for (const Vertex& v : list.vertices())
    {
        EXPECT_GE(v.position.x, r.xMin());
        EXPECT_LE(v.position.x, r.xMax());
        EXPECT_GE(v.position.y, r.yMin());
        EXPECT_LE(v.position.y, r.yMax());
    }
    const auto brightness = [](const Color& k) { return k.r + k.g + k.b; };
    const auto& v = list.vertices();
    // Vertices come four to a quad, in the order front (0 to 3), top (4 to 7), side (8 to 11).
    const float front = brightness(v[1].color), top = brightness(v[4].color), side = brightness(v[8].color);
    EXPECT_GT(top, front);
    EXPECT_GT(front, side);
    // The front face is the lower-left square of side 40; the top face reaches the rect's top edge.
    EXPECT_EQ(v[2].position, Vector2(140, 240));
    EXPECT_EQ(v[6].position, Vector2(150, 250));

    DrawList flat;
    // Without depth only the front face is left.
    CubeMesh::Append(flat, r, c, 0);
    EXPECT_EQ(flat.QuadCount(), 1u);
    // A rect without width adds nothing, so the count stays at 1.
    CubeMesh::Append(flat, {0, 0, 0, 10}, c);
    EXPECT_EQ(flat.QuadCount(), 1u);
}
