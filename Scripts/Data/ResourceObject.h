#pragma once
#include "Scripts/System/CallbackList.h"
#include "engine/assets/DataAsset.h"
#include <string>

namespace Tessel::Scripts::Data
{
// A named, persistent whole-number amount of the player's ("Coins", "Score", "TimedBestScore"). Its asset
// name is its key in the preferences store. Every change writes the store, flushes it and notifies the
// listeners with the new amount, so a counter on screen never polls and a killed app loses nothing.
class ResourceObject : public engine::DataAsset
{
public:
    // The store is read once more this long after loading.
    static constexpr float kReloadDelaySeconds = 1.0f;

    int Resource = 0;
    std::string sound; // audio asset path played when a reward of it lands
    System::CallbackList<int> OnResourceUpdate;

    const std::string& ResourceName() const { return name(); }
    virtual int DefaultValue() const = 0;
    virtual void ResetResource() = 0;

    // The stored amount, or DefaultValue when the store has none (or holds a negative one, warned).
    int LoadResource() const;
    // Resource := LoadResource(); listeners hear of it only when the amount changed.
    void LoadPrefs();

    // Amounts below 0 are refused with an error line and change nothing; a sum past the int range stops at
    // its top.
    void Add(int amount);
    void Set(int amount);
    // Spends when there is enough; false (nothing written, nobody notified) otherwise.
    virtual bool Consume(int amount);
    // Whether Resource is at least targetAmount; logs "Not enough <name>" when short.
    bool IsEnough(int targetAmount) const;
    int GetValue() const { return Resource; }
    void OnResourceChanged() const;

    void Read(const nlohmann::json& json) override;

private:
    bool RefuseNegative(const char* operation, int amount) const;
    void Store();
};
} // namespace Tessel::Scripts::Data
