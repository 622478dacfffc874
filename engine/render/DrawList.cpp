/*
 * Collects triangles into shared vertex and index arrays, cut into commands by texture and clip,
 * and tracks versions so copies can be updated cheaply. The adding methods first drop what cannot
 * show, then take a new version, open or extend a command and append indices that the command must
 * count. Overwriting vertices takes a new version too but logs the run instead of restarting the
 * log. Assignment and comparison rely on those versions before falling back to whole arrays.
 */
#include "engine/render/DrawList.h"
#include <algorithm>
#include <cstring>
#include <limits>

namespace engine
{
namespace
{
bool SameClip(const DrawCommand& c, bool clipped, const Rect& clip)
{
    return c.clipped == clipped && (!clipped || c.clip == clip);
}

// One corner with alpha above 0 is enough to keep a quad, since colours are given per corner.
bool AllTransparent(const Color colors[4])
{
    return colors[0].a <= 0 && colors[1].a <= 0 && colors[2].a <= 0 && colors[3].a <= 0;
}

// Never reset: a version stays unique across resets, so a list kept from before one is never taken for a
// newer one.
uint64_t g_lastVersion = 0;
} // namespace

DrawList& DrawList::operator=(const DrawList& other)
{
    if (this == &other) return *this;
    // Pushing and popping clips makes no new version, so the stack is copied even when the
    // versions match.
    _clipStack = other._clipStack;
    if (_version == other._version) return *this;
    // The size test comes first because the visitor writes straight into this list's vertices.
    // When the log cannot answer, nothing has been written yet and everything is copied below.
    const bool caughtUp =
        _vertices.size() == other._vertices.size() &&
        other.EditsSince(_version, [&](uint32_t first, uint32_t count)
                         { std::copy_n(other._vertices.begin() + first, count, _vertices.begin() + first); });
    if (!caughtUp)
    {
        _vertices = other._vertices;
        _indices = other._indices;
        _commands = other._commands;
    }
    _version = other._version;
    _shapeVersion = other._shapeVersion;
    // With the log taken over as well, this copy can answer EditsSince for the same earlier
    // versions as its source.
    _logFrom = other._logFrom;
    _log = other._log;
    return *this;
}

bool DrawList::SameShape(const DrawList& a, const DrawList& b)
{
    if (a._vertices.size() != b._vertices.size() || a._indices != b._indices ||
        a._commands.size() != b._commands.size())
        return false;
    for (size_t i = 0; i < a._commands.size(); ++i)
    {
        const DrawCommand& x = a._commands[i];
        const DrawCommand& y = b._commands[i];
        // Clip rectangles count only when both commands are clipped.
        if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            x.clipped != y.clipped || (x.clipped && !(x.clip == y.clip)))
            return false;
    }
    return true;
}

bool DrawList::Same(const DrawList& a, const DrawList& b)
{
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as bytes");
    if (a._version == b._version) return true;
    // Being a byte compare, it takes 0.0 and -0.0 as different.
    return SameShape(a, b) &&
           std::memcmp(a._vertices.data(), b._vertices.data(), a._vertices.size() * sizeof(Vertex)) == 0;
}

void DrawList::Changed()
{
    // With the log starting at the new version, EditsSince answers for that version with no runs
    // and refuses earlier ones.
    _version = _shapeVersion = _logFrom = ++g_lastVersion;
    _log.clear();
}

void DrawList::OverwriteVertices(uint32_t first, std::span<const Vertex> vertices)
{
    if (vertices.empty()) return;
    std::copy(vertices.begin(), vertices.end(), _vertices.begin() + first);
    _version = ++g_lastVersion;
    if (_log.size() == kEditsKept)
    {
        // The dropped edit's version becomes the oldest one that can catch up. If the log starts
        // from 10 and holds 11 to 74, overwrite 75 makes it start from 11: a copy at 11 still
        // catches up, one at 10 is copied whole.
        _logFrom = _log.front().version;
        _log.erase(_log.begin());
    }
    _log.push_back({_version, first, static_cast<uint32_t>(vertices.size())});
}

void DrawList::Clear()
{
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _clipStack.clear();
    Changed();
}

void DrawList::PushClip(const Rect& screenRect)
{
    _clipStack.push_back(_clipStack.empty() ? screenRect : _clipStack.back().Intersect(screenRect));
}

void DrawList::PopClip()
{
    if (!_clipStack.empty()) _clipStack.pop_back();
}

Rect DrawList::CurrentClip() const
{
    if (!_clipStack.empty()) return _clipStack.back();
    // A quarter of the float range keeps x + width finite: -big + 2 * big is just big.
    constexpr float big = std::numeric_limits<float>::max() / 4;
    return {-big, -big, 2 * big, 2 * big};
}

