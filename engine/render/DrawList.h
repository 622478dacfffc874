#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/TextureStore.h"
#include <cstdint>
#include <span>
#include <vector>

namespace engine
{
// One vertex in screen pixels (origin bottom-left, y up), tinted, with texture coordinates (v down, 0 = top
// row).
struct Vertex
{
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A run of triangles sharing one texture and one clip rectangle.
struct DrawCommand
{
    TextureId texture = 0; // 0: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip; // screen pixels, bottom-left origin
};

// What a frame draws, in order: the UI and world renderers append to it, a Renderer backend consumes it.
// Consecutive triangles with the same texture and clip merge into one command.
class DrawList
{
public:
    void Clear();

    // Clip rectangles nest: each push intersects with the current one.
    void PushClip(const Rect& screenRect);
    void PopClip();
    bool HasClip() const { return !_clipStack.empty(); }
    Rect CurrentClip() const;

    // corners: bottom-left, top-left, top-right, bottom-right (screen pixels). uv: rect in texture space
    // (0..1), x/y its top-left corner.
    void AddQuad(const Vector2 corners[4], const Color& color, TextureId texture = 0,
                 const Rect& uv = {0, 0, 1, 1});
    void AddQuad(const Vector2 corners[4], const Color cornerColors[4], TextureId texture, const Rect& uv);
    void AddRect(const Rect& screenRect, const Color& color, TextureId texture = 0,
                 const Rect& uv = {0, 0, 1, 1});
    // Arbitrary triangles (meshes, radial fills). Indices refer to `vertices`.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                      TextureId texture = 0);
    // Everything `part` holds, under this list's clip: the same as drawing it again where `part` was made
    // under the same clip.
    void Append(const DrawList& part);

    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    size_t QuadCount() const { return _indices.size() / 6; }

private:
    DrawCommand& CommandFor(TextureId texture);
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<DrawCommand> _commands;
    std::vector<Rect> _clipStack;
};
} // namespace engine
