#pragma once
#include "Scripts/Gameplay/FillAndPreview.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <memory>

namespace engine
{
class Image;
struct Sprite;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class BonusItemTemplate;
}

namespace Tessel::Scripts::Gameplay
{
// The bonus icon on an item: the kind's sprite at its pixel size, shrunk so its longer side is at most
// `_side`.
class Bonus : public FillAndPreview
{
public:
    engine::WeakRef<engine::Image> image;
    std::shared_ptr<LevelsData::BonusItemTemplate> bonusItemTemplate;
    int _side = 62;

    void FillIcon(const std::shared_ptr<LevelsData::ScriptableData>& iconScriptable) override;
    void UpdateColor(const std::shared_ptr<LevelsData::BonusItemTemplate>& template_);
    void SetTransparency(float alpha);

    // Puts `sprite` on the icon and sizes it (UpdateColor after loading the kind's sprite).
    void ShowSprite(const engine::Sprite& sprite);
    // The icon size for a sprite of `pixels`: unchanged when it fits within `side`, else the longer side
    // becomes `side`.
    static engine::Vector2 FitSize(engine::Vector2 pixels, int side);

    void DumpState(nlohmann::json& state) const override;
};
} // namespace Tessel::Scripts::Gameplay
