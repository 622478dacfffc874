#pragma once
#include "engine/core/Component.h"
#include <memory>

namespace Tessel::Scripts::LevelsData
{
class ScriptableData;
}

namespace Tessel::Scripts::Gameplay
{
// A component that shows one data asset (an item kind, a bonus kind).
class FillAndPreview : public engine::Component
{
public:
    virtual void FillIcon(const std::shared_ptr<LevelsData::ScriptableData>& iconScriptable) = 0;
};
} // namespace Tessel::Scripts::Gameplay
