#pragma once
#include "Scripts/LevelsData/ScriptableData.h"
#include "engine/core/Color.h"
#include <string>
#include <string_view>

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

    // Item kinds live directly in "Items". A cell naming any other path is refused before it is loaded:
    // loading a level or a setting as an item kind would leave that wrong object cached under its path.
    static constexpr std::string_view Folder = "Items";
    static bool IsKindPath(std::string_view path);

    bool HasCustomTemplate() const { return !customItemTemplate.empty(); }
    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::LevelsData
