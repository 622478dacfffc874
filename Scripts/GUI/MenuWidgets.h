#pragma once
#include "Scripts/Localization/LocalizedLabel.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Slider;
class Prefab;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Tessel::Scripts::GUI
{
class CustomButton;
namespace Labels
{
class LabelAnim;
}

// The menus' rectangles and widgets in the game's look: rectangles placed from their parent's top-left in
// reference units, rounded buttons with a soft shadow and white labels.
class MenuWidgets
{
public:
    static engine::Color Accent();
    static engine::Color Secondary();
    static engine::Color Locked();
    static engine::Color TitleColor();

    // A rectangle at (x, y) from the parent's top-left (y down), w × h.
    static engine::RectTransform* Place(const std::string& name, engine::GameObject* parent, float x, float y,
                                        float w, float h);
    // A rectangle of w × h centred horizontally in its parent, its top `y` below the parent's top.
    static engine::RectTransform* PlaceCentred(const std::string& name, engine::GameObject* parent, float y,
                                               float w, float h);
    // A rectangle stretched over its parent with `inset` on every side.
    static engine::RectTransform* Fill(const std::string& name, engine::GameObject* parent, float inset = 0);
    // A centred label stretched over its parent. With a `key` it shows the key's text in the current
    // language (`text` when the table has none); without one, `text` as set (numbers, scores).
    static Localization::LocalizedLabel* Label(engine::GameObject* parent, const std::string& text,
                                               float fontSize,
                                               const engine::Color& color = engine::Color::White());
    static Localization::LocalizedLabel* Label(engine::GameObject* parent, const std::string& key,
                                               const std::string& text, float fontSize,
                                               const engine::Color& color = engine::Color::White());
    // A rounded game button with `caption`; the face image is the button's target graphic.
    static CustomButton* MakeButton(engine::RectTransform* rect, const std::string& caption,
                                    const engine::Color& color, float fontSize = 54);
    // The same with a caption looked up under `key`.
    static CustomButton* MakeButton(engine::RectTransform* rect, const std::string& key,
                                    const std::string& caption, const engine::Color& color,
                                    float fontSize = 54);
    // A 0-or-1 switch filling `rect`: a pill track that turns the accent colour when on, with a white knob.
    static engine::Slider* Switch(engine::RectTransform* rect);
    // A 0-to-1 slider filling `rect`: a track, its accent fill up to the value and a white knob.
    static engine::Slider* ValueSlider(engine::RectTransform* rect);
    // A round close button with an ×, `side` wide, at the top-right corner of `parent`.
    static CustomButton* CloseCross(engine::GameObject* parent, float side = 120);
    // A gold coin filling its parent rectangle.
    static void CoinIcon(engine::GameObject* parent);
    // The template of the coins that fly into a counter: a coin of the counter icon's size.
    static const engine::Prefab* FlyingCoinTemplate();
    // The "+25" that rises where a reward was won.
    static const engine::Prefab* RewardTextTemplate();
    // The coin counter: a dark pill with a coin and the "Coins" amount, `w` × `h` at (x, y) from the
    // parent's top-left; rewards fly into its coin.
    static Labels::LabelAnim* CoinCounter(engine::GameObject* parent, float x, float y, float w = 280,
                                          float h = 110);
    // The game screen's backgrounds, one per level in turn: blue-violet, deep blue, plum and teal gradients.
    static std::vector<engine::Sprite> GameBackgrounds();
    // The deep blue-violet gradient behind a screen.
    static engine::Image* Backdrop(engine::GameObject* parent, const engine::Color& top,
                                   const engine::Color& bottom);
};
} // namespace Tessel::Scripts::GUI
