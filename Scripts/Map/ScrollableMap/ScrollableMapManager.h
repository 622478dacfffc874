#pragma once
#include "Scripts/System/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <optional>
#include <vector>

namespace engine
{
class GameObject;
class Prefab;
class Transform;
} // namespace engine
namespace Tessel::Scripts::GUI
{
class CustomButton;
}

namespace Tessel::Scripts::Map::ScrollableMap
{
class ContentStretchController;
class LevelPin;
class ScrollMap;
class SimpleMapDecorator;

// The scrollable map: repeats the authored stretch of pins upward until every level has one, marks each pin
// locked, opened or current against "Level", keeps a marker on the current level and scrolls it to the middle
// of the view. After a win the view glides from the level just won to the one it opened.
class ScrollableMapManager : public System::SingletonBehaviour<ScrollableMapManager>
{
public:
    const engine::Prefab* levelPinTemplate = nullptr;
    const engine::Prefab* markerTemplate = nullptr;
    engine::WeakRef<engine::Transform> levelsGrid;
    engine::WeakRef<ContentStretchController> contentStretchController;
    engine::WeakRef<ScrollMap> scrollMap;
    engine::WeakRef<GUI::CustomButton> backButton;
    engine::WeakRef<SimpleMapDecorator> decorator;
    float levelSegmentGap = 160;
    // Dots join the pins in number order, one every `pathDotSpacing` units.
    engine::WeakRef<engine::Transform> pathRoot;
    float pathDotSpacing = 46;
    std::vector<engine::WeakRef<LevelPin>> openedLevels;
    // The content width the pins' places are authored for: a wider view (a landscape screen) spreads them
    // across its width, at most `maxSpread` times as far from the middle.
    float authoredWidth = 1080;
    float maxSpread = 1.7f;
    // Every pin's position, lowest first.
    std::vector<engine::Vector3> debugPath;

    void UpdateLevelPinsAfterWin();
    void RepeatLevelsVertically(const std::vector<LevelPin*>& originalLevels, int repetitions);
    // How many repeated stretches give every level a pin: none without authored pins.
    static int RepetitionsFor(int totalLevels, int basePins);
    engine::Vector3 GetPositionOpenedLevel() const;
    // Plays level `number` when it exists and is unlocked.
    void OpenLevel(int number);
    void OpenLevel();
    // Every pin under the grid, by number.
    std::vector<LevelPin*> Pins() const;
    LevelPin* PinOf(int number) const;
    bool IsStarted() const { return _started; }
    // Makes the content `width` wide and spreads the pins, their path, the marker and the pictures over it.
    void FitWidth(float width);
    float spread() const { return _spread; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Mark(LevelPin* pin, int current, int total);
    void PlaceMarker();
    void DrawPath(const std::vector<LevelPin*>& pins);
    engine::GameObject* FindMarker() const;

    bool _started = false;
    // "Level" when the map last showed it, so a newly opened level is glided to.
    int _shownLevel = 0;
    std::optional<float> _markerRest;
    float _spread = 1;
};
} // namespace Tessel::Scripts::Map::ScrollableMap
