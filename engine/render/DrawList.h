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
//
// A list's vertices can be overwritten in place (a sprite moved or recoloured) with its commands and indices
// kept. Every change gives the list a new version, unique in the process, and an overwrite is logged: two
// lists of one version hold the same, and a copy of an earlier version learns from the log which vertices
// differ, so keeping a copy up to date, or finding what changed, costs what changed.
class DrawList
{
public:
    DrawList() = default;
    DrawList(const DrawList&) = default;
    DrawList(DrawList&&) noexcept = default;
    // A copy of an earlier version of `other` takes only the vertices overwritten since.
    DrawList& operator=(const DrawList& other);
    DrawList& operator=(DrawList&&) noexcept = default;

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

    // The same commands (texture, indices, clip), indices and vertex count, whatever the vertices hold.
    static bool SameShape(const DrawList& a, const DrawList& b);
    // The same shape and vertices, byte for byte: what is drawn is the same.
    static bool Same(const DrawList& a, const DrawList& b);

    // Overwrites vertices from `first` (all inside the list): what is drawn moves or changes colour, the
    // commands and indices stay.
    void OverwriteVertices(uint32_t first, std::span<const Vertex> vertices);
    // Unique to what the list holds now: a change, or an overwrite, makes a new one.
    uint64_t version() const { return _version; }
    // The version at the last change that was not an overwrite: lists of one shape version have the same
    // commands and indices, whatever was overwritten since.
    uint64_t shapeVersion() const { return _shapeVersion; }
    // Calls visit(first, count) for each run of vertices overwritten since the list was at `version`; false
    // (and no calls) when it was never at that version or the log no longer reaches back to it. Runs may
    // overlap.
    template <typename Visit> bool EditsSince(uint64_t version, Visit visit) const
    {
        size_t from = 0;
        if (version != _logFrom)
        {
            while (from < _log.size() && _log[from].version != version)
                ++from;
            if (from == _log.size()) return false;
            ++from;
        }
        for (size_t i = from; i < _log.size(); ++i)
            visit(_log[i].first, _log[i].count);
        return true;
    }

    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    size_t QuadCount() const { return _indices.size() / 6; }

private:
    struct Edit
    {
        uint64_t version; // the list's version once overwritten
        uint32_t first, count;
    };
    // Overwrites remembered; a copy further behind is copied whole.
    static constexpr size_t kEditsKept = 64;
    // Anything but an overwrite: a new version, and the log starts again.
    void Changed();
    DrawCommand& CommandFor(TextureId texture);
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<DrawCommand> _commands;
    std::vector<Rect> _clipStack;
    uint64_t _version = 0;
    uint64_t _shapeVersion = 0;
    uint64_t _logFrom = 0; // the version the log starts from
    std::vector<Edit> _log;
};
} // namespace engine
