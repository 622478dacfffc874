/*
 * Keeps an integer amount in memory in step with its entry in PlayerPrefs. LoadPrefs pulls the
 * stored value in, while Add, Set and Consume check their argument, change Resource, write it
 * through Store and only then notify, so a listener that reads the store already finds the new
 * amount. Read does not load at once; it only schedules a LoadPrefs.
 */
#include "Scripts/Data/ResourceObject.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/DelayedCall.h"
#include <climits>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Data
{
using engine::PlayerPrefs;

void ResourceObject::Read(const nlohmann::json& json)
{
    engine::JsonFields::Read(json, "sound", sound);
    // The second read runs on the frame loop, so it can never interleave with a change of the amount.
    engine::DelayedCall::Run(
        kReloadDelaySeconds, [this] { LoadPrefs(); }, this, true);
}

int ResourceObject::LoadResource() const
{
    if (!PlayerPrefs::HasKey(ResourceName())) return DefaultValue();
    const int stored = PlayerPrefs::GetInt(ResourceName(), DefaultValue());
    if (stored >= 0) return stored;
    engine::Log::Warning("Resource " + ResourceName() + " stored as " + std::to_string(stored) +
                         "; read as " + std::to_string(DefaultValue()));
    return DefaultValue();
}

void ResourceObject::LoadPrefs()
{
    const int loaded = LoadResource();
    // Compared before the assignment below, which would otherwise make the two equal and silence
    // the notification.
    const bool changed = loaded != Resource;
    Resource = loaded;
    if (changed) OnResourceChanged();
}

bool ResourceObject::RefuseNegative(const char* operation, int amount) const
{
    if (amount >= 0) return false;
    engine::Log::Error(std::string(operation) + " of " + std::to_string(amount) + " " + ResourceName() +
                       " refused: amounts are never negative");
    return true;
}

void ResourceObject::Store()
{
    PlayerPrefs::SetInt(ResourceName(), Resource);
    PlayerPrefs::Save();
}

void ResourceObject::Add(int amount)
{
    if (RefuseNegative("Add", amount)) return;
    // The test is arranged so that it cannot overflow: with Resource at INT_MAX - 5 and amount 10,
    // Resource exceeds INT_MAX - 10 and the sum stops at INT_MAX. The refusal above keeps amount
    // from being negative, which INT_MAX - amount relies on.
    Resource = Resource > INT_MAX - amount ? INT_MAX : Resource + amount;
    // Flushed at once like every other change: a reward must survive the app being killed.
    Store();
    OnResourceChanged();
}

void ResourceObject::Set(int amount)
{
    if (RefuseNegative("Set", amount)) return;
    Resource = amount;
    Store();
    OnResourceChanged();
}

bool ResourceObject::Consume(int amount)
{
    if (RefuseNegative("Consume", amount)) return false;
    // An amount of 0 passes whenever Resource is not negative, and still writes and notifies.
    if (!IsEnough(amount)) return false;
    Resource -= amount;
    Store();
    OnResourceChanged();
    return true;
}

bool ResourceObject::IsEnough(int targetAmount) const
{
    if (Resource >= targetAmount) return true;
    engine::Log::Info("Not enough " + ResourceName());
    return false;
}

void ResourceObject::OnResourceChanged() const
{
    OnResourceUpdate.Invoke(Resource);
}
} // namespace Tessel::Scripts::Data
