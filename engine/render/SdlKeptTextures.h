#pragma once
#include "engine/render/PixelBox.h"
#include "engine/render/TextureStore.h"
#include <array>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine
{
// Pictures the software renderer makes once and copies 1:1 while they go on being drawn, so a frame drawn in
// part matches the whole one: filtered stretches scaled whole (a clip cutting one would sample it
// differently) and quads the rasteriser samples, drawn at their fraction of a pixel. Each is made in a
// texture and kept as its pixels, which the renderer blends itself. They share a budget and go when not drawn
// for a second or when their texture changes.
class SdlKeptTextures
{
public:
    struct Kept
    {
        std::vector<uint32_t> pixels; // RGBA bytes, row after row, never stretched by SDL
        int width = 0, height = 0;
        PixelBox visible; // of its pixels that are not fully transparent: blending the rest changes nothing
        bool opaque = false; // every pixel: blending it untinted is a plain copy
    };

    explicit SdlKeptTextures(SDL_Renderer* renderer);
    ~SdlKeptTextures();
    SdlKeptTextures(const SdlKeptTextures&) = delete;
    SdlKeptTextures& operator=(const SdlKeptTextures&) = delete;

    // `tex`'s `source` (x, y, w, h) scaled to width x height, as SDL's filtered stretch makes it before
    // blending. Null when `needed` is false and the stretch was not drawn last frame: the caller draws it
    // directly.
    const Kept* Scaled(TextureId id, uint32_t version, SDL_Texture* tex, const std::array<int, 4>& source,
                       int width, int height, bool needed, int frame);
    // The quad `q` (four window vertices, top-left second and bottom-right fourth) drawn untinted into a
    // texture of the size of `at`, the whole pixels it meets. Null with `failed` false when there is no room
    // and it is not `needed`: the caller draws it directly.
    const Kept* Sampled(TextureId id, uint32_t version, SDL_Texture* tex, const SDL_Vertex* q,
                        const PixelBox& at, bool needed, int frame, bool& failed);
    // Called once a frame is presented: what was not drawn lately, or whose texture changed, goes.
    void Prune(int frame);

private:
    struct ScaledCopy
    {
        TextureId id = 0;
        uint32_t version = 0;
        std::array<int, 4> source{}; // x, y, w, h
        int lastUsed = 0;
        Kept kept;
    };
    struct SampledCopy
    {
        TextureId id = 0;
        uint32_t version = 0;
        std::array<float, 4> corners{}; // top-left and bottom-right, from the texture's corner pixel
        std::array<float, 4> uv{};
        int lastUsed = 0;
        Kept kept;
    };

    // Drops the kept textures longest not drawn (none drawn this frame) until `more` pixels fit the budget.
    bool MakeRoom(long more, int frame);
    template <typename Stale> void Drop(Stale stale);
    // Reads the current target's pixels into `kept`, with the bounds of those not fully transparent and
    // whether all are opaque; false when they cannot be read.
    bool ReadBack(Kept& kept);
    // Draws by `draw` into a texture of `kept`'s size and keeps its pixels.
    template <typename Draw> bool Make(Kept& kept, Draw draw);

    SDL_Renderer* _renderer = nullptr;
    std::vector<ScaledCopy> _scaled;
    // Stretches drawn last frame and this one: one drawn again is worth keeping scaled.
    std::vector<ScaledCopy> _seen, _seenNext;
    std::vector<SampledCopy> _sampled;
    long _pixelCount = 0;
};
} // namespace engine
