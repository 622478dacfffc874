/*
 * Builds a whole demo screen in code: camera, event system and scaled canvas first, then a
 * fixed-size frame filled panel by panel. BuildGalleryScene is the entry point, and it sets up
 * fonts and the label factory before it makes any widget. Each builder function receives the frame
 * and places its own panel in it with fixed coordinates, so the builders share nothing but that
 * parent and must not overlap by number. The popup is built last, because it needs the button that
 * opens it and must lie over its earlier siblings.
 */
#include "app/gallery/GalleryScene.h"
#include "app/gallery/GalleryBuilder.h"
#include "app/gallery/GalleryMedia.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LabelFactory.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCube.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using G = GalleryBuilder;

namespace
{
// Lets code that goes through LabelFactory create and retitle labels without knowing the Text
// class. The first callback makes a label with the gallery's builder, the second replaces its
// string; a graphic that is not a Text is left unchanged.
void InstallLabels()
{
    LabelFactory::Install([](GameObject* parent, const std::string& text, float size,
                             const Color& color) -> Graphic* { return G::Label(parent, text, size, color); },
                          [](Graphic* label, const std::string& text)
                          {
                              if (auto* t = dynamic_cast<Text*>(label)) t->SetText(text);
                          });
}

// Fills the left panel. Children are placed relative to the column, not the frame: the column
// starts at y 250, so the slider at 300 lies at 550 in the frame. The column keeps a margin of 30
// inside the panel on every side.
void BuildWidgets(GameObject* root)
{
    G::Panel("Widgets Panel", root, 60, 220, 460, 800);
    GameObject* col = G::Place("Widgets", root, 90, 250, 400, 740)->gameObject();

    G::MakeButton("Play Button", col, 0, 0, 400, 110, "Play", G::Accent());
    Button* disabled = G::MakeButton("Disabled Button", col, 0, 140, 400, 110, "Disabled", G::Accent());
    disabled->SetInteractable(false);

    // Slider: a track, a fill and a round handle.
    RectTransform* sliderRt = G::Place("Slider", col, 0, 300, 400, 60);
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    RectTransform* track = G::Fill("Track", sliderRt->gameObject());
    // The anchors alone give the size, since the size delta is zero: the band from 0.35 to 0.65 of
    // a slider 60 high is 18 units thick.
    track->SetAnchors({0, 0.35f}, {1, 0.65f});
    track->SetSizeDelta({0, 0});
    G::AddImage(track, G::Rounded(8), G::Muted());
    RectTransform* fillArea = G::Fill("Fill Area", sliderRt->gameObject());
    // Same band as the track, so the fill lies exactly over it.
    fillArea->SetAnchors({0, 0.35f}, {1, 0.65f});
    fillArea->SetSizeDelta({0, 0});
    RectTransform* fill = G::Fill("Fill", fillArea->gameObject());
    // The fill takes no hits; they go to the track beneath, which covers the same band.
    G::AddImage(fill, G::Rounded(8), G::Accent())->SetRaycastTarget(false);
    RectTransform* handleArea = G::Fill("Handle Slide Area", sliderRt->gameObject());
    RectTransform* handle = G::Fill("Handle", handleArea->gameObject());
    // The 60 matches the slider's height of 60, which a round handle needs; another slider height
    // calls for another number here.
    handle->SetSizeDelta({60, 0});
    G::AddImage(handle, ProceduralSprites::Circle(128), Color::White());
    // The fill and handle are assigned before the value, so setting 0.6 already has both parts to
    // move.
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetValue(0.6f);

    // Toggle: a box with a check, and a caption.
    RectTransform* toggleRt = G::Place("Toggle", col, 0, 400, 400, 80);
    auto* toggle = toggleRt->gameObject()->AddComponent<Toggle>();
    RectTransform* box = G::Place("Box", toggleRt->gameObject(), 0, 0, 80, 80);
    toggle->SetTargetGraphic(G::AddImage(box, G::Rounded(24), G::Muted()));
    RectTransform* check = G::Fill("Checkmark", box->gameObject(), 16);
    Image* checkImage = G::AddImage(check, G::Rounded(16), G::Accent());
    checkImage->SetRaycastTarget(false);
    toggle->SetGraphic(checkImage);
    RectTransform* toggleLabel = G::Place("Caption", toggleRt->gameObject(), 100, 0, 300, 80);
    G::Label(toggleLabel->gameObject(), "Sound on")->SetAlignment(TextAnchor::MiddleLeft);
    // The caption takes clicks for the toggle too.
    G::AddImage(toggleLabel, Sprite{}, Color::Clear());

    // Dropdown.
    RectTransform* dropRt = G::Place("Dropdown", col, 0, 520, 400, 100);
    G::AddImage(dropRt, G::Rounded(28), G::Muted());
    auto* dropdown = dropRt->gameObject()->AddComponent<Dropdown>();
    dropdown->panelSprite = G::Rounded(28);
    dropdown->itemSprite = G::Rounded(20);
    dropdown->SetOptions({"English", "Persian", "Deutsch"});

    // A light shade under the column's bottom: the disabled state reads clearly.
    RectTransform* hint = G::Place("Hint", col, 0, 650, 400, 80);
    G::Label(hint->gameObject(), "Tap, drag, scroll", 30, Color::FromRGBA32(200, 196, 255));
}

// Fills the right panel with a vertical list. Each row states its preferred height, the layout
// group stacks the rows, the fitter sizes the content to the sum, and the scroll rect moves that
// content behind the mask. Twenty rows of 90 with 19 gaps of 12 make 2028 units, so 1268 lie
// outside the 760 high view.
void BuildScrollView(GameObject* root)
{
    G::Panel("Scroll Panel", root, 560, 220, 460, 800);
    RectTransform* viewRt = G::Place("Scroll View", root, 580, 240, 420, 760);
    // An invisible image gives the whole view a surface for drags, including the gaps between
    // rows.
    G::AddImage(viewRt, Sprite{}, Color::Clear());
    viewRt->gameObject()->AddComponent<RectMask>();
    auto* scroll = viewRt->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = G::Place("Content", viewRt->gameObject(), 0, 0, 420, 0);
    // The content spans the view's width and hangs from its top edge. Its height starts at zero
    // and is left to the fitter.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetSizeDelta({0, 0});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 12;
    // Rows keep their preferred height instead of being stretched over spare room.
    v->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 1; i <= 20; ++i)
    {
        RectTransform* row = G::Place("Row " + std::to_string(i), content->gameObject(), 0, 0, 420, 90);
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 90;
        G::AddImage(row, G::Rounded(24), i % 2 ? G::Muted() : Color::FromRGBA32(84, 74, 166));
        G::Label(row->gameObject(), "Row " + std::to_string(i))->SetAlignment(TextAnchor::MiddleCenter);
    }
    scroll->SetContent(content);
}

