#pragma once
#include "engine/core/ChangeSerial.h"
#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace engine
{
class GameObject;

// An opacity group: its alpha multiplies every graphic below it; interactable and blocksRaycasts switch input
// for the subtree. Groups multiply down the hierarchy unless one ignores its parent groups.
class CanvasGroup : public Component
{
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a);
    // Told the new alpha after each change, whoever makes it (a call, a tween, a clip), so what depends on
    // a group's alpha can follow it instead of asking every frame.
    Signal<float> onAlphaChanged;
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v)
    {
        if (_interactable != v) ChangeSerial::Bump();
        _interactable = v;
    }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v)
    {
        if (_blocksRaycasts != v) ChangeSerial::Bump();
        _blocksRaycasts = v;
    }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v)
    {
        if (_ignoreParentGroups != v) ChangeSerial::Bump();
        _ignoreParentGroups = v;
    }

    // The combined effect of every enabled group on `go` and its ancestors.
    struct Effect
    {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* go);

    void DumpState(nlohmann::json& state) const override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
} // namespace engine
