/*
 * Exercises the texture store from creation to release through its static calls, with textures
 * made from given pixels, from a painter function or from a PNG file. Painted and file textures
 * get their pixels only when Get reads them, while Peek, Has and Count look at an entry without
 * making any. The tests lean on that split: Peek shows whether pixels exist yet, and Get brings
 * them in. The store is shared by the whole process, so the fixture resets it around each test.
 * Versions are compared throughout because a renderer decides by them what to upload.
 */
#include "engine/render/TextureStore.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include "engine/render/SdlImageIO.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace
{
// The exact ids and counts expected below hold only in a store that starts empty, so the reset
// runs before each test as well as after it.
class TextureStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::GlobalState::ResetAll(); }
    void TearDown() override { engine::GlobalState::ResetAll(); }
};

// Only builds a name; nothing is created on disk. The process id keeps test processes running at
// the same time out of each other's files, but two tests in one process still need different
// names. Callers remove what they write.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("tessel_render_" + std::to_string(getpid()) + "_" + name))
        .string();
}
} // namespace

TEST_F(TextureStoreTest, CreateUpdateReleaseLifecycle)
{
    // Ids count up from 1, which leaves 0 free to mean "no texture".
    const TextureId a = TextureStore::Create(2, 1, {0xFF0000FFu, 0xFF00FF00u}, "a");
    const TextureId b = TextureStore::Create(1, 1, {0u});
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(TextureStore::Count(), 2);
    // Copied out as a number, because the entry itself changes in the update below.
    const uint32_t v0 = TextureStore::Get(a)->version;

    // 2x1 becomes 1x2: the pixel count is the same, so only width and height can show that the new
    // shape was taken. The name is not passed and has to survive.
    TextureStore::Update(a, 1, 2, {1u, 2u});
    const TextureData* d = TextureStore::Get(a);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 1);
    EXPECT_EQ(d->height, 2);
    EXPECT_NE(d->version, v0);
    EXPECT_EQ(d->name, "a");

    TextureStore::Release(a);
    EXPECT_EQ(TextureStore::Get(a), nullptr);
    EXPECT_EQ(TextureStore::Count(), 1);
    TextureStore::Release(a); // twice is harmless
    EXPECT_EQ(TextureStore::Count(), 1);
    EXPECT_NE(TextureStore::Create(1, 1, {0u}), a); // released ids are not reused while the store lives
    // The "no texture" id and an id never handed out both give null.
    EXPECT_EQ(TextureStore::Get(0), nullptr);
    EXPECT_EQ(TextureStore::Get(999), nullptr);
}

TEST_F(TextureStoreTest, MismatchedPixelsArePaddedAndUnknownUpdatesLogged)
{
    LogCapture log;
    // 2x2 needs four pixels and gets one, so the other three are filled with 0, which is
    // transparent.
    const TextureId id = TextureStore::Create(2, 2, {0xFFFFFFFFu});
    ASSERT_EQ(TextureStore::Get(id)->pixels.size(), 4u);
    EXPECT_EQ(TextureStore::Get(id)->pixels[3], 0u);
    TextureStore::Update(42, 1, 1, {0u});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TextureStore: update of unknown texture 42"));
}

TEST_F(TextureStoreTest, VersionsNeverRepeatAfterClear)
{
    // Backends cache on (id, version): an id reused after Clear must not look like the old image.
    const TextureId before = TextureStore::Create(1, 1, {1u});
    // Read before Clear, which takes the entry away.
    const uint32_t oldVersion = TextureStore::Get(before)->version;
    TextureStore::Clear();
    const TextureId after = TextureStore::Create(1, 1, {2u});
    // Clear starts the ids over, but the version numbering must carry on; otherwise both textures
    // would have the same (id, version) pair.
    EXPECT_EQ(after, before);
    EXPECT_NE(TextureStore::Get(after)->version, oldVersion);
}

