/*
 * Calls the sprite generators, reads the painted texels back from TextureStore and compares them
 * with what each shape's geometry demands. At unpacks a single texel and RowBrightness averages
 * part of a row; the tests probe chosen points with them, or hash the whole image where nothing
 * may change. Sprites are cached between calls, so the fixture resets global state around each
 * test. Texel row 0 is the top of the image, while a border is stored as left, bottom, right, top
 * in x, y, z, w.
 */
#include "engine/render/ProceduralSprites.h"
#include "engine/core/GlobalState.h"
#include "engine/render/TextureStore.h"
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace
{
class ProceduralSpritesTest : public ::testing::Test
{
protected:
    // CachedPerKindAndParameters expects exact entry counts, so a test has to start with an empty
    // cache as well as leave one behind.
    void SetUp() override { engine::GlobalState::ResetAll(); }
    void TearDown() override { engine::GlobalState::ResetAll(); }
};

// Channels are held as int so that sums don't wrap as bytes would: a white texel has a Brightness
// of 765.
struct Rgba
{
    int r, g, b, a;
    int Brightness() const { return r + g + b; }
};

// Red sits in the lowest byte and alpha in the highest, so 0x80FF0000 reads as r 0, g 0, b 255, a
// 128. Nothing is checked here: the texture must still be in the store, and x and y must lie
// inside it.
Rgba At(const Sprite& s, int x, int y)
{
    const TextureData* d = TextureStore::Get(s.texture);
    const uint32_t p = d->pixels[static_cast<size_t>(y) * d->width + x];
    return {int(p & 0xFF), int(p >> 8 & 0xFF), int(p >> 16 & 0xFF), int(p >> 24)};
}

// Mean brightness of the opaque pixels of one row, over the middle half of the width.
double RowBrightness(const Sprite& s, int y)
{
    double sum = 0;
    int n = 0;
    // For a width of 128 this covers columns 32 to 95, which keeps the shades of the left and
    // right edges out of the mean.
    for (int x = s.size.x / 4; x < s.size.x * 3 / 4; ++x)
    {
        const Rgba p = At(s, x, y);
        if (p.a > 200)
        {
            sum += p.Brightness();
            ++n;
        }
    }
    // A real mean is 0 or more, so -1 marks a row with no opaque texel in the span.
    return n ? sum / n : -1;
}
} // namespace

TEST_F(ProceduralSpritesTest, EveryShapeHasItsSizeAndATexture)
{
    const BevelColors bevel = BevelColors::FromBase(Color::FromRGBA32(220, 60, 60));
    struct Case
    {
        const char* name;
        Sprite sprite;
        Vector2Int size;
        // Expected result of hasBorder(). Circle, ring, star and gradient are meant to have no
        // border.
        bool nineSliced;
    };
    const Case cases[] = {
        {"roundrect", ProceduralSprites::RoundedRect(200, 100, 20), {200, 100}, true},
        {"bevel", ProceduralSprites::Bevel(bevel, 96), {96, 96}, true},
        {"bevellayer", ProceduralSprites::BevelLayer(BevelPart::Top, 64), {64, 64}, true},
        {"gradient", ProceduralSprites::Gradient(Color::Black(), Color::White()), {4, 256}, false},
        {"circle", ProceduralSprites::Circle(50), {50, 50}, false},
        {"ring", ProceduralSprites::Ring(64, 6), {64, 64}, false},
        {"star", ProceduralSprites::Star(5, 80), {80, 80}, false},
        {"shadow", ProceduralSprites::SoftShadow(128, 16, 24), {128, 128}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The asserts end the test at the first bad sprite, because the checks after them
        // dereference the texture data.
        ASSERT_TRUE(c.sprite.valid());
        const TextureData* d = TextureStore::Get(c.sprite.texture);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Vector2Int(d->width, d->height), c.size);
        EXPECT_EQ(c.sprite.size, c.size);
        EXPECT_EQ(c.sprite.pixelsPerUnit, 100.0f);
        EXPECT_EQ(c.sprite.hasBorder(), c.nineSliced);
        // A nine-slice border never takes more than half of a side.
        EXPECT_LE(c.sprite.border.x + c.sprite.border.z, static_cast<float>(c.size.x));
        // Opposite sides are summed: if they came to more than the image, the corner slices would
        // overlap.
        EXPECT_LE(c.sprite.border.y + c.sprite.border.w, static_cast<float>(c.size.y));
    }
}

