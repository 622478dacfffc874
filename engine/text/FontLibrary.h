#pragma once
#include "engine/text/TextSettings.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{
class Font;

// Every font of the run, found by name under the content directory ("Fonts/NotoSans-Regular", or just the
// file stem), opened once and kept. Also the choice every text falls back to: the global font, and the face
// that draws Arabic-script letters for a Latin font (and Latin letters and digits for an Arabic one).
class FontLibrary
{
public:
    static constexpr std::string_view kDefaultFont = "Fonts/NotoSans-Regular";
    static constexpr std::string_view kArabicFont = "Fonts/NotoSansArabic-Regular";

    // Where font names are looked up; empty (the default) means the asset database's content directory.
    static void SetContentRoot(std::string dir);
    static const std::string& ContentRoot();

    // The font of every text that names none; empty goes back to the default face.
    static void SetGlobalFont(std::string name);
    static const std::string& GlobalFont();
    // Bumped whenever the global font or the content root changes, so texts know to lay out again.
    static uint64_t Generation();

    // The font for a name (empty: the global font) and style: its bold file when there is one.
    // A name that cannot be found logs once and gives the default face; none only when no font file exists at
    // all.
    static Font* Get(std::string_view name, FontStyle style = FontStyle::Normal);
    // The face for characters the primary one does not cover: Arabic script goes to the Arabic face,
    // everything else to the Latin default. None when the primary covers it or nothing else does.
    static Font* FallbackFor(const Font* primary, char32_t cp, FontStyle style = FontStyle::Normal);

    // Forget every opened font (tests; textures made from them stay valid).
    static void Clear();
};
} // namespace engine
