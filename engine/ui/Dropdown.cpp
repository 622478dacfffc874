/*
 * Keeps a chosen index into a list of option texts, mirrors it in a caption label, and builds the
 * pop-up list from scratch each time it opens. Every value change goes through Set, which clamps,
 * refreshes the caption and then notifies; ClearOptions alone writes the index directly. Show puts
 * the list on the root canvas rather than under the dropdown, so Hide has to remove it explicitly.
 * The reference to that list doubles as the expanded state.
 */
#include "engine/ui/Dropdown.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LabelFactory.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine
{
void Dropdown::SetOptions(std::vector<std::string> options)
{
    _options = std::move(options);
    // Clamps the old choice to the new list without an event: value 5 with three new options
    // becomes 2.
    Set(_value, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options)
{
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    _options.clear();
    // The value returns to 0 here without onValueChanged, even if another option was chosen.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v)
{
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v)
{
    Set(v, false);
}

void Dropdown::Set(int v, bool notify)
{
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is separate because
    // std::clamp needs an upper bound no lower than 0.
    const int clamped = _options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(_options.size()) - 1);
    const bool changed = clamped != _value;
    _value = clamped;
    RefreshShownValue();
    // Invoked last, so a listener that reads value() or the caption already finds the new choice.
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Dropdown::SetCaptionText(Graphic* caption)
{
    _caption.Reset(caption);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // An empty option list leaves _value at 0, which fails this test and gives a blank caption.
    const std::string text =
        _value < static_cast<int>(_options.size()) ? _options[static_cast<size_t>(_value)] : "";
    LabelFactory::SetText(_caption.Get(), text);
}

void Dropdown::Start()
{
    // A caption given through SetCaptionText before Start is kept; otherwise a label is made here.
    if (!_caption)
    {
        const std::string text =
            _value < static_cast<int>(_options.size()) ? _options[static_cast<size_t>(_value)] : "";
        _caption.Reset(LabelFactory::CreateLabel(gameObject(), text, fontSize, labelColor));
    }
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The list hangs under the canvas, so disabling the dropdown would leave it open without this.
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& data)
{
    if (data.button != 0 || !IsInteractable()) return;
    IsExpanded() ? Hide() : Show();
}

namespace
{
RectTransform* MakeRect(const std::string& name, GameObject* parent)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    return go ? RectTransform::Of(go) : nullptr;
}
} // namespace

void Dropdown::Show()
{
    if (IsExpanded() || !isActiveAndEnabled()) return;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    // Climbs out of nested canvases, so the list covers the whole root canvas.
    while (canvas && !canvas->isRootCanvas())
        canvas = canvas->gameObject()->parent()->GetComponentInParent<Canvas>();
    auto* self = RectTransform::Of(this);
    if (!canvas || !self || !canvas->rectTransform()) return;
    RectTransform* root = canvas->rectTransform();

    RectTransform* listRoot = MakeRect("Dropdown List", canvas->gameObject());
    listRoot->SetAnchors({0, 0}, {1, 1});
    listRoot->SetSizeDelta({0, 0});
    _list.Reset(listRoot->gameObject());

    // The blocker: a click anywhere else closes the list.
    auto* blockerImage = listRoot->gameObject()->AddComponent<Image>();
    blockerImage->SetColor(Color::Clear());
    auto* blocker = listRoot->gameObject()->AddComponent<Button>();
    blocker->transition = Selectable::Transition::None;
    blocker->onClick.AddListener([this] { Hide(); }, this);

    // The panel hangs under the dropdown, as wide as it.
    Vector3 corners[4];
    self->GetWorldCorners(corners);
    // Corners 0 and 3 are the bottom left and bottom right. Taken in the root's local space, they
    // give a width in the same units as the panel's size.
    const Vector3 bottomLeft = root->InverseTransformPoint(corners[0]);
    const Vector3 bottomRight = root->InverseTransformPoint(corners[3]);
    const float width = bottomRight.x - bottomLeft.x;
    const float pad = 8.0f;
    RectTransform* panel = MakeRect("Panel", listRoot->gameObject());
    // A top-left pivot makes the panel grow downwards from the dropdown's bottom edge.
    panel->SetPivot({0, 1});
    panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Three options at the default height give 80 * 3 + 16 = 256.
    panel->SetSizeDelta({width, itemHeight * static_cast<float>(_options.size()) + pad * 2});
    // The list root fills the canvas, so its centre is the canvas's centre.
    panel->SetAnchoredPosition(
        {bottomLeft.x - root->rect().center().x, bottomLeft.y - 6.0f - root->rect().center().y});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->SetSprite(panelSprite);
    panelImage->SetType(panelSprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    panelImage->SetColor(panelColor);

    for (size_t i = 0; i < _options.size(); ++i)
    {
        RectTransform* item = MakeRect("Item " + std::to_string(i), panel->gameObject());
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1});
        item->SetSizeDelta({-pad * 2, itemHeight - 4});
        // Rows step by itemHeight but are 4 shorter, which leaves a gap. At the default height,
        // item 2 starts at -8 - 160 = -168.
        item->SetAnchoredPosition({0, -pad - itemHeight * static_cast<float>(i)});
        auto* image = item->gameObject()->AddComponent<Image>();
        image->SetSprite(itemSprite);
        image->SetType(itemSprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
        image->SetColor(static_cast<int>(i) == _value ? selectedItemColor : itemColor);
        auto* button = item->gameObject()->AddComponent<Button>();
        const int index = static_cast<int>(i);
        button->onClick.AddListener(
            [this, index]
            {
                // Picking the option already chosen still closes the list, but raises no event.
                SetValue(index);
                Hide();
            },
            this);
        LabelFactory::CreateLabel(item->gameObject(), _options[i], fontSize, labelColor);
    }
}

void Dropdown::Hide()
{
    if (GameObject* list = _list.Get())
    {
        // Deactivated first, so the list is already inactive whenever its destruction takes
        // effect.
        list->SetActive(false);
        Object::Destroy(list);
    }
    _list.Reset();
}

void Dropdown::DumpState(nlohmann::json& state) const
{
    Selectable::DumpState(state);
    state["value"] = _value;
    state["options"] = _options;
    state["expanded"] = IsExpanded();
}
} // namespace engine