// Returns the command that the next indices belong to. Call it before pushing them, since a new
// command starts at the current end of the indices, and add their number to indexCount afterwards.
// The reference holds only until another command is added.
DrawCommand& DrawList::CommandFor(TextureId texture)
{
    const bool clipped = !_clipStack.empty();
    const Rect clip = clipped ? _clipStack.back() : Rect{};
    if (!_commands.empty())
    {
        DrawCommand& last = _commands.back();
        if (last.texture == texture && SameClip(last, clipped, clip) &&
            last.firstIndex + last.indexCount == _indices.size())
            return last;
    }
    DrawCommand& c = _commands.emplace_back();
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(_indices.size());
    c.clipped = clipped;
    c.clip = clip;
    return c;
}

void DrawList::AddQuad(const Vector2 corners[4], const Color& color, TextureId texture, const Rect& uv)
{
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, colors, texture, uv);
}

void DrawList::AddQuad(const Vector2 corners[4], const Color cornerColors[4], TextureId texture,
                       const Rect& uv)
{
    // Nothing to see: fully transparent, or entirely outside the clip (scroll views hold many of those).
    if (AllTransparent(cornerColors)) return;
    if (!_clipStack.empty())
    {
        // Tests the corners' bounding box, where merely touching the clip's edge counts as
        // outside. A quad partly inside is kept whole, with the clip recorded on its command.
        Vector2 mn = corners[0], mx = corners[0];
        for (int i = 1; i < 4; ++i)
        {
            mn = glm::min(mn, corners[i]);
            mx = glm::max(mx, corners[i]);
        }
        const Rect& clip = _clipStack.back();
        if (clip.width <= 0 || clip.height <= 0 || mx.x <= clip.x || mn.x >= clip.xMax() || mx.y <= clip.y ||
            mn.y >= clip.yMax())
            return;
    }
    // Comes after the early returns, so a dropped quad leaves the version and the log as they
    // were.
    Changed();
    DrawCommand& cmd = CommandFor(texture);
    const auto base = static_cast<uint32_t>(_vertices.size());
    const Vector2 uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({corners[i], cornerColors[i], uvs[i]});
    // Two triangles share the diagonal from corner 0 to corner 2; with base 4 the indices are 4,
    // 5, 6 and 4, 6, 7.
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    _indices.insert(_indices.end(), idx, idx + 6);
    cmd.indexCount += 6;
}

void DrawList::AddRect(const Rect& screenRect, const Color& color, TextureId texture, const Rect& uv)
{
    const Vector2 corners[4] = {{screenRect.xMin(), screenRect.yMin()},
                                {screenRect.xMin(), screenRect.yMax()},
                                {screenRect.xMax(), screenRect.yMax()},
                                {screenRect.xMax(), screenRect.yMin()}};
    AddQuad(corners, color, texture, uv);
}

void DrawList::Append(const DrawList& part)
{
    if (part._indices.empty()) return;
    Changed();
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), part._vertices.begin(), part._vertices.end());
    for (const DrawCommand& c : part._commands)
    {
        // The clip stored in `c` is not used, so neighbouring commands of `part` that differ only
        // in clip merge into one here.
        DrawCommand& cmd = CommandFor(c.texture);
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
            _indices.push_back(base + part._indices[i]);
        cmd.indexCount += c.indexCount;
    }
}

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                            TextureId texture)
{
    if (vertices.empty() || indices.size() < 3) return;
    if (!_clipStack.empty() && (_clipStack.back().width <= 0 || _clipStack.back().height <= 0)) return;
    // Leftover indices that make no full triangle are ignored: of 8, 6 are used.
    const size_t usable = indices.size() - indices.size() % 3;
    const auto base = static_cast<uint32_t>(_vertices.size());
    const auto count = static_cast<uint32_t>(vertices.size());
    // Bad indices would read past the vertices in the backend: drop the triangles that hold one.
    size_t added = 0;
    for (size_t t = 0; t < usable; t += 3)
    {
        if (indices[t] >= count || indices[t + 1] >= count || indices[t + 2] >= count) continue;
        // Vertices go in with the first good triangle, so input with none leaves the list and its
        // version untouched.
        if (added == 0)
        {
            Changed();
            CommandFor(texture); // opens the command before the first index lands
            _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
        }
        _indices.push_back(base + indices[t]);
        _indices.push_back(base + indices[t + 1]);
        _indices.push_back(base + indices[t + 2]);
        added += 3;
    }
    // No other command was opened in the loop, so the last one is still the one these indices
    // belong to.
    if (added > 0) _commands.back().indexCount += static_cast<uint32_t>(added);
}
} // namespace engine
