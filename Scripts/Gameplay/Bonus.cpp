/*
 * Shows a bonus kind as an icon. FillIcon narrows a general asset to a bonus template, UpdateColor
 * stores it and loads its picture, and ShowSprite displays and sizes the result. A null template,
 * or an asset of another type, clears the stored kind but leaves the shown picture as it was.
 */
#include "Scripts/Gameplay/Bonus.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
void Bonus::FillIcon(const std::shared_ptr<LevelsData::ScriptableData>& iconScriptable)
{
    UpdateColor(std::dynamic_pointer_cast<LevelsData::BonusItemTemplate>(iconScriptable));
}

void Bonus::UpdateColor(const std::shared_ptr<LevelsData::BonusItemTemplate>& template_)
{
    bonusItemTemplate = template_;
    if (!template_) return;
    engine::Sprite sprite;
    // A kind without a picture shows an empty icon; only a named picture that is missing is worth a warning.
    if (!template_->sprite.empty())
    {
        const auto file = engine::AssetDatabase::ResolvePath(template_->sprite, engine::AssetKind::Image);
        if (!file.empty())
            sprite = engine::Sprite::FromTexture(engine::TextureStore::LoadFile(file.string()));
    }
    // Runs even when the sprite stayed empty, so the picture of the previous kind does not remain
    // on the icon.
    ShowSprite(sprite);
}

void Bonus::ShowSprite(const engine::Sprite& sprite)
{
    engine::Image* icon = image.Get();
    if (!icon) return;
    icon->SetSprite(sprite);
    if (auto* rect = icon->rectTransform()) rect->SetSizeDelta(FitSize(sprite.rect(), _side));
}

// With side 62, 50 × 40 stays as it is, 124 × 31 becomes 62 × 15.5, and the square 80 × 80 takes
// the last branch and becomes 62 × 62.
engine::Vector2 Bonus::FitSize(engine::Vector2 pixels, int side)
{
    const float s = static_cast<float>(side);
    if (pixels.x <= s && pixels.y <= s) return pixels;
    if (pixels.x > pixels.y) return {s, pixels.y * s / pixels.x};
    return {pixels.x * s / pixels.y, s};
}

void Bonus::SetTransparency(float alpha)
{
    if (engine::Image* icon = image.Get()) icon->SetAlpha(alpha);
}

void Bonus::DumpState(nlohmann::json& state) const
{
    state["bonusIcon"] = bonusItemTemplate ? nlohmann::json(bonusItemTemplate->path()) : nlohmann::json();
}
} // namespace Tessel::Scripts::Gameplay
