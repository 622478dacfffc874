#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine
{
class ToggleGroup;

// An on/off switch: a click flips isOn; `graphic` (the check mark) is drawn only while on.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    Signal<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& data) override;
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool _isOn = true;
    WeakRef<Graphic> _graphic;
    WeakRef<ToggleGroup> _group;
};
} // namespace engine
