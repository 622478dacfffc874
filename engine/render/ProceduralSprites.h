#pragma once
#include "engine/core/Color.h"
#include "engine/render/BevelColors.h"
#include "engine/render/Sprite.h"

namespace engine
{
enum class GradientDirection
{
    Vertical,  // `from` at the bottom, `to` at the top
    Horizontal // `from` on the left, `to` on the right
};

// Images drawn in code and kept in TextureStore, so the game needs few image files.
// Each shape is made once per set of parameters and cached; edges are anti-aliased by coverage.
// Shapes are white (or the given colours) on transparent, meant to be tinted by the image that draws them;
// transparent pixels keep the colour of the nearest edge, so linear filtering leaves no dark fringe.
class ProceduralSprites
{
public:
    // A rounded rectangle filled with `fill`; with borderWidth > 0 an outline of that width in `borderColor`
    // (a fill with alpha 0 gives a pure outline). Nine-slice border: radius + border width.
    static Sprite RoundedRect(int width = 128, int height = 128, float radius = 24,
                              const Color& fill = Color::White(), float borderWidth = 0,
                              const Color& borderColor = Color::White());
    // A block tile from seven layer colours (lighter top, darker bottom, side shades). Nine-sliced.
    static Sprite Bevel(const BevelColors& colors, int size = 128, float bevelWidth = 0.16f,
                        float radius = 0.12f);
    // One layer of the same tile as a white mask; bevelWidth and radius as fractions of size.
    static Sprite BevelLayer(BevelPart part, int size = 128, float bevelWidth = 0.16f, float radius = 0.12f);
    static Sprite Gradient(const Color& from, const Color& to,
                           GradientDirection direction = GradientDirection::Vertical, int width = 4,
                           int height = 256);
    static Sprite Circle(int diameter = 128, const Color& fill = Color::White());
    // A ring whose outer edge touches the image; thickness in pixels.
    static Sprite Ring(int diameter = 128, float thickness = 12, const Color& fill = Color::White());
    // A tick mark of strokes `thickness` pixels wide with round ends.
    static Sprite Check(int size = 128, float thickness = 18, const Color& fill = Color::White());
    // A star of `points` tips; innerRatio: inner radius over outer radius.
    static Sprite Star(int points = 5, int size = 128, float innerRatio = 0.45f,
                       const Color& fill = Color::White());
    // A black blob that fades out towards its edges: a rounded rectangle blurred by `softness` pixels.
    // Nine-sliced, so it stretches under panels of any size.
    static Sprite SoftShadow(int size = 128, float radius = 24, float softness = 24, float opacity = 0.5f);
    // The same blob in white, to be tinted: glows and flashes.
    static Sprite SoftGlow(int size = 128, float radius = 24, float softness = 24, float opacity = 1);

    static int CachedCount();
    // Forgets the cache (the textures stay in TextureStore unless released).
    static void ClearCache(bool releaseTextures = true);
};
} // namespace engine