TEST_F(TextureStoreTest, LoadFileReadsRgbaOncePerPath)
{
    TextureData img;
    img.width = 2;
    img.height = 2;
    // Red sits in the lowest byte and alpha in the highest: 0xFF0000FF is alpha FF, blue 00, green
    // 00, red FF.
    img.pixels = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu}; // red, green, blue, half white
    const std::string path = TempPath("load.png");
    std::string error;
    ASSERT_TRUE(SdlImageIO::SavePng(img, path, error)) << error;

    const TextureId id = TextureStore::LoadFile(path);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(TextureStore::LoadFile(path), id);
    const TextureData* d = TextureStore::Get(id);
    EXPECT_EQ(d->width, 2);
    EXPECT_EQ(d->pixels, img.pixels); // row 0 at the top, bytes R, G, B, A

    TextureStore::Release(id); // a released file loads afresh
    const TextureId again = TextureStore::LoadFile(path);
    EXPECT_NE(again, 0u);
    // Release has to forget the path too, or the second load would hand back the dead id.
    EXPECT_NE(again, id);
    std::filesystem::remove(path);
}

// Loading reads a file's header only: its size is known at once, its pixels are decoded when first read, and
// a file damaged past its header reads as transparent with a log line instead of failing the load.
TEST_F(TextureStoreTest, LoadFileDecodesOnTheFirstRead)
{
    TextureData img;
    img.width = 40;
    img.height = 30;
    // The factor is odd, so the product modulo 2^32 differs for each of the 1200 pixels, and a
    // swapped or shifted pixel cannot go unnoticed.
    for (uint32_t i = 0; i < 40 * 30; ++i)
        img.pixels.push_back(i * 2654435761u);
    const std::string path = TempPath("lazy.png");
    const std::string cut = TempPath("cut.png");
    std::string error;
    ASSERT_TRUE(SdlImageIO::SavePng(img, path, error)) << error;
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The temporary stream closes at the end of this statement, so the shortened file is fully
        // written before it is loaded.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }

    const TextureId id = TextureStore::LoadFile(path);
    ASSERT_NE(id, 0u);
    // The Peek checks must stay ahead of the first Get, which decodes the pixels.
    EXPECT_EQ(TextureStore::Peek(id)->width, 40);
    EXPECT_EQ(TextureStore::Peek(id)->height, 30);
    EXPECT_TRUE(TextureStore::Peek(id)->pixels.empty());
    EXPECT_EQ(TextureStore::Get(id)->pixels, img.pixels);

    LogCapture log;
    const TextureId damaged = TextureStore::LoadFile(cut);
    ASSERT_NE(damaged, 0u);
    // The damage lies past the header, so nothing is logged until Get asks for the pixels.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(TextureStore::Get(damaged)->pixels, std::vector<uint32_t>(40 * 30, 0u));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read image \"" + cut + "\": the file ends early"));
    // The failed read already supplies 1200 zero pixels, so the padding message must not follow
    // the real error.
    EXPECT_FALSE(log.Contains("too few pixels"));
    std::filesystem::remove(path);
    std::filesystem::remove(cut);
}

TEST_F(TextureStoreTest, MissingFileGivesNoneAndALogLine)
{
    LogCapture log;
    EXPECT_EQ(TextureStore::LoadFile("/nonexistent/nothing.png"), 0u);
    // Fatal on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
    EXPECT_NE(log.Lines().back().text.find("/nonexistent/nothing.png"), std::string::npos);
    EXPECT_EQ(TextureStore::Count(), 0);
}

