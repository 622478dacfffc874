/*
 * Builds the gallery's widgets in layers: a placed rectangle comes first, then a tinted rounded
 * image on its object, then a button and caption where needed. Colours and corner shapes come from
 * the small functions here, so a change to one reaches each widget built from it.
 */
#include "app/gallery/GalleryBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

Color GalleryBuilder::Background()
{
    return Color::FromRGBA32(27, 22, 64);
}
Color GalleryBuilder::Panel()
{
    // An alpha of 22 out of 255 is about 9 percent, so a panel only lightens what lies behind it.
    return Color::FromRGBA32(255, 255, 255, 22);
}
Color GalleryBuilder::Accent()
{
    return Color::FromRGBA32(111, 92, 230);
}
Color GalleryBuilder::Muted()
{
    return Color::FromRGBA32(70, 62, 140);
}

RectTransform* GalleryBuilder::Place(const std::string& name, GameObject* parent, float x, float y, float w,
                                     float h)
{
    return RectPlacement::TopLeft(name, parent, x, y, w, h);
}

RectTransform* GalleryBuilder::Fill(const std::string& name, GameObject* parent, float inset)
{
    return RectPlacement::Stretch(name, parent, inset);
}

Sprite GalleryBuilder::Rounded(int radius)
{
    // The sprite is 128 x 128 whatever the widget's size. At radius 32 two corners take 64 of a
    // side, leaving 64 straight between them.
    return ProceduralSprites::RoundedRect(128, 128, static_cast<float>(radius));
}

Image* GalleryBuilder::AddImage(RectTransform* rect, const Sprite& sprite, const Color& color)
{
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    // Slicing keeps the corners undistorted when the image is stretched to its rectangle; a sprite
    // without a border has nothing to slice.
    image->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    image->SetColor(color);
    return image;
}

Image* GalleryBuilder::Panel(const std::string& name, GameObject* parent, float x, float y, float w, float h)
{
    Image* image = AddImage(Place(name, parent, x, y, w, h), Rounded(32), Panel());
    // A panel is only a backdrop, so it must not catch pointer input.
    image->SetRaycastTarget(false);
    return image;
}

Text* GalleryBuilder::Label(GameObject* parent, const std::string& text, float fontSize, const Color& color)
{
    return TextLabel::Centred(parent, text, fontSize, color);
}

Button* GalleryBuilder::MakeButton(const std::string& name, GameObject* parent, float x, float y, float w,
                                   float h, const std::string& caption, const Color& color)
{
    RectTransform* rt = Place(name, parent, x, y, w, h);
    // Unlike a panel's, this image's raycast setting is left as it was created.
    AddImage(rt, Rounded(28), color);
    auto* button = rt->gameObject()->AddComponent<Button>();
    Label(rt->gameObject(), caption);
    return button;
}
