#include "Scripts/GUI/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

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

RectTransform* MenuWidgets::PlaceCentred(const std::string& name, GameObject* parent, float y, float w,
                                         float h)
{
    RectTransform* rt = Place(name, parent, 0, y, w, h);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -y});
    return rt;
}

RectTransform* MenuWidgets::Fill(const std::string& name, GameObject* parent, float inset)
{
    return RectPlacement::Stretch(name, parent, inset);
}

Text* MenuWidgets::Label(GameObject* parent, const std::string& text, float fontSize, const Color& color)
{
    return TextLabel::Centred(parent, text, fontSize, color);
}

Button* MenuWidgets::MakeButton(RectTransform* rect, const std::string& caption, const Color& color,
                                float fontSize)
{
    GameObject* go = rect->gameObject();
    // A soft shadow a little below the face.
    RectTransform* shadow = Fill("Shadow", go, -18);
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
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(face);
    Label(go, caption, fontSize);
    return button;
}

Image* MenuWidgets::Backdrop(GameObject* parent, const Color& top, const Color& bottom)
{
    auto* image = Fill("Background", parent)->gameObject()->AddComponent<Image>();
    image->SetSprite(ProceduralSprites::Gradient(top, bottom));
    image->SetRaycastTarget(false);
    return image;
}
} // namespace Tessel::Scripts::GUI
