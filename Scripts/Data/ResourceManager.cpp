/*
 * Loads the resource assets, has each one read its stored amount, and serves lookups by name.
 * Consume and the static Find both go through GetResource, which goes through Resources, so a
 * lookup can fill the registry before Awake has run.
 */
#include "Scripts/Data/ResourceManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Data
{
void ResourceManager::Awake()
{
    SingletonBehaviour<ResourceManager>::Awake();
    if (isDuplicate()) return;
    Init();
}

void ResourceManager::Init()
{
    resources = engine::AssetDatabase::LoadAll<ResourceObject>(kFolder);
    for (const auto& resource : resources)
        resource->LoadPrefs();
}

const std::vector<std::shared_ptr<ResourceObject>>& ResourceManager::Resources()
{
    // A list that stays empty is loaded again on every call.
    if (resources.empty()) Init();
    return resources;
}

// The pointer does not own the resource; the `resources` list shares ownership, so don't rely on
// the pointer after that list is replaced.
ResourceObject* ResourceManager::GetResource(std::string_view resourceName)
{
    for (const auto& resource : Resources())
        if (resource && resource->ResourceName() == resourceName) return resource.get();
    return nullptr;
}

bool ResourceManager::Consume(std::string_view resourceName, int amount)
{
    ResourceObject* resource = GetResource(resourceName);
    if (!resource)
    {
        engine::Log::Error("Resource " + std::string(resourceName) + " not found");
        return false;
    }
    return resource->Consume(amount);
}

ResourceObject* ResourceManager::Find(std::string_view resourceName)
{
    ResourceManager* manager = instance();
    return manager ? manager->GetResource(resourceName) : nullptr;
}

void ResourceManager::DumpState(nlohmann::json& state) const
{
    nlohmann::json amounts = nlohmann::json::object();
    // Reads the member directly, so a dump never triggers loading. For repeated names the first is
    // kept, the same one GetResource returns.
    for (const auto& resource : resources)
        if (resource && !amounts.contains(resource->ResourceName()))
            amounts[resource->ResourceName()] = resource->Resource;
    state["resources"] = std::move(amounts);
}
} // namespace Tessel::Scripts::Data
