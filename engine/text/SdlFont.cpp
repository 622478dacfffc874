// The SDL_ttf half of Font: per-size handles, metrics, measuring and rasterising runs.
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <unordered_map>

namespace engine
{
namespace
{
// Totals over all fonts. Empty runs, cache hits and fonts that did not open are not counted.
uint64_t g_measureCount = 0;
uint64_t g_renderCount = 0;
constexpr size_t kMeasureCacheLimit = 8192;

bool EnsureTtf()
{
    // The static initialiser runs once, so a failed start is logged once and not tried again.
    // TTF_WasInit covers a library already started elsewhere.
    static bool ok = []
    {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Font: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}
} // namespace

// One SDL_ttf font for every pixel size, set to the size asked for: each font opened keeps its own copies of
// the shaper's tables, about half a megabyte a size. Runs are measured and rasterised once and cached above.
struct Font::SdlState
{
    TTF_Font* font = nullptr;
    // The size now set on the handle, after clamping.
    int size = 0;
    // Set when opening fails, which is final; a failed size change does not set it.
    bool failed = false;
};

void Font::SdlStateDeleter::operator()(SdlState* state) const
{
    if (!state) return;
    // Once SDL_ttf has been shut down its fonts must not be closed any more, so then only our own
    // state is freed.
    if (TTF_WasInit() && state->font) TTF_CloseFont(state->font);
    delete state;
}

namespace
{
TTF_Font* Handle(Font::SdlState& state, const Font& owner, int pixelSize)
{
    if (state.failed || !EnsureTtf()) return nullptr;
    // Clamped before it is compared with state.size, so requests for 2048 and 3000 share one
    // setting and cause no resize between them.
    pixelSize = std::clamp(pixelSize, 1, 2048);
    if (state.font)
    {
        if (state.size != pixelSize)
        {
            if (TTF_SetFontSize(state.font, pixelSize) != 0)
            {
                Log::Error("Font: cannot size " + owner.path() + " at " + std::to_string(pixelSize) + ": " +
                           TTF_GetError());
                // The font stays open at its old size, and the next call tries again.
                return nullptr;
            }
            state.size = pixelSize;
        }
        return state.font;
    }
    // The one copy of the file in memory.
    const std::span<const unsigned char> bytes = owner.Bytes();
    // SDL reads this memory in place without copying it, so the owner's bytes must outlive the
    // opened font.
    SDL_RWops* rw =
        bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to SDL_ttf, which closes it even when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font)
    {
        Log::Error("Font: cannot open " + owner.path() + ": " +
                   (rw ? TTF_GetError() : "cannot read the file"));
        state.failed = true;
        return nullptr;
    }
    state.font = font;
    state.size = pixelSize;
    return font;
}

void Prepare(TTF_Font* font, RunShape shape)
{
    // Direction and script stick to the shared handle, so they are set before each measure or
    // draw; otherwise a run would be laid out with the settings of the one before it.
    TTF_SetFontDirection(font, shape.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, shape.arabicScript ? "Arab" : "Latn");
}
} // namespace

bool Font::IsValid()
{
    if (!_sdl) _sdl.reset(new SdlState);
    // Opens the font if needed and leaves it at this size, which does no harm because each use
    // sets its own size.
    return Handle(*_sdl, *this, 16) != nullptr;
}

FontMetrics Font::Metrics(int pixelSize)
{
    if (!_sdl) _sdl.reset(new SdlState);
    TTF_Font* font = Handle(*_sdl, *this, pixelSize);
    // Without a font, lines still get a height of one pixel size, so layout does not collapse to
    // zero.
    if (!font) return {pixelSize, 0, pixelSize, pixelSize};
    const int ascent = TTF_FontAscent(font);
    // SDL_ttf reports the descent as negative below the baseline: -5 becomes 5.
    const int descent = -TTF_FontDescent(font);
    return {ascent, descent, TTF_FontHeight(font), TTF_FontLineSkip(font)};
}

int Font::Measure(std::string_view utf8, int pixelSize, RunShape shape)
{
    if (utf8.empty()) return 0;
    // The direction is packed into the lowest bit: 16 left to right is 32, 16 right to left is 33,
    // 17 left to right is 34.
    auto key =
        std::make_tuple(pixelSize * 2 + (shape.rightToLeft ? 1 : 0), shape.arabicScript, std::string(utf8));
    if (auto it = _measureCache.find(key); it != _measureCache.end()) return it->second;
    if (!_sdl) _sdl.reset(new SdlState);
    TTF_Font* font = Handle(*_sdl, *this, pixelSize);
    int w = 0, h = 0;
    if (font)
    {
        ++g_measureCount;
        Prepare(font, shape);
        // The view need not end in a null character, so a string copy is passed.
        if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) w = 0;
    }
    // At the limit the whole cache is dropped, with no tracking of recent use. A width of 0 from a
    // failure is cached like any other.
    if (_measureCache.size() >= kMeasureCacheLimit) _measureCache.clear();
    _measureCache.emplace(std::move(key), w);
    return w;
}

bool Font::Render(std::string_view utf8, int pixelSize, RunShape shape, RasterRun& out)
{
    out = {};
    if (utf8.empty()) return false;
    if (!_sdl) _sdl.reset(new SdlState);
    TTF_Font* font = Handle(*_sdl, *this, pixelSize);
    if (!font) return false;
    ++g_renderCount;
    Prepare(font, shape);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false; // zero width (only spaces, or nothing drawable)
    SDL_Surface* surface = rendered;
    // In ARGB8888 the alpha is the top byte of each 32-bit pixel, which the loop below relies on:
    // 0x80FFFFFF >> 24 gives 128.
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    SDL_LockSurface(surface);
    for (int y = 0; y < out.height; ++y)
    {
        // Rows are found by pitch, in bytes, since a row may be padded beyond width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

uint64_t Font::MeasureCount()
{
    return g_measureCount;
}
uint64_t Font::RenderCount()
{
    return g_renderCount;
}
} // namespace engine
