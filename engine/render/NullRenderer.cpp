/*
 * Passes each frame through the counting calls alone, from begin through submits to end, and draws
 * nothing.
 */
#include "engine/render/NullRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine
{
void NullRenderer::BeginFrame(const Color& clear)
{
    _clear = clear;
    CountBegin();
}

void NullRenderer::Submit(const DrawList& list)
{
    CountSubmit(list);
}

void NullRenderer::EndFrame()
{
    CountEnd();
}

bool NullRenderer::Screenshot(const std::string& pngPath)
{
    Log::Warning("Screenshot \"" + pngPath + "\" skipped: the null renderer draws no pixels");
    return false;
}

Vector2Int NullRenderer::OutputSize() const
{
    // The flag decides, not the value, so a set size of {0, 0} still overrides Screen.
    return _fixedSize ? _size : Vector2Int{Screen::width(), Screen::height()};
}

void NullRenderer::SetOutputSize(Vector2Int size)
{
    _size = size;
    _fixedSize = true;
}
} // namespace engine
