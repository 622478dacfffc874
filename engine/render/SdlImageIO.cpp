/*
 * Reads and writes PNG files as 32-bit RGBA pixels, with SDL_image in the browser build and libpng
 * elsewhere. In the libpng build, Load and ReadSize share Begin, which stops after the header, and
 * End, which frees whatever was opened; Load runs Decode between them. SavePng checks the image
 * and makes the folder first, then writes through Encode. Failures come back as false with a text
 * in `error`.
 */
#include "engine/render/SdlImageIO.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>
#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#else
#include <cerrno>
#include <csetjmp>
#include <png.h>
#endif

namespace engine
{
namespace
{
// A bare file name has an empty parent and needs no folder; "shots/a.png" creates "shots" when it
// is not there yet. A failed is_directory check falls through to create_directories, which sets
// `ec` anew.
bool MakeParent(const std::string& path, std::string& error)
{
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (parent.empty() || std::filesystem::is_directory(parent, ec)) return true;
    std::filesystem::create_directories(parent, ec);
    if (!ec) return true;
    error = "cannot create " + parent.string() + ": " + ec.message();
    return false;
}

bool ValidImage(const TextureData& image, std::string& error)
{
    // A 4 x 3 image needs at least 12 entries, one per pixel; extra ones are allowed. The cast
    // comes before the multiplication, so the product is not computed in int.
    if (image.width > 0 && image.height > 0 &&
        image.pixels.size() >= static_cast<size_t>(image.width) * image.height)
        return true;
    error = "empty image";
    return false;
}

// Larger than any image the game draws; a corrupt header cannot make us reserve gigabytes.
constexpr uint32_t kMaxSide = 16384;

#if !defined(__EMSCRIPTEN__)
// libpng reports errors by longjmp: every C++ object these functions touch lives in the caller's frame, so
// the jump skips no destructor.
// One file being read or written.
struct PngFile
{
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = {};
};

void OnError(png_structp png, png_const_charp message)
{
    // The pointer given when the png struct was created, so the text lands in the caller's
    // PngFile. Encode uses this handler too, despite the name `read`.
    auto* read = static_cast<PngFile*>(png_get_error_ptr(png));
    // libpng's words for a file that ends before its image does.
    if (std::strcmp(message, "Read Error") == 0) message = "the file ends early";
    std::snprintf(read->message, sizeof read->message, "%s", message);
    // libpng does not allow an error handler to return, so this jumps to the setjmp armed last.
    png_longjmp(png, 1);
}

// Warnings are dropped; without a handler libpng would print them to stderr.
void OnWarning(png_structp, png_const_charp) {}

// Opens the file and reads its header up to the pixels. False with `read.message` set on failure.
bool Begin(PngFile& read, const char* path)
{
    read.file = std::fopen(path, "rb");
    if (!read.file)
    {
        std::snprintf(read.message, sizeof read.message, "cannot open: %s", std::strerror(errno));
        return false;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, read.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
    {
        std::snprintf(read.message, sizeof read.message, "not a PNG file");
        return false;
    }
    // libpng keeps the address of `read` for OnError, so the PngFile must stay in place until End.
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
    read.info = read.png ? png_create_info_struct(read.png) : nullptr;
    if (!read.info)
    {
        std::snprintf(read.message, sizeof read.message, "out of memory");
        return false;
    }
    // An error in the libpng calls below comes back here, with the message already filled in by
    // OnError.
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_init_io(read.png, read.file);
    // The signature check above has consumed these 8 bytes, so libpng must not look for them
    // again.
    png_set_sig_bytes(read.png, sizeof signature);
    png_read_info(read.png, read.info);
    const png_uint_32 w = png_get_image_width(read.png, read.info);
    const png_uint_32 h = png_get_image_height(read.png, read.info);
    // Checked here because Load sizes its pixel buffer from these numbers.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
    {
        std::snprintf(read.message, sizeof read.message, "unsupported size %ux%u", unsigned(w), unsigned(h));
        return false;
    }
    return true;
}

void End(PngFile& read)
{
    // Begin can fail at any stage, so each part is freed only if it was made. Callers run this
    // after a failure too.
    if (read.png) png_destroy_read_struct(&read.png, read.info ? &read.info : nullptr, nullptr);
    if (read.file) std::fclose(read.file);
}

// Every colour type to 8-bit RGBA, as the pixels are kept: palettes and transparency expanded, grey to RGB,
// 16 bits cut to 8, opaque images given an alpha of 255.
bool Decode(PngFile& read, png_bytep pixels, png_bytepp rows)
{
    // Armed again because Begin has returned, and jumping into a finished function is undefined.
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_set_expand(read.png);
    png_set_strip_16(read.png);
    png_set_gray_to_rgb(read.png);
    png_set_filler(read.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(read.png);
    // Applies the conversions requested above to `info`; the row size below is right only after
    // this call.
    png_read_update_info(read.png, read.info);
    const png_uint_32 w = png_get_image_width(read.png, read.info);
    const png_uint_32 h = png_get_image_height(read.png, read.info);
    // The rows are laid out w * 4 bytes apart, 400 for a width of 100. A longer row would run past
    // its place, so any other size is refused.
    if (png_get_rowbytes(read.png, read.info) != size_t(w) * 4)
    {
        std::snprintf(read.message, sizeof read.message, "unexpected row layout");
        return false;
    }
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = pixels + size_t(y) * w * 4;
    png_read_image(read.png, rows);
    png_read_end(read.png, nullptr);
    return true;
}

// Expects write.file to be open already. It leaves the file and the png structs to SavePng on
// success and failure alike.
bool Encode(PngFile& write, int width, int height, png_bytepp rows)
{
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &write, OnError, OnWarning);
    write.info = write.png ? png_create_info_struct(write.png) : nullptr;
    if (!write.info)
    {
        std::snprintf(write.message, sizeof write.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(write.png))) return false;
    png_init_io(write.png, write.file);
    png_set_IHDR(write.png, write.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(write.png, write.info);
    png_write_image(write.png, rows);
    png_write_end(write.png, nullptr);
    return true;
}
#endif
} // namespace

#if defined(__EMSCRIPTEN__)
// The browser build has SDL_image (its own PNG reader) and no libpng.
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
    // Freed before the check, so the original is released whether or not the conversion worked.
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
    // Copied row by row because a surface's pitch may be larger than width * 4, while our rows are
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * rgba->w,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool SdlImageIO::ReadSize(std::string_view path, int& width, int& height, std::string& error)
{
    // The size is in the header chunk that opens every PNG; the pixels wait for the first draw.
    const std::string p(path);
    std::FILE* file = std::fopen(p.c_str(), "rb");
    if (!file)
    {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk name, then
    // width and height with 4 each.
    unsigned char head[24] = {};
    const bool whole = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!whole || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    {
        error = "not a PNG file";
        return false;
    }
    // PNG stores numbers with the highest byte first: 00 00 01 00 reads as 256. Shifting bytes
    // gives the same result on any processor.
    const auto word = [&](int at)
    {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    const uint32_t w = word(16);
    const uint32_t h = word(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
    {
        error = "unsupported size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

bool SdlImageIO::SavePng(const TextureData& image, const std::string& path, std::string& error)
{
    if (!ValidImage(image, error) || !MakeParent(path, error)) return false;
    // The surface borrows the image's pixels without copying, so `image` must outlive it; freeing
    // the surface leaves them alone.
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
#else
bool SdlImageIO::Load(std::string_view path, TextureData& out, std::string& error)
{
    const std::string p(path);
    // This and the two vectors live here, not in Decode, so that a jump out of libpng skips no
    // destructor.
    PngFile read;
    std::vector<uint32_t> pixels;
    std::vector<png_bytep> rows;
    bool ok = Begin(read, p.c_str());
    if (ok)
    {
        const png_uint_32 w = png_get_image_width(read.png, read.info);
        const png_uint_32 h = png_get_image_height(read.png, read.info);
        pixels.assign(size_t(w) * h, 0);
        rows.resize(h);
        ok = Decode(read, reinterpret_cast<png_bytep>(pixels.data()), rows.data());
        if (ok)
        {
            // `out` is written only after a full decode, so a failed load leaves the caller's data
            // as it was.
            out.width = int(w);
            out.height = int(h);
            out.pixels = std::move(pixels);
        }
    }
    // The message must be copied before `read` goes out of scope; End does not touch it.
    if (!ok) error = read.message;
    End(read);
    return ok;
}

bool SdlImageIO::ReadSize(std::string_view path, int& width, int& height, std::string& error)
{
    const std::string p(path);
    PngFile read;
    const bool ok = Begin(read, p.c_str());
    if (ok)
    {
        width = int(png_get_image_width(read.png, read.info));
        height = int(png_get_image_height(read.png, read.info));
    }
    else
        error = read.message;
    End(read);
    return ok;
}

bool SdlImageIO::SavePng(const TextureData& image, const std::string& path, std::string& error)
{
    if (!ValidImage(image, error) || !MakeParent(path, error)) return false;
    PngFile write;
    write.file = std::fopen(path.c_str(), "wb");
    if (!write.file)
    {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<png_bytep> rows(size_t(image.height));
    // Rows point into the image itself, so no pixels are copied; the const_cast only satisfies
    // libpng's signature.
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] =
            reinterpret_cast<png_bytep>(const_cast<uint32_t*>(image.pixels.data()) + size_t(y) * image.width);
    bool ok = Encode(write, image.width, image.height, rows.data());
    if (write.png) png_destroy_write_struct(&write.png, write.info ? &write.info : nullptr);
    // Closing flushes buffered bytes, so a full disk may show up only here. fclose stands first in
    // the condition so that it runs in every case, and `ok` keeps an earlier message from being
    // overwritten.
    if (std::fclose(write.file) != 0 && ok)
    {
        std::snprintf(write.message, sizeof write.message, "cannot write: %s", std::strerror(errno));
        ok = false;
    }
    if (!ok)
    {
        error = write.message;
        std::error_code ec;
        std::filesystem::remove(path, ec); // no half-written file left behind
    }
    return ok;
}
#endif
} // namespace engine