// Shows the two kinds of filled image: a horizontal bar that keeps moving and a radial ring that
// stands still.
void BuildProgress(GameObject* root)
{
    G::Panel("Progress Panel", root, 60, 1060, 960, 200);
    RectTransform* barBack = G::Place("Progress Bar", root, 100, 1125, 640, 70);
    G::AddImage(barBack, G::Rounded(35), G::Muted())->SetRaycastTarget(false);
    RectTransform* barFill = G::Fill("Fill", barBack->gameObject(), 8);
    Image* fill = G::AddImage(barFill, Sprite{}, G::Accent());
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.7f);
    fill->SetRaycastTarget(false);
    // The tween starts from the 0.7 set above, takes 3 seconds to reach 1 and 3 more to return,
    // and repeats without end.
    UiTween::Fill(fill, 1.0f, 3.0f).SetLoops(-1, LoopType::Yoyo);

    RectTransform* timer = G::Place("Radial Timer", root, 820, 1080, 160, 160);
    G::AddImage(timer, ProceduralSprites::Ring(256, 28), G::Muted())->SetRaycastTarget(false);
    RectTransform* timerFill = G::Fill("Fill", timer->gameObject());
    Image* radial = G::AddImage(timerFill, ProceduralSprites::Ring(256, 28), Color::FromRGBA32(255, 196, 92));
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    radial->SetFillOrigin(2);
    // 0.65 of the circle is 234 degrees; the muted ring of the same shape underneath shows through
    // the remaining 126.
    radial->SetFillAmount(0.65f);
    radial->SetRaycastTarget(false);
}

void BuildSprites(GameObject* root)
{
    G::Panel("Sprites Panel", root, 60, 1300, 960, 200);
    // The sprites, tints and names are matched by index, so a new entry belongs in all three
    // arrays and in the loop's bound.
    const Sprite sprites[] = {
        ProceduralSprites::RoundedRect(128, 128, 28),
        ProceduralSprites::Bevel(BevelColors::FromBase(Color::FromRGBA32(92, 200, 255))),
        ProceduralSprites::Circle(128),
        ProceduralSprites::Ring(128, 16),
        ProceduralSprites::Star(5, 128),
    };
    // The bevel's tint is white because its sprite already carries its colour.
    const Color tints[] = {Color::FromRGBA32(255, 120, 160), Color::White(), Color::FromRGBA32(120, 230, 170),
                           Color::FromRGBA32(255, 196, 92), Color::FromRGBA32(255, 226, 110)};
    const char* names[] = {"Rounded Rect", "Bevel Tile", "Circle", "Ring", "Star"};
    for (int i = 0; i < 5; ++i)
    {
        RectTransform* rt = G::Place(names[i], root, 95 + 150.0f * static_cast<float>(i), 1335, 130, 130);
        G::AddImage(rt, sprites[i], tints[i])->SetRaycastTarget(false);
    }
    // The wheel takes the sixth slot of the row. Slots are 150 apart, a 130 tile and a gap of 20,
    // so it starts at x 845 and ends at 975, inside the panel's right edge at 1020.
    GalleryMedia::BuildWheel(root, 95 + 150.0f * 5, 1335, 130);
}

