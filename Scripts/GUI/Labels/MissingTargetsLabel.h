#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::GUI::Labels
{
// Tells a player who lost what was still missing ("Missing: 2 Star, 1 Heart").
class MissingTargetsLabel : public engine::Component
{
public:
    engine::WeakRef<engine::Text> text;

    void Refresh();

protected:
    void OnEnable() override;
};
} // namespace Tessel::Scripts::GUI::Labels