TEST_F(ProceduralSpritesTest, RoundedRectHasClearCornersAndASoftEdge)
{
    // With a radius of 32 the first corner's arc is centred on (32, 32). The middle of texel (4,
    // 4) is about 38.9 away from that, so it lies outside the shape and must be clear, like the
    // four extreme corners.
    const Sprite s = ProceduralSprites::RoundedRect(128, 128, 32);
    EXPECT_EQ(s.border, Vector4(32, 32, 32, 32));
    for (const auto& [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {4, 4}})
        EXPECT_EQ(At(s, x, y).a, 0) << x << "," << y;
    EXPECT_EQ(At(s, 64, 64).a, 255);
    EXPECT_EQ(At(s, 64, 0).a, 255); // straight edges run to the border
    const Rgba corner = At(s, 0, 0);
    EXPECT_EQ(corner.Brightness(), 3 * 255); // transparent pixels keep the white, no dark fringe

    // Somewhere on the arc the coverage is partial: the edge is anti-aliased.
    bool partial = false;
    // The diagonal crosses the arc about 32 - 32 / sqrt(2) = 9.4 texels in, well within these 32
    // steps.
    for (int i = 0; i < 32 && !partial; ++i)
    {
        const int a = At(s, i, i).a;
        partial = a > 0 && a < 255;
    }
    EXPECT_TRUE(partial);
}

TEST_F(ProceduralSpritesTest, RoundedRectOutlineLeavesTheInsideToTheFill)
{
    const Color red = Color::FromRGBA32(255, 0, 0);
    const Sprite s = ProceduralSprites::RoundedRect(64, 64, 8, Color::Clear(), 4, red);
    EXPECT_EQ(At(s, 32, 32).a, 0);
    // Row 1 lies within the 4 texels of the outline, and column 32 is far from the rounded
    // corners.
    const Rgba edge = At(s, 32, 1);
    EXPECT_EQ(edge.a, 255);
    EXPECT_EQ(edge.r, 255);
    EXPECT_EQ(edge.g, 0);
    // 12 is the radius of 8 plus the outline of 4, so a corner slice holds the whole arc and its
    // outline.
    EXPECT_EQ(s.border, Vector4(12, 12, 12, 12));
}

// A frame said to be hollow is clear everywhere inside its insets, so a sliced image may leave its middle
// out; one with a fill is not hollow.
TEST_F(ProceduralSpritesTest, AHollowFrameIsClearInsideItsInsets)
{
    struct Case
    {
        float radius, width;
        Color fill;
        // Depends on the fill alone in these cases: both white fills give false, one with an
        // outline and one without.
        bool hollow;
    };
    const Case cases[] = {
        {28, 9, Color::Clear(), true}, {40, 12, Color::Clear(), true},     {54, 26, Color::Clear(), true},
        {0, 3, Color::Clear(), true},  {0.5f, 0.5f, Color::Clear(), true}, {8, 4, Color::White(), false},
        {8, 0, Color::White(), false},
    };
    for (const Case& c : cases)
    {
        const Sprite s = ProceduralSprites::RoundedRect(128, 128, c.radius, c.fill, c.width, Color::White());
        const std::string what = std::to_string(c.radius) + " " + std::to_string(c.width);
        EXPECT_EQ(s.hollow, c.hollow) << what;
        if (!s.hollow) continue;
        // Rows count from the top, so the first row comes from w (top) and the last from y
        // (bottom). With a border of 12 on each side the scan would run from 12 to 115. The casts
        // round down, so a texel that a fractional inset cuts through is scanned too.
        const int x0 = static_cast<int>(s.border.x), y0 = static_cast<int>(s.border.w);
        const int x1 = 128 - static_cast<int>(s.border.z), y1 = 128 - static_cast<int>(s.border.y);
        // Counting first gives one failure per case instead of one per texel.
        int seen = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                seen += At(s, x, y).a > 0;
        EXPECT_EQ(seen, 0) << what;
    }
}

TEST_F(ProceduralSpritesTest, BevelIsLighterOnTopThanAtTheBottom)
{
    const BevelColors colors = BevelColors::FromBase(Color::FromRGBA32(60, 140, 220));
    const Sprite s = ProceduralSprites::Bevel(colors, 128);
    // Rows 8 and 119 mirror each other in a 128-row image (127 - 8 = 119), so both edges are
    // measured at the same depth.
    const double top = RowBrightness(s, 8), bottom = RowBrightness(s, 119), centre = RowBrightness(s, 64);
    EXPECT_GT(top, centre);
    EXPECT_GT(centre, bottom);
    // Side shades: the left bevel is lighter than the right one.
    EXPECT_GT(At(s, 8, 64).Brightness(), At(s, 119, 64).Brightness());
    EXPECT_EQ(At(s, 0, 0).a, 0);
    EXPECT_EQ(At(s, 64, 64).a, 255);
}

