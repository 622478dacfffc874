#include "engine/render/CommandSpans.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace
{
Vertex At(float x, float y)
{
    return {{x, y}, Color::White(), {0, 0}};
}

// Quads in order, a mesh whose triangles go back to earlier vertices, a clipped quad, and a mesh one of whose
// vertices no index names.
DrawList MixedList()
{
    DrawList list;
    for (int i = 0; i < 3; ++i)
        list.AddRect({10.0f * static_cast<float>(i), 0, 8, 8}, Color::White(), 1);
    const Vertex mesh[6] = {At(0, 20), At(5, 20), At(5, 25), At(10, 20), At(15, 20), At(15, 25)};
    const uint32_t meshIndices[] = {3, 4, 5, 3, 5, 4, 0, 1, 2, 0, 2, 1, 1, 4, 2};
    list.AddTriangles(mesh, meshIndices, 2);
    list.PushClip({0, 0, 50, 50});
    list.AddRect({30, 30, 5, 5}, Color::White(), 1);
    list.PopClip();
    const Vertex fan[4] = {At(40, 0), At(45, 0), At(45, 5), At(0, 0)};
    const uint32_t fanIndices[] = {0, 1, 2, 0, 2, 9}; // the second triangle is dropped, and vertex 3 with it
    list.AddTriangles(fan, fanIndices, 3);
    return list;
}
} // namespace

// Every quad that uses a vertex of a run is named, whatever the run and however the command's indices go;
// plain quads in order are named exactly.
TEST(CommandSpans, NameEveryQuadAndCommandUsingARunOfVertices)
{
    const DrawList list = MixedList();
    CommandSpans spans;
    spans.Fit(list);
    const auto& commands = list.commands();
    ASSERT_EQ(commands.size(), 4u);
    const auto n = static_cast<uint32_t>(list.vertices().size());
    for (uint32_t first = 0; first < n; ++first)
        for (uint32_t count = 1; first + count <= n && count <= 6; ++count)
        {
            const std::string run = std::to_string(first) + "+" + std::to_string(count);
            std::set<std::pair<size_t, uint32_t>> used, named;
            std::set<size_t> usingCommands, namedCommands;
            for (size_t c = 0; c < commands.size(); ++c)
            {
                const uint32_t end = commands[c].firstIndex + commands[c].indexCount;
                for (uint32_t g = commands[c].firstIndex; g < end; g += CommandSpans::kGroup)
                    for (uint32_t k = g; k < std::min(g + CommandSpans::kGroup, end); ++k)
                        if (list.indices()[k] >= first && list.indices()[k] < first + count)
                        {
                            used.insert({c, g});
                            usingCommands.insert(c);
                        }
            }
            spans.Commands(first, count,
                           [&](size_t c)
                           {
                               namedCommands.insert(c);
                               spans.Groups(list, c, first, count, [&](uint32_t g) { named.insert({c, g}); });
                           });
            EXPECT_TRUE(std::includes(namedCommands.begin(), namedCommands.end(), usingCommands.begin(),
                                      usingCommands.end()))
                << run;
            EXPECT_TRUE(std::includes(named.begin(), named.end(), used.begin(), used.end())) << run;
            if (first + count <= 12)
            {
                EXPECT_EQ(named, used) << run << ": among the plain quads";
            }
        }
    // The shape stays over overwrites: the spans are not made again, and still hold.
    DrawList moved = list;
    const Vertex quad[4] = {At(1, 1), At(1, 9), At(9, 9), At(9, 1)};
    moved.OverwriteVertices(4, quad);
    spans.Fit(moved);
    std::vector<size_t> named;
    spans.Commands(4, 4, [&](size_t c) { named.push_back(c); });
    EXPECT_EQ(named, std::vector<size_t>{0});
}
