#include "engine/render/SdlImageIO.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <filesystem>

namespace engine
{
bool SdlImageIO::Load(std::string_view path, TextureData& out, std::string& error)
{
    const std::string p(path);
    SDL_Surface* loaded = IMG_Load(p.c_str());
    if (!loaded)
    {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
    {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.assign(static_cast<size_t>(rgba->w) * rgba->h, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * rgba->w,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool SdlImageIO::SavePng(const TextureData& image, const std::string& path, std::string& error)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height)
    {
        error = "empty image";
        return false;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
    {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}
} // namespace engine