TEST_F(ProceduralSpritesTest, BevelLayersSplitTheUnderlayIntoFourEdges)
{
    const int size = 64;
    Sprite parts[7];
    // The enum value doubles as the index into parts, so the parts named below must have values
    // from 0 to 6.
    for (int p = 0; p < 7; ++p)
        parts[p] = ProceduralSprites::BevelLayer(static_cast<BevelPart>(p), size);
    const auto alpha = [&](BevelPart part, int x, int y)
    { return At(parts[static_cast<int>(part)], x, y).a; };
    for (const auto& [x, y] : {std::pair{32, 4}, {4, 32}, {59, 32}, {32, 59}, {10, 10}, {32, 32}})
    {
        const int edges = alpha(BevelPart::Top, x, y) + alpha(BevelPart::Bottom, x, y) +
                          alpha(BevelPart::Left, x, y) + alpha(BevelPart::Right, x, y);
        // Even an exact split can miss by a little, since alphas are whole bytes: five values
        // rounded to the nearest add up to an error of at most 5 * 0.5 = 2.5.
        EXPECT_NEAR(edges, alpha(BevelPart::Underlay, x, y), 3) << x << "," << y;
    }
    // The sums above would still hold if two edges were swapped, so these lines tie each edge to
    // its own side.
    EXPECT_EQ(alpha(BevelPart::Top, 32, 4), 255);
    EXPECT_EQ(alpha(BevelPart::Bottom, 32, 59), 255);
    EXPECT_EQ(alpha(BevelPart::Left, 4, 32), 255);
    EXPECT_EQ(alpha(BevelPart::Right, 59, 32), 255);
    EXPECT_EQ(alpha(BevelPart::Overlay, 32, 32), 255);
    EXPECT_EQ(alpha(BevelPart::Overlay, 32, 2), 0);
    EXPECT_EQ(alpha(BevelPart::Background, 32, 0), 255);
    EXPECT_EQ(alpha(BevelPart::Underlay, 32, 0), 0); // the rim shows the background
}

TEST_F(ProceduralSpritesTest, CachedPerKindAndParameters)
{
    const Sprite a = ProceduralSprites::Circle(64);
    EXPECT_EQ(ProceduralSprites::Circle(64).texture, a.texture);
    EXPECT_NE(ProceduralSprites::Circle(65).texture, a.texture);
    EXPECT_NE(ProceduralSprites::Circle(64, Color::Black()).texture, a.texture);
    EXPECT_NE(ProceduralSprites::Ring(64, 8).texture, ProceduralSprites::Ring(64, 9).texture);
    // The entries are Circle(64), Circle(65), the black Circle(64) and the two rings; the repeated
    // Circle(64) adds none.
    EXPECT_EQ(ProceduralSprites::CachedCount(), 5);

    // A texture released behind the cache's back is made again rather than handed out dead.
    TextureStore::Release(a.texture);
    // The new sprite takes the place of the dead entry under the same key, so the count stays at
    // 5.
    const Sprite again = ProceduralSprites::Circle(64);
    EXPECT_NE(TextureStore::Get(again.texture), nullptr);
    EXPECT_EQ(ProceduralSprites::CachedCount(), 5);

    ProceduralSprites::ClearCache();
    EXPECT_EQ(ProceduralSprites::CachedCount(), 0);
    // Clearing the cache releases its textures too, so sprites handed out earlier no longer
    // resolve.
    EXPECT_EQ(TextureStore::Get(again.texture), nullptr);
}

