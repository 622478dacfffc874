#pragma once
#include "engine/platform/Platform.h"
#include <memory>

namespace engine
{
// No window: the frame loop runs as fast as asked. Frames are still drawn, by SDL's software renderer onto a
// surface in memory, so screenshots show real pixels; where that cannot be made, a NullRenderer.
class HeadlessPlatform : public Platform
{
public:
    explicit HeadlessPlatform(Vector2Int size);
    ~HeadlessPlatform() override;

    void PumpEvents() override;
    Renderer* renderer() const override;
    Vector2Int windowSize() const override { return _size; }
    bool headless() const override { return true; }
    bool Resize(Vector2Int size) override;
    // True when frames have real pixels.
    bool drawsPixels() const;

private:
    // A software renderer drawing onto a new surface of `size` (a NullRenderer when that cannot be made).
    void MakeSurface(Vector2Int size);
    void FreeSurface();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Vector2Int _size;
};
} // namespace engine
