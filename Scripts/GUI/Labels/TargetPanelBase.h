#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace Tessel::Scripts::Gameplay::Managers
{
class TargetManager;
}

namespace Tessel::Scripts::GUI::Labels
{
// A list of target entries that finds the target manager when it is shown.
class TargetPanelBase : public engine::Component
{
public:
    engine::WeakRef<Gameplay::Managers::TargetManager> targetManager;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnEnableInternal() = 0;
    virtual void OnDisableInternal() {}
};
} // namespace Tessel::Scripts::GUI::Labels
