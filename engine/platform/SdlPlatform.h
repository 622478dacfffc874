#pragma once
#include "engine/platform/AppOptions.h"
#include "engine/platform/Platform.h"
#include <memory>
#include <optional>

namespace engine
{
// The desktop window: resizable, high-DPI aware, titled "Tessel", drawn with an SDL_Renderer: accelerated
// (vsync when the driver offers it) where a GPU is found or when asked, else SDL's software renderer on the
// window's own surface. Without a size it opens at 1080 x 1920 shrunk by halves to fit the desktop.
class SdlPlatform : public Platform
{
public:
    explicit SdlPlatform(std::optional<Vector2Int> windowSize,
                         RendererChoice renderer = RendererChoice::Auto);
    ~SdlPlatform() override;

    // False when no window could be opened (the reason is logged).
    bool ok() const;

    void PumpEvents() override;
    Renderer* renderer() const override;
    Vector2Int windowSize() const override;
    bool Resize(Vector2Int size) override;
    bool headless() const override { return false; }
    // Opens the sound device in the background, once.
    void StartAudio() override;

    // `wanted` halved until it fits the desktop's usable area with room for a title bar.
    static Vector2Int FitToDesktop(Vector2Int wanted, Vector2Int usable);
    // Whether the machine seems to have a GPU, found without loading a GL driver.
    static bool GpuFound();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
} // namespace engine
