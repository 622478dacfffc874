/*
 * Keeps a table of layout objects with a configuration per orientation and reapplies the matching
 * one when the screen turns. Objects enter through RegisterConfiguration, which places them at
 * once if the orientation given is the current one; Start and Update detect the orientation and
 * hand over to ApplyConfigurations for a full pass. The _objects map and the _order list must hold
 * the same keys, so additions and removals touch both.
 */
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/GUI/Orientation/OrientationTransformableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI::Orientation
{
using Enums::ScreenOrientation;

// Landscape needs a width strictly greater than the height, so a square screen, say 1000 by 1000,
// counts as Portrait.
ScreenOrientation OrientationManager::DetermineCurrentOrientation()
{
    return engine::Screen::height() < engine::Screen::width() ? ScreenOrientation::Landscape
                                                              : ScreenOrientation::Portrait;
}

void OrientationManager::Start()
{
    // Detection comes first, since registering compares each configuration with
    // currentOrientation, which is Portrait until set.
    currentOrientation = DetermineCurrentOrientation();
    if (findTransformableObjectsOnStart) FindAndRegisterTransformables();
    ApplyConfigurations();
    initialized = true;
}

void OrientationManager::Update()
{
    if (!checkOnUpdate) return;
    const ScreenOrientation now = DetermineCurrentOrientation();
    // Clearing initialized forces a pass on the next check even when the orientation has not
    // changed.
    if (now == currentOrientation && initialized) return;
    currentOrientation = now;
    initialized = true;
    ApplyConfigurations();
}

void OrientationManager::RegisterConfiguration(IOrientationTransformable* obj, engine::Component* owner,
                                               ScreenOrientation orientation,
                                               const ObjectConfiguration& config)
{
    if (!obj || !owner) return;
    Prune();
    // An existing entry is reused, so an object's second orientation joins the first and its place
    // in _order stays; repeating an orientation overwrites its configuration.
    auto [it, added] = _objects.try_emplace(obj);
    if (added) _order.push_back(obj);
    it->second.owner.Reset(owner);
    it->second.configs[orientation] = config;
    if (orientation == currentOrientation) obj->ApplyConfiguration(config);
}

void OrientationManager::RegisterConfiguration(engine::GameObject* go, ScreenOrientation orientation,
                                               const ObjectConfiguration& config)
{
    if (!go) return;
    auto* transformable = go->GetComponent<OrientationTransformableObject>();
    if (!transformable) transformable = go->AddComponent<OrientationTransformableObject>();
    RegisterConfiguration(transformable, transformable, orientation, config);
}

void OrientationManager::Unregister(IOrientationTransformable* obj)
{
    if (_objects.erase(obj) > 0) _order.erase(std::remove(_order.begin(), _order.end(), obj), _order.end());
}

void OrientationManager::Prune()
{
    // A destroyed object's address may be handed to a new one: its entry goes before anything reads it.
    for (auto it = _objects.begin(); it != _objects.end();)
    {
        if (it->second.owner.Get())
        {
            ++it;
            continue;
        }
        _order.erase(std::remove(_order.begin(), _order.end(), it->first), _order.end());
        it = _objects.erase(it);
    }
}

void OrientationManager::ApplyConfigurations()
{
    Prune();
    // The pass walks a copy because ApplyConfiguration is a virtual call that may register or
    // unregister objects; the lookup below then skips those that went meanwhile.
    for (IOrientationTransformable* obj : std::vector<IOrientationTransformable*>(_order))
    {
        auto it = _objects.find(obj);
        if (it == _objects.end() || !it->second.owner.Get()) continue;
        auto config = it->second.configs.find(currentOrientation);
        if (config != it->second.configs.end()) obj->ApplyConfiguration(config->second);
    }
    ++_applyCount;
    engine::Log::Info("[PLAY] Applied configurations for " +
                      std::string(Enums::ToString(currentOrientation)) + " orientation");
}

void OrientationManager::FindAndRegisterTransformables()
{
    // An object tied to another live manager is left alone; one with no live manager is adopted.
    for (OrientationTransformableObject* obj :
         engine::FindObjectsOfType<OrientationTransformableObject>(true))
        if (obj->orientationManager.Get() == this || !obj->orientationManager.Get())
        {
            obj->orientationManager.Reset(this);
            RegisterConfiguration(obj, obj, ScreenOrientation::Landscape,
                                  obj->landscapeConfig.ToObjectConfiguration());
            RegisterConfiguration(obj, obj, ScreenOrientation::Portrait,
                                  obj->portraitConfig.ToObjectConfiguration());
        }
}

// Each manager reapplies the orientation it last stored; the screen is not measured again here.
void OrientationManager::UpdateAllTransformables()
{
    const auto managers = engine::FindObjectsOfType<OrientationManager>();
    if (managers.empty())
    {
        engine::Log::Warning("No OrientationManager instance found to update transformables.");
        return;
    }
    for (OrientationManager* manager : managers)
        manager->ApplyConfigurations();
}

// Dead entries stay in the map until the next Prune, so the live ones are counted rather than the
// map's size.
size_t OrientationManager::RegisteredCount() const
{
    return static_cast<size_t>(std::count_if(_objects.begin(), _objects.end(),
                                             [](const auto& e) { return e.second.owner.Get() != nullptr; }));
}

void OrientationManager::DumpState(nlohmann::json& state) const
{
    state["orientation"] = std::string(Enums::ToString(currentOrientation));
    state["orientationInitialized"] = initialized;
    state["registeredObjects"] = RegisteredCount();
    state["orientationApplied"] = _applyCount;
}
} // namespace Tessel::Scripts::GUI::Orientation
