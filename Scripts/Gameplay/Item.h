#pragma once
#include "Scripts/Gameplay/FillAndPreview.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Sprite.h"
#include <memory>
#include <vector>

namespace engine
{
class Image;
class UiCube;
class CanvasGroup;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class ItemTemplate;
class BonusItemTemplate;
} // namespace Tessel::Scripts::LevelsData

namespace Tessel::Scripts::Gameplay
{
class Bonus;

// The visible block: seven coloured layers (a bevelled tile), the skin layer, a small cube in the top colour,
// the flat overlay picture used in Timed 3D play, and an optional bonus icon, all under one opacity group.
class Item : public FillAndPreview
{
public:
    std::shared_ptr<LevelsData::ItemTemplate> itemTemplate;
    engine::WeakRef<engine::Image> backgroundColor;
    engine::WeakRef<engine::Image> underlayColor;
    engine::WeakRef<engine::Image> bottomColor;
    engine::WeakRef<engine::Image> topColor;
    engine::WeakRef<engine::Image> leftColor;
    engine::WeakRef<engine::Image> rightColor;
    engine::WeakRef<engine::Image> overlayColor;
    engine::WeakRef<engine::Image> skinImage;
    engine::WeakRef<engine::UiCube> cube;
    engine::Vector2Int position{0, 0};
    engine::WeakRef<Bonus> bonus;
    engine::WeakRef<engine::Image> overlayImage;
    std::shared_ptr<LevelsData::BonusItemTemplate> bonusItemTemplate;
    engine::WeakRef<engine::CanvasGroup> group;
    std::vector<engine::Sprite> skins;

    void FillIcon(const std::shared_ptr<LevelsData::ScriptableData>& iconScriptable) override;
    void UpdateColor(const std::shared_ptr<LevelsData::ItemTemplate>& template_);
    // Coloured layers, or only the overlay picture in Timed 3D play.
    void Set3D();
    void SetBonus(const std::shared_ptr<LevelsData::BonusItemTemplate>& template_);
    void ClearBonus();
    bool HasBonusItem() const { return bonusItemTemplate != nullptr; }
    void SetTransparency(float alpha);
    void SetPosition(engine::Vector2Int value) { position = value; }
    engine::Vector2Int GetPosition() const { return position; }

    // The opacity group's alpha (1 without a group).
    float GetAlpha() const;
    // Whether the cube was drawn on the last decision (every frame, and after each state change).
    bool IsCubeShown() const;
    // Re-decides the cube now (Update does it every frame).
    void UpdateCube();
    // The seven layers in field order.
    std::vector<engine::Image*> Layers() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
} // namespace Tessel::Scripts::Gameplay
