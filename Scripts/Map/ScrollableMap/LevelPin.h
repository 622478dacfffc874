#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class GameObject;
class Text;
} // namespace engine

namespace Tessel::Scripts::Map::ScrollableMap
{
// One level on the scrollable map: a lock while the level is locked, the opened face once it is unlocked,
// and a pulsing ring on the current level. Pressing an unlocked pin plays its level.
class LevelPin : public engine::Component
{
public:
    engine::WeakRef<engine::GameObject> lockObj;
    engine::WeakRef<engine::GameObject> openedObj;
    engine::WeakRef<engine::GameObject> currentObj;
    engine::WeakRef<engine::Text> numberLabel;
    int number = 1;
    engine::Color normalTextColor = engine::Color::White();
    engine::Color currentTextColor{1, 0.92156863f, 0.015686275f, 1};
    float punchScaleDuration = 0.7f;
    float punchScaleStrength = 0.6f;
    int punchScaleVibrato = 5;
    float currentPulseDuration = 1;
    float currentPulseScale = 1.3f;
    bool isLocked = false;

    void SetNumber(int newNumber);
    void Lock();
    void UnLock();
    void SetCurrent(bool isCurrent);
    void MouseDown();
    bool IsCurrent() const { return _current; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    void Punch();
    void StopTweens();
    void SetLabelColor(const engine::Color& color);

    bool _current = false;
};
} // namespace Tessel::Scripts::Map::ScrollableMap
