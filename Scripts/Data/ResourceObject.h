#pragma once
#include "Scripts/System/CallbackList.h"
#include "engine/assets/DataAsset.h"
#include <string>

namespace Tessel::Scripts::Data
{
// A named, persistent whole-number amount of the player's ("Coins", "Score", "TimedBestScore"). Its asset
// name is its key in the preferences store.
class ResourceObject : public engine::DataAsset
{
public:
    int Resource = 0;
    std::string sound; // audio asset path played when a reward of it lands
    System::CallbackList<int> OnResourceUpdate;

    const std::string& ResourceName() const { return name(); }
    virtual int DefaultValue() const = 0;
    virtual void ResetResource() = 0;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::Data
