#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::GUI::Labels
{
// Marks a text other components look up; takes the text on its own object when none is set.
class Label : public engine::Component
{
public:
    engine::WeakRef<engine::Text> label;

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::GUI::Labels