void BuildCubesAndTexts(GameObject* root)
{
    G::Panel("Text Panel", root, 60, 1540, 960, 160);
    const Color colors[] = {Color::FromRGBA32(255, 94, 120), Color::FromRGBA32(92, 200, 255)};
    for (int i = 0; i < 2; ++i)
    {
        RectTransform* rt =
            G::Place(i == 0 ? "Cube" : "Cube 2", root, 100 + 120.0f * static_cast<float>(i), 1570, 100, 100);
        auto* cube = rt->gameObject()->AddComponent<UiCube>();
        cube->SetColor(colors[i]);
        cube->SetRaycastTarget(false);
    }
    RectTransform* en = G::Place("English Label", root, 360, 1560, 300, 120);
    G::Label(en->gameObject(), "Hello, world", 40);
    RectTransform* fa = G::Place("Persian Label", root, 680, 1560, 300, 120);
    // The code points are plain letters in reading order, so joining them and laying them out from
    // right to left is left to the text component.
    G::Label(fa->gameObject(), "\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627", 40);
}

// Builds the popup once and hides it; opening and closing only switch and fade this one object.
// The fader stays a raycast target, so while the popup is active it keeps clicks from the widgets
// behind it.
void BuildPopup(GameObject* root, Button* open)
{
    RectTransform* popup = G::Fill("Popup", root);
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
    G::AddImage(G::Fill("Fader", popup->gameObject()), Sprite{}, Color{0.04f, 0.03f, 0.10f, 0.6f});
    RectTransform* panel = G::Place("Panel", popup->gameObject(), 140, 700, 800, 520);
    G::AddImage(panel, G::Rounded(40), Color::FromRGBA32(52, 44, 118));
    RectTransform* title = G::Place("Title", panel->gameObject(), 0, 60, 800, 120);
    G::Label(title->gameObject(), "A popup over everything", 44);
    Button* close =
        G::MakeButton("Close Button", panel->gameObject(), 240, 320, 320, 110, "Close", G::Accent());
    popup->gameObject()->SetActive(false);

    WeakRef<GameObject> popupRef(popup->gameObject());
    WeakRef<CanvasGroup> groupRef(group);
    open->onClick.AddListener(
        [popupRef, groupRef]
        {
            if (!popupRef || !groupRef) return;
            popupRef->SetActive(true);
            // Without this the popup would show at its previous alpha before the fade, which on
            // the first opening is the group's initial one.
            groupRef->SetAlpha(0);
            UiTween::Fade(groupRef.Get(), 1.0f, 0.2f);
        });
    close->onClick.AddListener(
        [popupRef, groupRef]
        {
            if (!popupRef || !groupRef) return;
            // The buttons are dead during the 0.15 second fade, so a second press on Close cannot
            // start another one.
            groupRef->SetInteractable(false);
            UiTween::Fade(groupRef.Get(), 0.0f, 0.15f)
                .OnComplete(
                    [popupRef, groupRef]
                    {
                        // Tested again because this runs after the fade, and either object may
                        // have gone in the meantime.
                        if (popupRef && groupRef)
                        {
                            // The opening listener does not restore this, so without it the popup
                            // would come back with a dead Close button.
                            groupRef->SetInteractable(true);
                            popupRef->SetActive(false);
                        }
                    });
        });
}
} // namespace

void BuildGalleryScene(const SceneContext& context)
{
    // With no directory given, the library's current content root stays as it is.
    if (!context.contentDir.empty()) FontLibrary::SetContentRoot(context.contentDir);
    InstallLabels();

    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetPosition({0, 0, -10});
    cameraGo->AddComponent<Camera>()->backgroundColor = G::Background();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* root = GameObject::CreateWith<RectTransform>("Gallery");
    root->AddComponent<Canvas>();
    // Halfway between matching width and height, so both count equally in the scale.
    root->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.5f);

    RectTransform* bg = G::Fill("Background", root);
    G::AddImage(bg,
                ProceduralSprites::Gradient(Color::FromRGBA32(22, 17, 52), Color::FromRGBA32(58, 44, 122)),
                Color::White())
        ->SetRaycastTarget(false);
    // Everything else sits in a 1080 x 1920 frame centred on the screen, so landscape windows keep it whole.
    RectTransform* frame = G::Place("Frame", root, 0, 0, 1080, 1920);
    // Only the frame itself is centred. Its children are still placed from its top-left corner.
    frame->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frame->SetPivot({0.5f, 0.5f});
    frame->SetAnchoredPosition({0, 0});
    GameObject* f = frame->gameObject();

    RectTransform* title = G::Place("Title", f, 60, 70, 960, 120);
    G::Label(title->gameObject(), "Tessel widgets", 64);

    BuildWidgets(f);
    BuildScrollView(f);
    BuildProgress(f);
    BuildSprites(f);
    BuildCubesAndTexts(f);
    // The bottom row shares y 1750: this button spans x 60 to 340, the music toggle 370 to 670 and
    // the burst button 740 to 1020.
    Button* show = G::MakeButton("Show Popup Button", f, 60, 1750, 280, 110, "Show popup",
                                 Color::FromRGBA32(236, 98, 142));
    GalleryMedia::BuildControls(f, 1750);
    BuildPopup(f, show);
}
