#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include <string>

namespace engine
{
class DrawList;

// What the last completed frame drew; tests and benchmarks read it from any backend.
struct RenderStats
{
    int submits = 0;  // DrawLists submitted
    int commands = 0; // draw commands (one backend call each)
    int quads = 0;    // triangles / 2, summed over the submitted lists
    int triangles = 0;
    int vertices = 0;
};

// A drawing backend. Per frame: BeginFrame, any number of Submit (in order, later on top), EndFrame
// (present).
class Renderer
{
public:
    virtual ~Renderer();

    virtual void BeginFrame(const Color& clear) = 0;
    virtual void Submit(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // A PNG of the last completed frame; false (and a log line) when it cannot be written.
    virtual bool Screenshot(const std::string& pngPath) = 0;
    // Pixels of the drawing surface.
    virtual Vector2Int OutputSize() const = 0;
    // The window lost what it showed (exposed, resized): the next frame is drawn even if nothing changed.
    virtual void Invalidate() {}

    // Counts of the last completed frame, and of the frame being built.
    const RenderStats& lastFrameStats() const { return _lastStats; }
    const RenderStats& currentFrameStats() const { return _currentStats; }
    int frameCount() const { return _frameCount; }

    // The renderer that the draw pass and automation use; none in a run without one.
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

protected:
    void CountBegin();
    void CountSubmit(const DrawList& list);
    void CountEnd();

private:
    RenderStats _lastStats;
    RenderStats _currentStats;
    int _frameCount = 0;
};
} // namespace engine
