#pragma once
#include "engine/core/WeakRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include <string>
#include <vector>

namespace engine
{
class GameObject;

// A choice among text options: the caption shows the chosen option; a click opens a list of the options under
// the dropdown (on top of its canvas, with a full-screen blocker that closes it); picking one sets `value`.
class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    Signal<int> onValueChanged;

    // Look of the opened list (reference units, sprites for the panel and the items).
    float itemHeight = 80.0f;
    float fontSize = 36.0f;
    Sprite panelSprite;
    Sprite itemSprite;
    Color panelColor = Color::FromRGBA32(44, 40, 96);
    Color itemColor = Color::FromRGBA32(70, 64, 140);
    Color selectedItemColor = Color::FromRGBA32(110, 96, 210);
    Color labelColor = Color::White();

    const std::vector<std::string>& options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int value() const { return _value; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);

    // The label that shows the chosen option (made by LabelFactory, or given).
    Graphic* captionText() const { return _caption.Get(); }
    void SetCaptionText(Graphic* caption);
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();
    // The opened list's object, for tests and scripts ("Dropdown List/Item 2").
    GameObject* list() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void DumpState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    std::vector<std::string> _options;
    int _value = 0;
    WeakRef<Graphic> _caption;
    WeakRef<GameObject> _list;
};
} // namespace engine
