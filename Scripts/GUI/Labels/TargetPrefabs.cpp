/*
 * Builds the score bar, the bonus entry and the panel that holds both kinds of display, all in
 * code. Each getter keeps one function-local static template whose lambda assembles the object
 * under a given parent and sets the component fields that the element classes read later. The
 * panel and the standalone bar share BuildScoreBar, so they look alike, and each element's source
 * names the template it belongs to. The panel's labels start inactive, and TargetsUIHandler
 * switches on the one a level needs.
 */
#include "Scripts/GUI/Labels/TargetPrefabs.h"
#include "Scripts/GUI/Labels/TargetBonusGUIElement.h"
#include "Scripts/GUI/Labels/TargetPanel.h"
#include "Scripts/GUI/Labels/TargetScoreGUIElement.h"
#include "Scripts/GUI/Labels/TargetsUIHandler.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Bonus.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Tessel::Scripts::GUI::Labels
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;

namespace
{
// Alpha 230 of 255 leaves the pill slightly see-through, at about 90 percent.
const Color kPill = Color::FromRGBA32(30, 24, 74, 230);
const Color kTrack = Color::FromRGBA32(14, 10, 40);
const Color kGold = Color::FromRGBA32(255, 206, 84);
const Color kCaption = Color::FromRGBA32(200, 194, 255);
const Color kDone = Color::FromRGBA32(86, 206, 120);

// Sliced drawing keeps the corners at their own size when the rect is stretched, but it needs a
// sprite with a border; one without is drawn simple. Raycasts are off because these shapes are
// decoration and must not take taps.
Image* Rounded(GameObject* go, const Color& color, float radius)
{
    auto* image = go->AddComponent<Image>();
    const engine::Sprite sprite = engine::ProceduralSprites::RoundedRect(128, 128, radius);
    image->SetSprite(sprite);
    image->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Makes a child that fills the panel and leaves it inactive, so nothing shows until
// TargetsUIHandler::OnLevelLoaded picks a label.
GameObject* Label(const char* name, GameObject* panel)
{
    GameObject* label = MenuWidgets::Fill(name, panel)->gameObject();
    label->SetActive(false);
    return label;
}
} // namespace

// Lays out the children with fixed offsets measured for a parent kPanelWidth wide; another width
// would leave the bar and the goal off centre. The caller gets the element back so that it can set
// source.
TargetScoreGUIElement* TargetPrefabs::BuildScoreBar(GameObject* parent, const char* captionKey,
                                                    const char* caption)
{
    // The scope opens before the element is added. OnEnable reads scoreSlider, which is filled
    // only further down, so it must not run before this function has finished.
    engine::ConstructionScope scope;
    auto* element = parent->AddComponent<TargetScoreGUIElement>();
    // The caption leads and the goal follows: in a right-to-left language the two swap sides (each text's
    // alignment turns with the language), so they never run into each other.
    const bool rightToLeft = Localization::LocalizationManager::IsRightToLeft();
    // With a width of 440 the left box spans 28 to 268 and the right one 172 to 412, so both keep
    // a margin of 28. The boxes overlap in the middle, and only the opposite alignments keep the
    // two texts apart.
    MenuWidgets::Label(
        MenuWidgets::Place("Caption", parent, rightToLeft ? kPanelWidth - 268 : 28, 14, 240, 44)
            ->gameObject(),
        captionKey, caption, 32, kCaption)
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The "0" stands until TargetScoreGUIElement::Init writes the target's totalAmount or CopyInto
    // brings over another bar's text.
    element->totalText = MenuWidgets::Label(
        MenuWidgets::Place("Total", parent, rightToLeft ? 28 : kPanelWidth - 268, 10, 240, 50)->gameObject(),
        "0", 44, kGold);
    element->totalText->SetAlignment(engine::TextAnchor::MiddleRight);

    // The track is 360 wide, with 40 free on each side, and spans 84 to 118 from the top.
    RectTransform* track = MenuWidgets::Place("Bar", parent, 40, 84, kPanelWidth - 80, 34);
    Rounded(track->gameObject(), kTrack, 64);
    RectTransform* fill = MenuWidgets::Fill("Fill", track->gameObject());
    Rounded(fill->gameObject(), kGold, 64);
    // The handle has no image. It marks the end of the fill, and UpdateScoreText reads its
    // position to place the bubble.
    RectTransform* handle = MenuWidgets::Place("Handle", track->gameObject(), 0, 0, 2, 34);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // The bar only displays a score, so the player must not be able to drag it.
    slider->SetInteractable(false);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    element->scoreSlider = slider;

    // The points made ride the bar's end in a bubble.
    RectTransform* bubble = MenuWidgets::Place("Points", parent, 0, 70, 84, 62);
    // The centre pivot lets SetPosition put the middle of the bubble on the handle. Its y of 70
    // and height of 62 give a centre at 101, the same as the track's 84 + 17.
    bubble->SetPivot({0.5f, 0.5f});
    Rounded(bubble->gameObject(), Color::FromRGBA32(236, 98, 142), 60);
    element->countText =
        MenuWidgets::Label(MenuWidgets::Fill("Count", bubble->gameObject())->gameObject(), "0", 36);
    element->circleBack = bubble;
    return element;
}

// The template is created on the first call and then lives until the program ends, so its address
// can be kept in other components.
const engine::Prefab& TargetPrefabs::TargetPanelPrefab()
{
    static const engine::Prefab prefab("TargetPanel",
                                       [](GameObject* parent)
                                       {
                                           RectTransform* rect = MenuWidgets::Fill("TargetPanel", parent);
                                           GameObject* panel = rect->gameObject();
                                           // Only ScoreLabel and TargetsLabel are set here. The
                                           // Classic and Timed labels stay empty, and
                                           // OnLevelLoaded fills them from the scene.
                                           auto* handler = panel->AddComponent<TargetsUIHandler>();

                                           GameObject* score = Label("ScoreLabel", panel);
                                           Rounded(score, kPill, 54);
                                           // The source is the standalone bar, not this panel, so
                                           // it names a template that holds the bar alone.
                                           BuildScoreBar(score)->source = &ScoreBarPrefab();
                                           handler->ScoreLabel = score;

                                           GameObject* targets = Label("TargetsLabel", panel);
                                           Rounded(targets, kPill, 54);
                                           GameObject* list =
                                               MenuWidgets::Fill("List", targets, 10)->gameObject();
                                           auto* row = list->AddComponent<engine::HorizontalLayoutGroup>();
                                           row->spacing = 24;
                                           row->childAlignment = engine::TextAnchor::MiddleCenter;
                                           // With control and expansion off, entries keep their
                                           // own 120 by 120 size. Three of them need 3 * 120 + 2 *
                                           // 24 = 408, which fits the 420 that the inset of 10
                                           // leaves in a panel 440 wide.
                                           row->childControlWidth = row->childControlHeight = false;
                                           row->childForceExpandWidth = row->childForceExpandHeight = false;
                                           list->AddComponent<TargetPanel>()->targetTemplate =
                                               &TargetBonusEntryPrefab();
                                           handler->TargetsLabel = targets;
                                           return panel;
                                       });
    return prefab;
}

const engine::Prefab& TargetPrefabs::TargetBonusEntryPrefab()
{
    static const engine::Prefab prefab(
        "TargetBonusEntry",
        [](GameObject* parent)
        {
            GameObject* go = GameObject::CreateWith<RectTransform>("TargetBonusEntry", parent);
            RectTransform::Of(go)->SetSizeDelta({kEntrySide, kEntrySide});
            RectTransform::Of(go)->SetPivot({0.5f, 0.5f});
            auto* entry = go->AddComponent<TargetBonusGUIElement>();
            // The lambda calls the getter that owns it. It may therefore run only after the static
            // is fully constructed, since re-entering its initialisation is undefined behaviour.
            // ScoreBarPrefab follows the same rule.
            entry->source = &TargetBonusEntryPrefab();
            GameObject* icon = MenuWidgets::Place("Icon", go, 20, 0, 80, 80)->gameObject();
            Gameplay::Bonus* bonus = Gameplay::BoardPrefabs::BuildBonus(icon);
            bonus->_side = 76;
            entry->bonus = bonus;
            // Count and check share a centre: 74 + 24 and 72 + 26 both give 98 from the top, and
            // both are centred on x = 60. The check can thus stand in the count's place without
            // moving anything.
            entry->countText = MenuWidgets::Label(
                MenuWidgets::Place("Count", go, 0, 74, kEntrySide, 48)->gameObject(), "0", 42);
            GameObject* check = MenuWidgets::Place("Check", go, 34, 72, 52, 52)->gameObject();
            auto* circle = check->AddComponent<Image>();
            circle->SetSprite(engine::ProceduralSprites::Circle(64));
            circle->SetColor(kDone);
            circle->SetRaycastTarget(false);
            auto* tick = MenuWidgets::Fill("Tick", check, 10)->gameObject()->AddComponent<Image>();
            tick->SetSprite(engine::ProceduralSprites::Check(64, 10));
            tick->SetRaycastTarget(false);
            // The check starts hidden, so a new entry shows its count.
            check->SetActive(false);
            entry->check = check;
            return go;
        });
    return prefab;
}

// The root gets the panel's size itself, because BuildScoreBar places its children by offsets and
// never sizes the parent.
const engine::Prefab& TargetPrefabs::ScoreBarPrefab()
{
    static const engine::Prefab prefab("TargetScoreBar",
                                       [](GameObject* parent)
                                       {
                                           GameObject* go = GameObject::CreateWith<RectTransform>(
                                               "TargetScoreBar", parent);
                                           RectTransform::Of(go)->SetSizeDelta({kPanelWidth, kPanelHeight});
                                           RectTransform::Of(go)->SetPivot({0.5f, 0.5f});
                                           Rounded(go, kPill, 54);
                                           BuildScoreBar(go)->source = &ScoreBarPrefab();
                                           return go;
                                       });
    return prefab;
}

// Calling the getters also constructs the templates. They are statics, so the registered
// references stay valid until the program ends.
void TargetPrefabs::RegisterAll()
{
    engine::Prefab::Register(TargetPanelPrefab());
    engine::Prefab::Register(TargetBonusEntryPrefab());
    engine::Prefab::Register(ScoreBarPrefab());
}
} // namespace Tessel::Scripts::GUI::Labels
