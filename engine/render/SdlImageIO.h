#pragma once
#include "engine/render/TextureStore.h"
#include <string>
#include <string_view>

namespace engine
{
// PNG files, kept out of the headers that the game includes.
class SdlImageIO
{
public:
    // A PNG of any colour type and depth, converted to RGBA8 (row 0 at the top). False and `error` set on
    // failure.
    static bool Load(std::string_view path, TextureData& out, std::string& error);
    // Only the size a PNG's header gives, without decoding its pixels.
    static bool ReadSize(std::string_view path, int& width, int& height, std::string& error);
    // A PNG of RGBA8 pixels; the folder is created when missing.
    static bool SavePng(const TextureData& image, const std::string& path, std::string& error);
};
} // namespace engine
