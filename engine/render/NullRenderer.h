#pragma once
#include "engine/render/Renderer.h"

namespace engine
{
// The headless backend: no pixels, only counts. Its output size follows Screen unless set.
class NullRenderer : public Renderer
{
public:
    NullRenderer() = default;
    explicit NullRenderer(Vector2Int outputSize) : _size(outputSize), _fixedSize(true) {}

    void BeginFrame(const Color& clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    bool Screenshot(const std::string& pngPath) override; // always false: there are no pixels
    Vector2Int OutputSize() const override;

    void SetOutputSize(Vector2Int size);
    const Color& lastClearColor() const { return _clear; }

private:
    Vector2Int _size{0, 0};
    bool _fixedSize = false;
    Color _clear;
};
} // namespace engine
