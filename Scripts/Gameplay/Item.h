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
    // Whether the cube is drawn. It is decided again on every change it depends on: the group's alpha, the
    // top layer's colour (set only through UpdateColor and SetTransparency), the game manager's is3D (it
    // tells the items when it sees the flag change) and the item coming into the scene.
    bool IsCubeShown() const;
    // Decides the cube now.
    void UpdateCube();
    // Counts the calls that repaint the item over a SetTransparency (UpdateColor, SetBonus, ClearBonus), so
    // a tray slot knows when to fade its piece again.
    uint32_t RepaintCount() const { return _repaints; }
    // The seven layers in field order.
    std::vector<engine::Image*> Layers() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Follows `group`'s alpha; a group set after Awake is picked up when the item is next enabled.
    void WatchGroup();
    engine::WeakRef<engine::CanvasGroup> _watched;
    uint32_t _repaints = 0;
};
} // namespace Tessel::Scripts::Gameplay
