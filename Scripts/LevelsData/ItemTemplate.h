#pragma once
#include "Scripts/LevelsData/ScriptableData.h"
#include "engine/core/Color.h"
#include <string>

namespace Tessel::Scripts::LevelsData
{
// One kind of item: a block colour (seven layer colours) or a special block. Saved games name a kind by its
// asset path ("Items/ItemTemplate 3"), so the path is the kind's lasting identity.
class ItemTemplate : public ScriptableData
{
public:
    engine::Color backgroundColor;
    engine::Color underlayColor;
    engine::Color bottomColor;
    engine::Color topColor;
    engine::Color leftColor;
    engine::Color rightColor;
    engine::Color overlayColor;
    std::string customItemTemplate; // object template name of a stand-in item, or empty
    std::string overlaySprite;      // image asset path
    bool isTower = false;

    bool HasCustomTemplate() const { return !customItemTemplate.empty(); }
    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::LevelsData
