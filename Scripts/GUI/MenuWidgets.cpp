/*
 * Supplies the building blocks of the menus: placed rects, labels, buttons, sliders, the coin
 * counter and backgrounds. Place and Fill create the rects, and the other builders add images and
 * components to them, using procedural sprites instead of image files. Builders mostly return the
 * main component so that the caller can adjust it or attach listeners. The coin templates are
 * static, because the counters keep pointers to them.
 */
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "Scripts/GUI/SwitchSlider.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Tessel::Scripts::GUI
{
using namespace engine;

Color MenuWidgets::Accent()
{
    return Color::FromRGBA32(111, 92, 230);
}
Color MenuWidgets::Secondary()
{
    return Color::FromRGBA32(72, 160, 230);
}
// The dim counterpart to Accent: LevelListPanel paints locked levels with it and open ones with
// Accent.
Color MenuWidgets::Locked()
{
    return Color::FromRGBA32(84, 78, 132);
}
Color MenuWidgets::TitleColor()
{
    return Color::White();
}

RectTransform* MenuWidgets::Place(const std::string& name, GameObject* parent, float x, float y, float w,
                                  float h)
{
    return RectPlacement::TopLeft(name, parent, x, y, w, h);
}

// Moves the anchor and pivot to the middle of the top edge, so the rect stays centred whatever the
// parent's width. The given y counts downwards while anchored positions grow upwards, hence the
// minus sign: a y of 40 becomes -40.
RectTransform* MenuWidgets::PlaceCentred(const std::string& name, GameObject* parent, float y, float w,
                                         float h)
{
    RectTransform* rt = Place(name, parent, 0, y, w, h);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -y});
    return rt;
}

// The inset is taken off every side. A negative one makes the child larger than its parent, which
// the shadows use.
RectTransform* MenuWidgets::Fill(const std::string& name, GameObject* parent, float inset)
{
    return RectPlacement::Stretch(name, parent, inset);
}

Localization::LocalizedLabel* MenuWidgets::Label(GameObject* parent, const std::string& text, float fontSize,
                                                 const Color& color)
{
    return Label(parent, std::string(), text, fontSize, color);
}

// The text sits on a child of its own that fills the parent, so the parent can carry an Image as
// well. It starts centred, and callers change that through the returned pointer, as the score bar
// does for its caption and goal.
Localization::LocalizedLabel* MenuWidgets::Label(GameObject* parent, const std::string& key,
                                                 const std::string& text, float fontSize, const Color& color)
{
    auto* label = engine::RectPlacement::Stretch("Label", parent)
                      ->gameObject()
                      ->AddComponent<Localization::LocalizedLabel>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    label->SetKey(key, text);
    return label;
}

CustomButton* MenuWidgets::MakeButton(RectTransform* rect, const std::string& caption, const Color& color,
                                      float fontSize)
{
    return MakeButton(rect, std::string(), caption, color, fontSize);
}

// Uses the rect's own object as the button and adds the shadow and caption as children. The rect
// must not already carry an Image or a button, since both are added here.
CustomButton* MenuWidgets::MakeButton(RectTransform* rect, const std::string& key, const std::string& caption,
                                      const Color& color, float fontSize)
{
    GameObject* go = rect->gameObject();
    // A soft shadow a little below the face.
    RectTransform* shadow = Fill("Shadow", go, -18);
    // The shadow is 18 larger on each side and moved down by 10, so it reaches 28 below the button
    // but only 8 above it.
    shadow->SetAnchoredPosition({0, -10});
    auto* shadowImage = shadow->gameObject()->AddComponent<Image>();
    shadowImage->SetSprite(ProceduralSprites::SoftShadow(128, 40, 24, 0.45f));
    shadowImage->SetType(Image::Type::Sliced);
    shadowImage->SetRaycastTarget(false);

    auto* face = go->AddComponent<Image>();
    const Sprite sprite = ProceduralSprites::RoundedRect(128, 128, 36);
    face->SetSprite(sprite);
    face->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    face->SetColor(color);
    auto* button = go->AddComponent<CustomButton>();
    // The target graphic is also how other code reaches the face: LevelListPanel::Refresh casts it
    // to Image to recolour a button.
    button->SetTargetGraphic(face);
    Label(go, key, caption, fontSize);
    return button;
}

