/*
 * Checks SdlImageIO against real files in a temporary folder: what it saves must load back
 * unchanged, PNGs of other formats must load as RGBA, and damaged ones must fail with a message.
 * WritePng uses libpng directly, so the formats under test don't depend on SavePng. Pixels are
 * 32-bit values with red in the lowest byte and alpha in the highest, so expected values read as
 * alpha, blue, green, red.
 */
#include "engine/render/SdlImageIO.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <png.h>
#include <unistd.h>

using namespace engine;

namespace
{
class SdlImageIOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalState::ResetAll();
        // The process id keeps test processes that run at the same time from sharing a folder and
        // deleting each other's files.
        _dir = std::filesystem::temp_directory_path() / ("tessel_png_" + std::to_string(getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(_dir);
        GlobalState::ResetAll();
    }
    std::string Path(const std::string& name) const { return (_dir / name).string(); }

    std::filesystem::path _dir;
};

// Describes a PNG to write and the pixels it must load as. rows holds packed bytes in the file's
// own format: two 4-bit greys share one byte, while two 16-bit RGBA pixels take 16.
struct Fixture
{
    const char* what;
    int colorType;
    int bitDepth;
    bool interlaced;
    std::vector<uint8_t> rows; // two pixels wide, one high
    std::vector<png_color> palette;
    // Entry i is the alpha of palette colour i.
    std::vector<uint8_t> paletteAlpha;
    // The one grey or RGB value that the file declares fully transparent; pixels that match it
    // keep their colour and get alpha 0.
    std::optional<png_color_16> transparent;
    std::vector<uint32_t> expected;
};

// Writes a PNG the way other tools may: any colour type, depth, palette and transparency.
void WritePng(const std::string& path, const Fixture& f)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports a failure by jumping back to this point, so it
    // must be set before the calls below.
    if (setjmp(png_jmpbuf(png))) FAIL() << "libpng could not write " << f.what;
    png_init_io(png, file);
    png_set_IHDR(png, info, 2, 1, f.bitDepth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be in info before png_write_info, which writes the chunks
    // that come ahead of the pixels.
    if (!f.palette.empty()) png_set_PLTE(png, info, f.palette.data(), int(f.palette.size()));
    if (!f.paletteAlpha.empty())
        png_set_tRNS(png, info, f.paletteAlpha.data(), int(f.paletteAlpha.size()), nullptr);
    if (f.transparent) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(&*f.transparent));
    png_write_info(png, info);
    std::vector<uint8_t> row = f.rows;
    // A plain image takes 1 pass and an Adam7 one takes 7. The full row is handed over each time,
    // and libpng picks the pixels that belong to the pass.
    for (int pass = png_set_interlace_handling(png); pass > 0; --pass)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller loads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

png_color_16 Grey(uint16_t v)
{
    // Zeroed first, so the fields this colour type doesn't use have a defined value.
    png_color_16 c{};
    c.gray = v;
    return c;
}

png_color_16 Rgb(uint16_t r, uint16_t g, uint16_t b)
{
    png_color_16 c{};
    c.red = r;
    c.green = g;
    c.blue = b;
    return c;
}
} // namespace

TEST_F(SdlImageIOTest, SavedPixelsReadBackExactlyIntoANewFolder)
{
    TextureData image;
    image.width = 3;
    image.height = 2;
    // The partly transparent pixels would expose premultiplying: 0x80FFFFFF would come back as
    // 0x80808080.
    image.pixels = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu, 0x00000000u, 0x7F102030u};
    const std::string path = Path("made/on/save/image.png");
    std::string error;
    ASSERT_TRUE(SdlImageIO::SavePng(image, path, error)) << error;

    int width = 0;
    int height = 0;
    ASSERT_TRUE(SdlImageIO::ReadSize(path, width, height, error)) << error;
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    TextureData back;
    ASSERT_TRUE(SdlImageIO::Load(path, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels); // row 0 at the top, bytes R, G, B, A, alpha not premultiplied
}