TEST_F(TextureStoreTest, PaintedTexturePaintsOnceOnFirstReadAndNeverAfterRelease)
{
    int painted = 0;
    // Three textures share this painter, so the counter adds up the paints of them all.
    const auto paint = [&painted]
    {
        ++painted;
        return std::vector<uint32_t>{7u, 8u};
    };
    const TextureId id = TextureStore::CreatePainted(2, 1, paint, "painted");
    const TextureId gone = TextureStore::CreatePainted(2, 1, paint, "gone");
    const TextureId replaced = TextureStore::CreatePainted(2, 1, paint, "replaced");
    EXPECT_TRUE(TextureStore::Has(id));
    EXPECT_EQ(painted, 0); // existence and count never paint
    EXPECT_EQ(TextureStore::Count(), 3);

    const TextureData* d = TextureStore::Get(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pixels, (std::vector<uint32_t>{7u, 8u}));
    EXPECT_EQ(d->name, "painted");
    const uint32_t version = d->version;
    TextureStore::Get(id);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(TextureStore::Get(id)->version, version); // painting is not a change a renderer must upload

    // Released before it was ever read: its painter must go unused, which the count of 1 at the
    // end confirms.
    TextureStore::Release(gone);
    EXPECT_FALSE(TextureStore::Has(gone));
    EXPECT_EQ(TextureStore::Get(gone), nullptr);
    TextureStore::Update(replaced, 1, 1, {9u}); // new pixels win over the pending paint
    EXPECT_EQ(TextureStore::Get(replaced)->pixels, std::vector<uint32_t>{9u});
    EXPECT_EQ(painted, 1);

    // A painter that makes the wrong amount is padded like any other pixels.
    LogCapture log;
    const TextureId shortPaint = TextureStore::CreatePainted(2, 2, [] { return std::vector<uint32_t>{1u}; });
    EXPECT_EQ(TextureStore::Get(shortPaint)->pixels, (std::vector<uint32_t>{1u, 0u, 0u, 0u}));
    EXPECT_TRUE(log.Contains("too few pixels"));
}

// A backend that holds its own copy drops the store's: pixels that can be made again (painted, or read from a
// file) come back on the next read, the same and at the same version; pixels given once, or updated, stay.
TEST_F(TextureStoreTest, DroppedPixelsAreMadeAgainOnTheNextRead)
{
    // Counts only the first texture's painter; the one that is updated below has a painter of its
    // own.
    int painted = 0;
    const TextureId paintedId = TextureStore::CreatePainted(2, 1,
                                                            [&painted]
                                                            {
                                                                ++painted;
                                                                return std::vector<uint32_t>{7u, 8u};
                                                            });
    TextureData img;
    img.width = 1;
    img.height = 2;
    img.pixels = {0xFF0000FFu, 0x80FFFFFFu};
    const std::string path = TempPath("drop.png");
    std::string error;
    ASSERT_TRUE(SdlImageIO::SavePng(img, path, error)) << error;
    const TextureId fileId = TextureStore::LoadFile(path);
    ASSERT_NE(fileId, 0u);
    const TextureId givenId = TextureStore::Create(1, 1, {5u});
    const TextureId updatedId = TextureStore::CreatePainted(1, 1, [] { return std::vector<uint32_t>{1u}; });
    // The update replaces the painter as the source. Nothing could make the 6 again, so this
    // texture must refuse to drop it.
    TextureStore::Update(updatedId, 1, 1, {6u});

    const struct
    {
        const char* what;
        TextureId id;
        bool drops;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"painted", paintedId, true, {7u, 8u}},
        {"read from a file", fileId, true, img.pixels},
        {"given once", givenId, false, {5u}},
        {"updated", updatedId, false, {6u}},
    };
    for (const auto& c : cases)
    {
        // Get rather than Peek: the painted and the file texture have no pixels until this read,
        // and so nothing to drop.
        const uint32_t version = TextureStore::Get(c.id)->version;
        EXPECT_EQ(TextureStore::DropPixels(c.id), c.drops) << c.what;
        // Peek again, since Get would make the dropped pixels anew and hide the drop.
        EXPECT_EQ(TextureStore::Peek(c.id)->pixels.empty(), c.drops) << c.what;
        EXPECT_EQ(TextureStore::Peek(c.id)->width * TextureStore::Peek(c.id)->height,
                  static_cast<int>(c.pixels.size()))
            << c.what << ": the size stays";
        EXPECT_EQ(TextureStore::Get(c.id)->pixels, c.pixels) << c.what;
        EXPECT_EQ(TextureStore::Get(c.id)->version, version) << c.what << ": nothing to upload again";
    }
    // One paint for the first read and one after the drop; the reads in between and after reuse
    // what is there.
    EXPECT_EQ(painted, 2);
    EXPECT_FALSE(TextureStore::DropPixels(0));
    std::filesystem::remove(path);
}
