#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include <string>

namespace engine
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

// Small helpers the gallery builds its screen with: rectangles placed from their parent's top-left corner in
// reference units, and the widgets dressed in the gallery's look.
class GalleryBuilder
{
public:
    static constexpr float kFontSize = 36;

    static engine::Color Background();
    static engine::Color Panel();
    static engine::Color Accent();
    static engine::Color Muted();

    // A rectangle at (x, y) from the parent's top-left (y down), w x h.
    static engine::RectTransform* Place(const std::string& name, engine::GameObject* parent, float x, float y,
                                        float w, float h);
    // A rectangle stretched over its parent with `inset` on every side.
    static engine::RectTransform* Fill(const std::string& name, engine::GameObject* parent, float inset = 0);
    static engine::Image* AddImage(engine::RectTransform* rect, const engine::Sprite& sprite,
                                   const engine::Color& color);
    static engine::Image* Panel(const std::string& name, engine::GameObject* parent, float x, float y,
                                float w, float h);
    static engine::Text* Label(engine::GameObject* parent, const std::string& text,
                               float fontSize = kFontSize,
                               const engine::Color& color = engine::Color::White());
    static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, float x, float y,
                                      float w, float h, const std::string& caption,
                                      const engine::Color& color);
    static engine::Sprite Rounded(int radius = 24);
};