// Files from other tools come in every colour type; each reads as the RGBA pixels it shows.
TEST_F(SdlImageIOTest, EveryColourTypeReadsAsRgba)
{
    // Some conversions worked out: 4-bit greys 0 and 15 spread to 0 and 255. The 2-bit palette
    // byte 0x40 starts with the bits 01 00, so it picks entry 1, then entry 0; entry 1 is 200,
    // 100, 50 with alpha 0x80, which makes 0x803264C8. Of 16-bit channels the high byte stays, so
    // 0x1234 becomes 0x12.
    const Fixture fixtures[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, {0x00, 0xC0}, {}, {}, {}, {0xFF000000u, 0xFFC0C0C0u}},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4, false, {0x0F}, {}, {}, {}, {0xFF000000u, 0xFFFFFFFFu}},
        {"grey with a transparent value",
         PNG_COLOR_TYPE_GRAY,
         8,
         false,
         {0x10, 0x20},
         {},
         {},
         Grey(0x10),
         {0x00101010u, 0xFF202020u}},
        {"grey and alpha",
         PNG_COLOR_TYPE_GRAY_ALPHA,
         8,
         false,
         {0x40, 0x80, 0xFF, 0x00},
         {},
         {},
         {},
         {0x80404040u, 0x00FFFFFFu}},
        {"palette",
         PNG_COLOR_TYPE_PALETTE,
         8,
         false,
         {1, 0},
         {{10, 20, 30}, {200, 100, 50}},
         {},
         {},
         {0xFF3264C8u, 0xFF1E140Au}},
        {"palette with alpha, 2 bits",
         PNG_COLOR_TYPE_PALETTE,
         2,
         false,
         {0x40},
         {{10, 20, 30}, {200, 100, 50}},
         {0x00, 0x80},
         {},
         {0x803264C8u, 0x001E140Au}},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}, {}, {}, {}, {0xFF030201u, 0xFF060504u}},
        {"rgb with a transparent colour",
         PNG_COLOR_TYPE_RGB,
         8,
         false,
         {1, 2, 3, 4, 5, 6},
         {},
         {},
         Rgb(4, 5, 6),
         {0xFF030201u, 0x00060504u}},
        {"rgba, 16 bits",
         PNG_COLOR_TYPE_RGB_ALPHA,
         16,
         false,
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x80, 0x01},
         {},
         {},
         {},
         {0xFF9A5612u, 0x80000000u}},
        {"rgba, interlaced",
         PNG_COLOR_TYPE_RGB_ALPHA,
         8,
         true,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {},
         {},
         {},
         {0x04030201u, 0x08070605u}},
    };
    for (const Fixture& f : fixtures)
    {
        const std::string path = Path("fixture.png");
        WritePng(path, f);
        TextureData image;
        std::string error;
        ASSERT_TRUE(SdlImageIO::Load(path, image, error)) << f.what << ": " << error;
        EXPECT_EQ(image.width, 2) << f.what;
        EXPECT_EQ(image.height, 1) << f.what;
        EXPECT_EQ(image.pixels, f.expected) << f.what;
    }
}

// A damaged or foreign file is an error with a reason, never a crash or a half-read image; the size a
// damaged body hides behind a good header is still read.
TEST_F(SdlImageIOTest, DamagedFilesFailWithAReason)
{
    TextureData image;
    image.width = 64;
    image.height = 64;
    // The odd multiplier, wrapping at 32 bits, gives each of the 4096 pixels a different value, so
    // the file has a body long enough for the cut at half its size to leave the header whole.
    for (uint32_t i = 0; i < 64 * 64; ++i)
        image.pixels.push_back(i * 2654435761u);
    std::string error;
    ASSERT_TRUE(SdlImageIO::SavePng(image, Path("good.png"), error)) << error;
    const std::string good = ReadBytes(Path("good.png"));
    std::string badCrc = good;
    // Eight signature bytes, then the chunk's length and type, put the width at bytes 16 to 19 and
    // the height at 20 to 23. Flipping a bit of the height makes the stored checksum disagree.
    badCrc[20] ^= 0x01; // inside the header chunk

    const struct
    {
        const char* what;
        std::string bytes;
        // Whether ReadSize succeeds, which takes an intact header but no pixels.
        bool sizeReads;
        // A fragment that the message must contain, not its full text.
        const char* reason;
    } cases[] = {
        {"empty", "", false, "not a PNG file"},
        {"text", "just some words, not an image at all", false, "not a PNG file"},
        {"only the signature", good.substr(0, 8), false, "ends early"},
        {"a broken header", badCrc, false, "CRC"},
        {"cut in its pixels", good.substr(0, good.size() / 2), true, "ends early"},
    };
    for (const auto& c : cases)
    {
        const std::string path = Path("bad.png");
        WriteBytes(path, c.bytes);
        TextureData out;
        error.clear();
        EXPECT_FALSE(SdlImageIO::Load(path, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(out.pixels.empty()) << c.what;
        int width = 0;
        int height = 0;
        // Emptied so that a message left by Load isn't shown as coming from ReadSize.
        error.clear();
        EXPECT_EQ(SdlImageIO::ReadSize(path, width, height, error), c.sizeReads) << c.what << ": " << error;
        if (c.sizeReads)
        {
            EXPECT_EQ(width, 64) << c.what;
        }
    }
    TextureData out;
    error.clear();
    EXPECT_FALSE(SdlImageIO::Load(Path("missing.png"), out, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(SdlImageIOTest, SaveRefusesEmptyImagesAndUnwritablePaths)
{
    std::string error;
    EXPECT_FALSE(SdlImageIO::SavePng(TextureData{}, Path("empty.png"), error));
    EXPECT_EQ(error, "empty image");
    // The refusal must come before the file is created.
    EXPECT_FALSE(std::filesystem::exists(Path("empty.png")));

    TextureData image;
    image.width = 1;
    image.height = 1;
    image.pixels = {0xFFFFFFFFu};
    // A plain file in place of a folder stops any user, whereas a read-only folder wouldn't stop
    // root.
    WriteBytes(Path("file"), "x");
    error.clear();
    EXPECT_FALSE(SdlImageIO::SavePng(image, Path("file/under/a/file.png"), error)); // its folder is a file
    EXPECT_FALSE(error.empty());
}
