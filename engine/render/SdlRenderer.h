#pragma once
#include "engine/render/Renderer.h"
#include <memory>

struct SDL_Renderer;

namespace engine
{
// The SDL_Renderer backend. Textures from TextureStore are uploaded when first drawn and again when their
// version changes. A frame is drawn and presented at EndFrame, and only when its lists, its clear colour or
// the versions of its textures differ from what the window shows (or after Invalidate). In software, where
// the window's surface keeps its pixels, only the rectangles around what changed are drawn and presented.
// Engine screen space is bottom-left origin; SDL's is top-left, so y is flipped here. The SDL_Renderer is
// borrowed: the platform creates it and destroys it after this object.
class SdlRenderer : public Renderer
{
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(const Color& clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    // Draws the last completed frame again into an offscreen target and writes it: works on every
    // backend, including software rendering on the offscreen video driver.
    bool Screenshot(const std::string& pngPath) override;
    Vector2Int OutputSize() const override;
    void Invalidate() override;

    // Off: frames are only recorded, and drawn when a screenshot asks for one (headless runs, where nobody
    // looks at the window). On by default.
    void SetDrawEachFrame(bool draw);
    bool drawEachFrame() const;

    // Frames actually drawn and presented: a frame that looks like the one on screen is skipped.
    int presentedFrameCount() const;
    // Pixels the last presented frame drew: the whole window, or (software rendering) only the places where
    // it differed from the one before.
    long drawnPixelCount() const;
    // Of those, the pixels that started from a kept picture of what lies under a place that changes frame
    // after frame, rather than from the bottom.
    long restoredPixelCount() const;

    SDL_Renderer* sdlRenderer() const;
    int uploadedTextureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
} // namespace engine
