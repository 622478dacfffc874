#pragma once
#include "engine/core/Component.h"

namespace Tessel::Scripts::Popups
{
// Coins leaving the balance: its children burst up and out from where the price was paid, fade, and the
// effect removes itself.
class CoinsSpendFX : public engine::Component
{
public:
    static constexpr float kSeconds = 0.6f;
    static constexpr float kRise = 160; // reference units

    void DumpState(nlohmann::json& state) const override;

protected:
    void Start() override;
};
} // namespace Tessel::Scripts::Popups
