#pragma once
#include "Scripts/Enums/ScreenOrientation.h"
#include "Scripts/GUI/Orientation/IOrientationTransformable.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <map>
#include <vector>

namespace engine
{
class GameObject;
}

namespace Tessel::Scripts::GUI::Orientation
{
// Watches the screen's proportions and gives every registered object its layout for the orientation.
class OrientationManager : public engine::Component
{
public:
    bool checkOnUpdate = true;
    bool findTransformableObjectsOnStart = true;
    bool detectInEditor = true; // authoring only
    Enums::ScreenOrientation currentOrientation = Enums::ScreenOrientation::Portrait;
    bool initialized = false;

    static Enums::ScreenOrientation DetermineCurrentOrientation();
    bool IsLandscape() const { return currentOrientation == Enums::ScreenOrientation::Landscape; }
    Enums::ScreenOrientation GetCurrentOrientation() const { return currentOrientation; }

    // `owner` is the scene object behind `obj`: once it is destroyed the registration is dropped.
    void RegisterConfiguration(IOrientationTransformable* obj, engine::Component* owner,
                               Enums::ScreenOrientation orientation, const ObjectConfiguration& config);
    // Gives the object an OrientationTransformableObject if it has none, and registers that.
    void RegisterConfiguration(engine::GameObject* go, Enums::ScreenOrientation orientation,
                               const ObjectConfiguration& config);
    void Unregister(IOrientationTransformable* obj);
    void ApplyConfigurations();
    void RefreshAllConfigurations() { ApplyConfigurations(); }
    void FindAndRegisterTransformables();
    static void UpdateAllTransformables();

    // Registered objects still alive.
    size_t RegisteredCount() const;
    // Times the configurations were applied, for tests and the dump.
    int applyCount() const { return _applyCount; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void Update() override;

private:
    struct Entry
    {
        engine::WeakRef<engine::Component> owner;
        std::map<Enums::ScreenOrientation, ObjectConfiguration> configs;
    };
    void Prune();
    std::map<IOrientationTransformable*, Entry> _objects;
    // Registration order, so objects are placed parents first, as they were registered.
    std::vector<IOrientationTransformable*> _order;
    int _applyCount = 0;
};
} // namespace Tessel::Scripts::GUI::Orientation
