/*
 * Counts what each frame draws and holds the one current renderer shared by the process.
 * CountBegin clears the counts being built, CountSubmit adds one list to them, and CountEnd
 * publishes them as the last frame's.
 */
#include "engine/render/Renderer.h"
#include "engine/core/GlobalState.h"
#include "engine/render/DrawList.h"

namespace engine
{
namespace
{
Renderer* g_current = nullptr;
[[maybe_unused]] const bool g_registered = GlobalState::Register("renderer", [] { g_current = nullptr; });
} // namespace

Renderer::~Renderer()
{
    // Only the current renderer clears the pointer, so destroying another leaves Current()
    // unchanged.
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current()
{
    return g_current;
}

void Renderer::SetCurrent(Renderer* renderer)
{
    g_current = renderer;
}

void Renderer::CountBegin()
{
    _currentStats = {};
}

void Renderer::CountSubmit(const DrawList& list)
{
    ++_currentStats.submits;
    _currentStats.commands += static_cast<int>(list.commands().size());
    _currentStats.triangles += static_cast<int>(list.indices().size() / 3);
    _currentStats.quads += static_cast<int>(list.QuadCount());
    _currentStats.vertices += static_cast<int>(list.vertices().size());
}

void Renderer::CountEnd()
{
    _lastStats = _currentStats;
    _currentStats = {};
    ++_frameCount;
}
} // namespace engine