namespace
{
// The caller decides on raycasts here: the slider track needs them to be pressed, while fills and
// the bars of the close cross must let taps through.
Image* Rounded(RectTransform* rect, float radius, const Color& color, bool raycast)
{
    auto* image = rect->gameObject()->AddComponent<Image>();
    const Sprite sprite = ProceduralSprites::RoundedRect(128, 128, radius);
    image->SetSprite(sprite);
    image->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// Track, fill and knob of a slider on `rect`; the knob's slide area is inset by half a knob so the knob stays
// on the track at both ends.
void SliderParts(Slider* slider, RectTransform* rect, bool fillAll)
{
    // The height is read from sizeDelta, so the rect needs a fixed height; on a vertically
    // stretched rect this would be only the difference from its parent.
    const float h = rect->sizeDelta().y;
    Image* track = Rounded(rect, 60, Color::FromRGBA32(24, 18, 60), true);
    RectTransform* fillArea = MenuWidgets::Fill("Fill Area", rect->gameObject());
    RectTransform* fill = MenuWidgets::Fill("Fill", fillArea->gameObject());
    Rounded(fill, 60, MenuWidgets::Accent(), false);
    // With fillAll the slider gets no fill rect and never resizes the fill, which then covers the
    // whole track. Switch relies on this and turns the fill on and off itself.
    slider->SetFillRect(fillAll ? nullptr : fill);
    RectTransform* area = MenuWidgets::Fill("Handle Slide Area", rect->gameObject());
    // For a height of 60 the area is inset by 30 and the knob is 44 wide. At the left end its
    // centre is at 30 and its edge at 8, so the same gap of 8 shows there as above and below.
    area->SetOffsetMin({h / 2, 0});
    area->SetOffsetMax({-h / 2, 0});
    RectTransform* knob = RectPlacement::TopLeft("Handle", area->gameObject(), 0, 0, h - 16, h - 16);
    // Anchored to the left middle with a centre pivot, the knob starts at the low end, centred on
    // the track's height.
    knob->SetAnchors({0, 0.5f}, {0, 0.5f});
    knob->SetPivot({0.5f, 0.5f});
    knob->SetAnchoredPosition({0, 0});
    auto* knobImage = knob->gameObject()->AddComponent<Image>();
    knobImage->SetSprite(ProceduralSprites::Circle(96, Color::White()));
    knobImage->SetRaycastTarget(false);
    slider->SetHandleRect(knob);
    slider->SetTargetGraphic(track);
}
} // namespace

// A slider limited to the whole numbers 0 and 1, so it can rest only at off or on.
Slider* MenuWidgets::Switch(RectTransform* rect)
{
    auto* slider = rect->gameObject()->AddComponent<SwitchSlider>();
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    SliderParts(slider, rect, true);
    // On, the whole track takes the accent colour: the fill shows exactly when the knob is right.
    GameObject* fill = rect->gameObject()->transform()->Find("Fill Area/Fill")->gameObject();
    // The fill is a descendant of the slider's own object, so the raw pointer refers to part of
    // the same tree. The threshold of 0.5 splits the two states.
    slider->onValueChanged.AddListener([fill](float v) { fill->SetActive(v > 0.5f); });
    return slider;
}

// A continuous slider from 0 to 1 whose fill follows the value, as SliderParts hands it the fill
// rect.
Slider* MenuWidgets::ValueSlider(RectTransform* rect)
{
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    SliderParts(slider, rect, false);
    return slider;
}

CustomButton* MenuWidgets::CloseCross(GameObject* parent, float side)
{
    RectTransform* rect = RectPlacement::TopLeft("Close", parent, 0, 0, side, side);
    // In the corner where a reader's line ends: the top left in a right-to-left language.
    const bool rightToLeft = Localization::LocalizationManager::IsRightToLeft();
    rect->SetAnchors({rightToLeft ? 0.0f : 1.0f, 1}, {rightToLeft ? 0.0f : 1.0f, 1});
    rect->SetPivot({0.5f, 0.5f});
    // The centre lies 0.45 of the side inward from the corner. For a side of 100 that is 45 in and
    // 45 down, so the button sticks out by 5 on both edges. The x sign flips with the corner.
    rect->SetAnchoredPosition({(rightToLeft ? 1 : -1) * side * 0.45f, -side * 0.45f});
    // The caption is blank because the cross is drawn from two bars below.
    CustomButton* button = MakeButton(rect, "", Color::FromRGBA32(236, 98, 142), 40);
    // Two bars around the same centre, turned 45 degrees each way, form the cross. For a side of
    // 100 each is 56 long and 14 thick.
    for (const float angle : {45.0f, -45.0f})
    {
        RectTransform* bar =
            RectPlacement::TopLeft("Bar", rect->gameObject(), 0, 0, side * 0.56f, side * 0.14f);
        bar->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        bar->SetPivot({0.5f, 0.5f});
        bar->SetAnchoredPosition({0, 0});
        bar->SetLocalEulerAngles({0, 0, angle});
        Rounded(bar, 30, Color::White(), false);
    }
    return button;
}

// Stacks a gold disc, a darker rim and a bright inner ring, with both rings as children of the
// disc. Moving or scaling the disc therefore takes the whole coin along.
void MenuWidgets::CoinIcon(GameObject* parent)
{
    const Color gold = Color::FromRGBA32(246, 190, 58);
    const Color rim = Color::FromRGBA32(206, 134, 30);
    const Color shine = Color::FromRGBA32(255, 228, 140);
    auto* face = Fill("Coin", parent)->gameObject()->AddComponent<Image>();
    face->SetSprite(ProceduralSprites::Circle(128, gold));
    face->SetRaycastTarget(false);
    auto* edge = Fill("Rim", face->gameObject())->gameObject()->AddComponent<Image>();
    edge->SetSprite(ProceduralSprites::Ring(128, 14, rim));
    edge->SetRaycastTarget(false);
    // This inset is a fixed length measured for a coin 82 wide, the size of the flying coin: 0.24
    // * 82 is 19.68 per side, which leaves a ring about 42.6 across. It does not scale with the
    // parent.
    auto* inner = Fill("Inner", face->gameObject(), 0.24f * 82)->gameObject()->AddComponent<Image>();
    inner->SetSprite(ProceduralSprites::Ring(128, 10, shine));
    inner->SetRaycastTarget(false);
}

// Returns the address of a static, so each counter can keep the pointer without owning the
// template.
const engine::Prefab* MenuWidgets::FlyingCoinTemplate()
{
    static const engine::Prefab coin(
        "FlyingCoin",
        [](GameObject* parent)
        {
            RectTransform* rt = Place("FlyingCoin", parent, 0, 0, 82, 82);
            rt->SetPivot({0.5f, 0.5f}); // it is placed, grown and turned by its centre
            CoinIcon(rt->gameObject());
            return rt->gameObject();
        });
    return &coin;
}

const engine::Prefab* MenuWidgets::RewardTextTemplate()
{
    static const engine::Prefab text("RewardText",
                                     [](GameObject* parent)
                                     {
                                         RectTransform* rt = Place("RewardText", parent, 0, 0, 320, 110);
                                         // The centre pivot makes any scaling or turning happen
                                         // around the middle of the text.
                                         rt->SetPivot({0.5f, 0.5f});
                                         Label(rt->gameObject(), "", 72, Color::FromRGBA32(255, 214, 90));
                                         return rt->gameObject();
                                     });
    return &text;
}

// Builds a pill with a coin on the left and the balance beside it, then ties both to the stored
// coin resource. ResourceLabel gets the text and LabelAnim gets the icon and the two templates.
Labels::LabelAnim* MenuWidgets::CoinCounter(GameObject* parent, float x, float y, float w, float h)
{
    RectTransform* rect = Place("Coins", parent, x, y, w, h);
    GameObject* go = rect->gameObject();
    RectTransform* shadow = Fill("Shadow", go, -14);
    shadow->SetAnchoredPosition({0, -8});
    auto* shadowImage = shadow->gameObject()->AddComponent<Image>();
    shadowImage->SetSprite(ProceduralSprites::SoftShadow(128, 40, 24, 0.4f));
    shadowImage->SetType(Image::Type::Sliced);
    shadowImage->SetRaycastTarget(false);
    auto* pill = go->AddComponent<Image>();
    const Sprite sprite = ProceduralSprites::RoundedRect(128, 128, 54);
    pill->SetSprite(sprite);
    pill->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    pill->SetColor(Color::FromRGBA32(30, 24, 74, 230));
    pill->SetRaycastTarget(false);

    // For a height of 100 the icon is 72 and spans 14 to 86. The amount starts at 92 and is w -
    // 106 wide, so it ends 14 before the right edge, matching the icon's margin.
    const float side = h - 28;
    RectTransform* iconRect = Place("Icon", go, 14, 14, side, side);
    CoinIcon(iconRect->gameObject());
    RectTransform* amountRect = Place("Amount", go, side + 20, 0, w - side - 34, h);
    engine::Text* amount = Label(amountRect->gameObject(), "0", h * 0.5f);
    // A large balance shrinks to stay inside the pill instead of running over its edge.
    amount->SetWrap(false);
    // Wrapping is off so that a long number stays on one line; the size may then fall from half
    // the height to a quarter, for example from 50 to 25.
    amount->SetBestFit(true, h * 0.25f, h * 0.5f);

    // The label and the animation share this one resource, so the number shown and the flying
    // coins refer to the same balance.
    auto coins = engine::AssetDatabase::Load<Data::ResourceObject>("Variables/" +
                                                                   std::string(System::PrefKeys::Coins));
    auto* label = go->AddComponent<Labels::ResourceLabel>();
    label->resourceObject = coins;
    label->text = amount;
    auto* anim = go->AddComponent<Labels::LabelAnim>();
    anim->associatedResource = coins;
    // The icon rect has no Image of its own, so the search has to go down into the children that
    // CoinIcon made. CoinIcon must have run before this line.
    anim->icon = iconRect->gameObject()->GetComponentInChildren<Image>(true);
    anim->iconTemplate = FlyingCoinTemplate();
    anim->coinsTextTemplate = RewardTextTemplate();
    return anim;
}

// Builds the four gradients anew on each call, so a caller that needs them often should keep the
// list.
std::vector<Sprite> MenuWidgets::GameBackgrounds()
{
    return {
        ProceduralSprites::Gradient(Color::FromRGBA32(20, 16, 50), Color::FromRGBA32(66, 50, 136)),
        ProceduralSprites::Gradient(Color::FromRGBA32(12, 20, 52), Color::FromRGBA32(38, 66, 138)),
        ProceduralSprites::Gradient(Color::FromRGBA32(26, 14, 46), Color::FromRGBA32(90, 42, 118)),
        ProceduralSprites::Gradient(Color::FromRGBA32(10, 24, 42), Color::FromRGBA32(28, 84, 110)),
    };
}

// Covers the whole parent with one gradient. Raycasts are off so that a full-size image does not
// take taps meant for something else.
Image* MenuWidgets::Backdrop(GameObject* parent, const Color& top, const Color& bottom)
{
    auto* image = Fill("Background", parent)->gameObject()->AddComponent<Image>();
    image->SetSprite(ProceduralSprites::Gradient(top, bottom));
    image->SetRaycastTarget(false);
    return image;
}
} // namespace Tessel::Scripts::GUI
