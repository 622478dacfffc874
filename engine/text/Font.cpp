/*
 * Reads a font file through HarfBuzz to answer which characters it covers and how a run is shaped.
 * Bytes maps the file on first use, HarfBuzzFont builds one font object on that blob, and HasGlyph
 * and Shape both go through it. Each of the two steps is tried once and its outcome kept, so a bad
 * file is neither read nor logged again.
 */
#include "engine/text/Font.h"
#include "engine/core/Log.h"
#include <filesystem>
#include <hb.h>

namespace engine
{
Font::Font(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}

Font::~Font()
{
    if (_hbFont) hb_font_destroy(static_cast<hb_font_t*>(_hbFont));
}

void Font::BlobDeleter::operator()(void* blob) const
{
    hb_blob_destroy(static_cast<hb_blob_t*>(blob));
}

std::span<const unsigned char> Font::Bytes() const
{
    if (!_read)
    {
        // Set before the attempt, so a failed read is remembered too.
        _read = true;
        std::error_code ec;
        if (std::filesystem::is_regular_file(_path, ec))
            _blob.reset(hb_blob_create_from_file_or_fail(_path.c_str())); // mapped where it can be
    }
    if (!_blob) return {};
    unsigned length = 0;
    const char* data = hb_blob_get_data(static_cast<hb_blob_t*>(_blob.get()), &length);
    return {reinterpret_cast<const unsigned char*>(data), length};
}

void* Font::HarfBuzzFont() const
{
    if (_hbTried) return _hbFont;
    _hbTried = true;
    // This call is also what fills _blob, which the face is built on below.
    if (Bytes().empty())
    {
        Log::Error("Font: cannot read " + _path);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(static_cast<hb_blob_t*>(_blob.get()), 0);
    // HarfBuzz returns an empty face rather than null for data it cannot use, so the glyph count
    // is the test.
    if (hb_face_get_glyph_count(face) == 0)
    {
        Log::Error("Font: no glyphs in " + _path);
        hb_face_destroy(face);
        return nullptr;
    }
    hb_font_t* font = hb_font_create(face);
    // The font holds its own reference to the face; this drops only ours.
    hb_face_destroy(face);
    _hbFont = font;
    return _hbFont;
}

bool Font::HasGlyph(char32_t cp) const
{
    auto* font = static_cast<hb_font_t*>(HarfBuzzFont());
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's "missing character" shape, so it does not count as coverage.
    return font && hb_font_get_nominal_glyph(font, cp, &glyph) && glyph != 0;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text, float pixelSize, RunShape shape) const
{
    std::vector<ShapedGlyph> out;
    auto* font = static_cast<hb_font_t*>(HarfBuzzFont());
    if (!font || text.empty()) return out;
    // 26.6 fixed point, as FreeType sizes are.
    const int scale = static_cast<int>(pixelSize * 64.0f);
    // The font object is shared by calls at every size, so the scale is set each time. At 16
    // pixels it is 1024, and an advance of 576 comes back as 9 pixels.
    hb_font_set_scale(font, scale, scale);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer, shape.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, shape.arabicScript ? HB_SCRIPT_ARABIC : HB_SCRIPT_LATIN);
    hb_buffer_set_language(buffer, hb_language_from_string(shape.arabicScript ? "fa" : "en", -1));
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance / 64.0f, pos[i].x_offset / 64.0f,
                       pos[i].y_offset / 64.0f});
    // info and pos point into the buffer, so it is released only after they are copied out.
    hb_buffer_destroy(buffer);
    return out;
}
} // namespace engine
