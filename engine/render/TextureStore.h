#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
using TextureId = uint32_t; // 0 means none: draw plain white

// Pixels in memory (RGBA8, row 0 at the top), shared by everything that makes images:
// image files, procedural sprites, rasterised text. Backends upload what they draw and re-upload on a new
// version.
struct TextureData
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAABBGGRR little-endian bytes R, G, B, A
    uint32_t version = 0;
    std::string name; // for logs and dumps
};

class TextureStore
{
public:
    static TextureId Create(int width, int height, std::vector<uint32_t> pixels, std::string name = {});
    // A texture whose pixels `paint` makes on the first Get: images built at start but never shown cost
    // neither the time to paint them nor their memory.
    static TextureId CreatePainted(int width, int height, std::function<std::vector<uint32_t>()> paint,
                                   std::string name = {});
    static void Update(TextureId id, int width, int height, std::vector<uint32_t> pixels);
    static void Release(TextureId id);
    // None when the id is unknown or released. Paints a texture made by CreatePainted (or whose pixels were
    // dropped) first.
    static const TextureData* Get(TextureId id);
    // As Get but never paints: the size, version and name are there, the pixels may not be.
    static const TextureData* Peek(TextureId id);
    // Frees the pixels of a texture that can make them again (painted, or read from a file, and not updated
    // since); the next Get makes them again, at the same version. A backend that keeps its own copy calls it
    // once uploaded. False when the pixels stay.
    static bool DropPixels(TextureId id);
    // Whether the id names a live texture, without painting it.
    static bool Has(TextureId id);
    // A PNG file by filesystem path; cached per path. 0 and a log line when it cannot be read. Only its
    // header is read here: the pixels are decoded on the first Get.
    static TextureId LoadFile(std::string_view path);
    static int Count();
    static void Clear();
};
} // namespace engine
