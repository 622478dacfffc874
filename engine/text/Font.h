#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine
{
// Vertical metrics at one pixel size. descent is positive (below the baseline).
struct FontMetrics
{
    int ascent = 0;
    int descent = 0;
    int height = 0;   // ascent + descent: the height of a rasterised run
    int lineSkip = 0; // baseline to baseline
};

// One glyph out of the shaper: the font's glyph index, the character it came from, and where it goes
// (pixels).
struct ShapedGlyph
{
    uint32_t glyph = 0;
    uint32_t cluster = 0; // index of the first code point of the text that produced it
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

// A run rasterised as coverage (0..255), row 0 at the top; the baseline is `ascent` rows down.
struct RasterRun
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

// What a run of text needs from the shaper: its direction and whether it is written in the Arabic script.
struct RunShape
{
    bool rightToLeft = false;
    bool arabicScript = false;
};

// A font file: opened once on SDL_ttf (which shapes with HarfBuzz) and set to each pixel size asked for, for
// measuring and rasterising, and read by HarfBuzz directly for glyph coverage and the glyph-level shaping
// that tests and tools look at. The file is mapped once; SDL_ttf and the shaper read that one copy.
class Font
{
public:
    Font(std::string name, std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    // False when the file could not be opened; such a font measures and draws nothing.
    bool IsValid();

    bool HasGlyph(char32_t cp) const;
    FontMetrics Metrics(int pixelSize);
    // Width in pixels of a run as SDL_ttf lays it out (shaped, kerned). Cached per size and direction.
    int Measure(std::string_view utf8, int pixelSize, RunShape shape);
    // The run's coverage; false (and an empty run) when there is nothing to draw.
    bool Render(std::string_view utf8, int pixelSize, RunShape shape, RasterRun& out);
    // The run shaped by HarfBuzz: glyphs in display order (left to right) with advances in pixels.
    // Arabic-script runs are shaped as Persian.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, float pixelSize, RunShape shape) const;

    // Calls that reached SDL_ttf, for tests and benchmarks of the caches above them.
    static uint64_t MeasureCount();
    static uint64_t RenderCount();

    struct SdlState;
    struct SdlStateDeleter
    {
        void operator()(SdlState* state) const;
    };

    // The file's bytes, mapped once on first use and shared by every size and by the shaper; empty when the
    // file cannot be read.
    std::span<const unsigned char> Bytes() const;

    struct BlobDeleter
    {
        void operator()(void* blob) const;
    };

private:
    std::string _name;
    std::string _path;
    mutable std::unique_ptr<void, BlobDeleter> _blob; // hb_blob_t over the file
    mutable bool _read = false;
    // Declared after the bytes: the per-size handles read from them until they close.
    std::unique_ptr<SdlState, SdlStateDeleter> _sdl;
    mutable void* _hbFont = nullptr; // hb_font_t, read lazily
    mutable bool _hbTried = false;
    void* HarfBuzzFont() const;
    std::map<std::tuple<int, bool, std::string>, int> _measureCache;
};
} // namespace engine
