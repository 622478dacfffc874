#pragma once
#include "engine/render/PixelBox.h"
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{
// The still picture under a rectangle of the window that changes in place frame after frame (a pulsing
// highlight): the commands below its first change, drawn once and read back, so later frames start from a
// copy of it. A rectangle that stops changing loses its picture.
class SdlUnderlays
{
public:
    explicit SdlUnderlays(SDL_Renderer* renderer);
    ~SdlUnderlays();
    SdlUnderlays(const SdlUnderlays&) = delete;
    SdlUnderlays& operator=(const SdlUnderlays&) = delete;

    // The hash of what the picture kept for `box` holds, when one is kept under the same first change.
    std::optional<uint64_t> HashOf(const PixelBox& box) const;
    // Copies the picture kept for `box` into the window.
    void Restore(const PixelBox& box, int frame);
    // Reads what the window shows in `box` as its picture, under the commands below `box.first`.
    void Keep(const PixelBox& box, uint64_t hash, int frame);
    // Drops every picture, or only those not drawn in `frame`.
    void Drop(bool all, int frame);

private:
    struct Underlay
    {
        PixelBox rect;
        size_t first = SIZE_MAX; // the commands below it are in the picture
        uint64_t hash = 0;       // of what they draw there
        SDL_Texture* texture = nullptr;
        uint32_t format = 0; // the window's, when it has one SDL copies rows of as they are
        int lastUsed = 0;
    };

    SDL_Renderer* _renderer = nullptr;
    std::vector<Underlay> _underlays;
    std::vector<uint32_t> _readBack;
};
} // namespace engine