TEST_F(ProceduralSpritesTest, ShapesTable)
{
    const Sprite circle = ProceduralSprites::Circle(64);
    EXPECT_EQ(At(circle, 32, 32).a, 255);
    EXPECT_EQ(At(circle, 0, 0).a, 0);
    EXPECT_GT(At(circle, 32, 1).a, 200);

    const Sprite ring = ProceduralSprites::Ring(64, 6);
    EXPECT_EQ(At(ring, 32, 32).a, 0);
    // The band is 6 texels thick and covers rows 0 to 5 here, so row 3 is inside it, away from
    // both soft edges.
    EXPECT_EQ(At(ring, 32, 3).a, 255);

    const Sprite star = ProceduralSprites::Star(5, 100);
    EXPECT_GT(At(star, 50, 4).a, 128); // the first tip points up
    EXPECT_EQ(At(star, 50, 95).a, 0);  // between the two lower tips
    EXPECT_EQ(At(star, 50, 50).a, 255);

    const Sprite v =
        ProceduralSprites::Gradient(Color::Black(), Color::White(), GradientDirection::Vertical, 2, 11);
    EXPECT_EQ(At(v, 0, 10).r, 0); // `from` at the bottom
    EXPECT_EQ(At(v, 0, 0).r, 255);
    // Of 11 rows, row 5 is exactly halfway: 255 * 0.5 = 127.5, which may round either way.
    EXPECT_NEAR(At(v, 1, 5).r, 128, 1);
    const Sprite h =
        ProceduralSprites::Gradient(Color::Black(), Color::White(), GradientDirection::Horizontal, 3, 1);
    EXPECT_EQ(At(h, 0, 0).r, 0);
    EXPECT_EQ(At(h, 2, 0).r, 255);

    const Sprite shadow = ProceduralSprites::SoftShadow(100, 10, 20, 0.5f);
    // Full strength is the opacity of 0.5, again 127.5 out of 255.
    EXPECT_NEAR(At(shadow, 50, 50).a, 128, 1);
    EXPECT_EQ(At(shadow, 0, 50).a, 0);
    EXPECT_GT(At(shadow, 20, 50).a, At(shadow, 5, 50).a);
}

// The pixels of the game's shapes, odd and even sizes, square or not, pinned: painting them another way must
// not move a single channel of a single pixel.
TEST_F(ProceduralSpritesTest, ShapesKeepTheirExactPixels)
{
    // Each channel byte is mixed in turn, lowest first, and the product wraps modulo 2^64. Shifts
    // rather than memory reads make the result the same on any byte order. Changing the constants
    // or the order would invalidate every pinned value.
    const auto hash = [](const Sprite& s)
    {
        const TextureData* d = TextureStore::Get(s.texture);
        uint64_t h = 1469598103934665603ull;
        for (uint32_t p : d->pixels)
            for (int i = 0; i < 4; ++i)
                h = (h ^ (p >> (8 * i) & 0xFF)) * 1099511628211ull;
        return h;
    };
    const struct
    {
        const char* what;
        std::function<Sprite()> make;
        // A deliberate change to how a shape looks needs a new value here.
        uint64_t pixels;
    } cases[] = {
        {"rounded rect", [] { return ProceduralSprites::RoundedRect(128, 128, 36); }, 6211077653916164179ull},
        {"rounded rect, odd and wide, outlined",
         [] { return ProceduralSprites::RoundedRect(41, 17, 6, Color::White(), 2, Color::Black()); },
         2943090601463561583ull},
        {"shadow", [] { return ProceduralSprites::SoftShadow(128, 40, 24, 0.45f); }, 248660826415534467ull},
        {"odd shadow", [] { return ProceduralSprites::SoftShadow(33, 5, 7, 0.5f); }, 16663990303566591283ull},
        {"glow", [] { return ProceduralSprites::SoftGlow(64, 12, 16, 0.8f); }, 16098670042055249699ull},
        {"circle", [] { return ProceduralSprites::Circle(128); }, 15966955879585512579ull},
        {"odd circle", [] { return ProceduralSprites::Circle(37, Color::FromRGBA32(200, 100, 50, 180)); },
         2915020338458658345ull},
        {"ring", [] { return ProceduralSprites::Ring(128, 6); }, 838147585342173203ull},
        {"odd ring", [] { return ProceduralSprites::Ring(25, 3); }, 8720875783992022526ull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hash(c.make()), c.pixels) << c.what;
}

TEST_F(ProceduralSpritesTest, OutOfRangeSizesAreClamped)
{
    // A size of 0 is raised to 1, so there is still a texel to paint.
    const Sprite s = ProceduralSprites::Circle(0);
    EXPECT_EQ(s.size, Vector2Int(1, 1));
    // The radius is cut to half the shorter side, 10 / 2 = 5, and the border follows the cut
    // value.
    const Sprite huge = ProceduralSprites::RoundedRect(10, 10, 500); // radius larger than the shape
    EXPECT_EQ(huge.border, Vector4(5, 5, 5, 5));
}
