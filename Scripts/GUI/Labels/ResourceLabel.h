#pragma once
#include "Scripts/Data/ResourceObject.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <memory>

namespace engine
{
class Text;
}

namespace Tessel::Scripts::GUI::Labels
{
// A counter on screen that follows one resource: it shows the amount when enabled and every change after,
// without polling.
class ResourceLabel : public engine::Component
{
public:
    std::shared_ptr<Data::ResourceObject> resourceObject;
    engine::WeakRef<engine::Text> text;

    virtual void UpdateValue(int count);

    // Keeps part of the amount off the display while its reward is still flying in, so the counter rises
    // when the coins land although the amount was credited (and saved) at once.
    void Hold(int amount);
    void Release(int amount);
    int held() const { return _held; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The resource subscribed to, so a swap of resourceObject while enabled still unsubscribes.
    std::shared_ptr<Data::ResourceObject> _subscribed;
    int _held = 0;
    int _count = 0; // the amount last heard of
};
} // namespace Tessel::Scripts::GUI::Labels
