#pragma once
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/System/SingletonBehaviour.h"
#include <memory>
#include <string_view>
#include <vector>

namespace Tessel::Scripts::Data
{
// The registry of every resource asset under "Variables", loaded once and handed out by name.
class ResourceManager : public System::SingletonBehaviour<ResourceManager>
{
public:
    // The resources' names are their store keys, in System::PrefKeys ("Coins", "Score", "TimedBestScore").
    static constexpr std::string_view kFolder = "Variables";

    std::vector<std::shared_ptr<ResourceObject>> resources;

    // Loads every resource asset of the folder and its stored amount.
    void Init();
    // The array, filled first when it is empty.
    const std::vector<std::shared_ptr<ResourceObject>>& Resources();
    void SetResources(std::vector<std::shared_ptr<ResourceObject>> value) { resources = std::move(value); }

    // The first resource of that exact name, or none.
    ResourceObject* GetResource(std::string_view resourceName);
    // Logs "Resource <name> not found" and returns false when no resource bears the name.
    bool Consume(std::string_view resourceName, int amount);

    // The named resource of the scene's registry; none (and nothing logged) without a registry.
    static ResourceObject* Find(std::string_view resourceName);

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Data
