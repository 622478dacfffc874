// tessel_icon OUT.png CONTENT_DIR: the application icon, drawn with the game's own block tiles: four bevelled
// blocks in the colours of four item kinds on a rounded tile of the board's background colour.
#include "engine/assets/JsonFields.h"
#include "engine/core/Color.h"
#include "engine/render/BevelColors.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SdlImageIO.h"
#include "engine/render/TextureStore.h"
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
// The layout is two blocks a side: (256 - 2 * 28 - 12) / 2 gives 94-pixel blocks, starting at 28
// and 134 and ending at 228, which leaves the same margin on both sides. An odd remainder would be
// truncated and make the far margin a pixel wider.
constexpr int kSize = 256;
constexpr int kMargin = 28;
constexpr int kGap = 12;
constexpr int kBlock = (kSize - 2 * kMargin - kGap) / 2;

// Red sits in the lowest byte and alpha in the highest; Pack must keep the same order.
engine::Color Unpack(uint32_t p)
{
    return engine::Color::FromRGBA32(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24);
}

uint32_t Pack(const engine::Color& c)
{
    // Clamping keeps a channel from spilling into its neighbour's byte, and adding 0.5 rounds to
    // nearest: 0.5 becomes 128.
    const auto byte = [](float v)
    { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Draws `sprite` (a whole texture) with its top-left corner at (x, y), over what is there.
void Over(engine::TextureData& canvas, const engine::Sprite& sprite, int x, int y)
{
    const engine::TextureData* image = engine::TextureStore::Get(sprite.texture);
    if (!image) return;
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
        {
            const int cx = x + column, cy = y + row;
            // Pixels that fall off the canvas are clipped, so x and y may be negative.
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
            const engine::Color src = Unpack(image->pixels[static_cast<size_t>(row * image->width + column)]);
            uint32_t& out = canvas.pixels[static_cast<size_t>(cy * canvas.width + cx)];
            const engine::Color dst = Unpack(out);
            // Source-over blending with colours not premultiplied by alpha: white at alpha 0.5
            // over opaque black gives a = 1 and channels of 0.5.
            const float a = src.a + dst.a * (1 - src.a);
            // Both pixels are fully transparent here; going on would divide by zero in mix.
            if (a <= 0) continue;
            const auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
            out = Pack({mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a});
        }
}

// The seven layer colours of an item kind, from its data asset.
bool KindColors(const std::filesystem::path& file, engine::BevelColors& out)
{
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file yields a discarded value, which the object
    // check below turns into false.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return false;
    using engine::JsonFields;
    // Reading stops at the first field that fails, so `out` may be partly filled when this returns
    // false.
    return JsonFields::Read(json, "backgroundColor", out.background) &&
           JsonFields::Read(json, "underlayColor", out.underlay) &&
           JsonFields::Read(json, "bottomColor", out.bottom) && JsonFields::Read(json, "topColor", out.top) &&
           JsonFields::Read(json, "leftColor", out.left) && JsonFields::Read(json, "rightColor", out.right) &&
           JsonFields::Read(json, "overlayColor", out.overlay);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " OUT.png CONTENT_DIR\n";
        return 2;
    }
    engine::TextureData canvas;
    canvas.width = kSize;
    canvas.height = kSize;
    // Starts fully transparent, so whatever the tile leaves uncovered stays transparent in the
    // icon.
    canvas.pixels.assign(static_cast<size_t>(kSize * kSize), 0);
    engine::Color board;
    engine::Color::TryParseHtml("#2A2466", board);
    Over(canvas, engine::ProceduralSprites::RoundedRect(kSize, kSize, 48, board), 0, 0);

    const int kinds[] = {1, 3, 5, 7};
    for (int i = 0; i < 4; ++i)
    {
        engine::BevelColors colors;
        const auto file =
            std::filesystem::path(argv[2]) / "Items" / ("ItemTemplate " + std::to_string(kinds[i]) + ".json");
        if (!KindColors(file, colors))
        {
            std::cerr << "cannot read the colours of " << file << "\n";
            return 1;
        }
        // i % 2 picks the column and i / 2 the row: i = 2 lands at (28, 134).
        Over(canvas, engine::ProceduralSprites::Bevel(colors, kBlock), kMargin + (i % 2) * (kBlock + kGap),
             kMargin + (i / 2) * (kBlock + kGap));
    }
    std::string error;
    if (!engine::SdlImageIO::SavePng(canvas, argv[1], error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}
