#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class GameObject;
class Text;
} // namespace engine

namespace Tessel::Scripts::Popups::Reward
{
// One segment of the wheel: its amount, and the light that marks it as the winner.
class RewardVisual : public engine::Component
{
public:
    engine::WeakRef<engine::Text> countText;
    engine::WeakRef<engine::GameObject> highlight;

    void SetCount(int count);
    void SetHighlighted(bool on);
    bool highlighted() const { return _highlighted; }

    void DumpState(nlohmann::json& state) const override;

private:
    bool _highlighted = false;
};
} // namespace Tessel::Scripts::Popups::Reward
