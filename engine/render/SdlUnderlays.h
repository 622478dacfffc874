#pragma once
#include "engine/render/PixelBox.h"
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{
// Still pictures of what lies under places of the window that change frame after frame: the commands below
// the place's first change, drawn once and read back, so later frames start from a copy of them.
// - A place that changes where it is (a pulsing highlight) keeps the picture of its own rectangle, and loses
//   it on the first frame it does not change.
// - A place that moves (a sprite sliding over a still screen) keeps a picture of a wider rectangle around it,
//   which serves every frame it stays inside.
class SdlUnderlays
{
public:
    // Frames a moving place's picture outlives its last use: a sprite that pauses moves on over it.
    static constexpr int kAroundKeptFrames = 120;
    // A moving place whose picture went stale sooner than this after it was kept (what is under it changes
    // too) draws from scratch for a while rather than keep a wide picture each frame.
    static constexpr int kAroundMinUseFrames = 8;
    static constexpr int kAroundRestFrames = 60;
    // Window pixels all moving places' pictures may hold: the least recently used make room.
    static constexpr long kAroundMaxPixels = 160L * 1024;

    explicit SdlUnderlays(SDL_Renderer* renderer);
    ~SdlUnderlays();
    SdlUnderlays(const SdlUnderlays&) = delete;
    SdlUnderlays& operator=(const SdlUnderlays&) = delete;

    // The hash of what the picture kept for `box` itself holds, when one is kept under the same first change.
    std::optional<uint64_t> HashOf(const PixelBox& box) const;
    // The rectangle and hash of a moving place's picture that holds `box` under the same first change.
    struct Around
    {
        PixelBox rect;
        uint64_t hash = 0;
    };
    std::optional<Around> AroundOf(const PixelBox& box) const;
    // Copies the part of a kept picture that `box` covers into the window: its own, else one around it.
    void Restore(const PixelBox& box, int frame);
    // Reads what the window shows in `box` as its picture, under the commands below `box.first`.
    void Keep(const PixelBox& box, uint64_t hash, int frame);
    // The same for a moving place under the commands below `rect.first`: it replaces the place's last one.
    // Nothing is kept for a rectangle larger than kAroundMaxPixels.
    void KeepAround(const PixelBox& rect, uint64_t hash, int frame);
    // A moving place's picture no longer holds what is under it. False when it served only a few frames:
    // the place then rests from keeping pictures.
    bool Stale(const PixelBox& rect, int frame);
    // A moving place under first change `first` may keep a picture in `frame`.
    bool MayKeepAround(size_t first, int frame) const;
    // Drops every picture, or only those of `frame` and before that are no longer used.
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
        bool around = false; // of a moving place
        int keptAt = 0;
        int restUntil = 0; // a stale moving place's: no picture before this frame
    };

    // The picture kept for `box` itself, or of a moving place that holds it; the count when none is.
    size_t IndexOf(const PixelBox& box, bool around) const;
    Underlay* Read(const PixelBox& box, bool around, int frame);

    SDL_Renderer* _renderer = nullptr;
    std::vector<Underlay> _underlays;
};
} // namespace engine
