/*
 * Paints one block from its item template and keeps the small cube in step with what is visible of
 * the tile. UpdateColor and SetTransparency both choose the look for the current mode first and
 * decide the cube last, because the cube copies the top layer's colour and alpha. Changes of the
 * group's alpha arrive through a listener that WatchGroup moves whenever another group is set. The
 * 3D flag and the mode are read from the game manager at each decision, not stored in the item.
 */
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Bonus.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCube.h"
#include <map>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
namespace
{
// Below this the cube would only be a smudge under a faded block.
constexpr float kCubeAlphaThreshold = 0.1f;

// Overlay pictures by asset path; a missing picture is looked up (and warned about) once.
const engine::Sprite& OverlaySprite(const std::string& path)
{
    static std::map<std::string, engine::Sprite> cache;
    // The sprites' textures go with the texture store.
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("item overlays", [] { cache.clear(); });
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    engine::Sprite sprite;
    if (!path.empty())
    {
        const auto file = engine::AssetDatabase::ResolvePath(path, engine::AssetKind::Image);
        if (!file.empty())
            sprite = engine::Sprite::FromTexture(engine::TextureStore::LoadFile(file.string()));
    }
    // A path that did not resolve is stored too, as an empty sprite. Map entries stay in place as
    // others are added, so the returned reference holds until the cache is cleared.
    return cache.emplace(path, sprite).first->second;
}

// The game manager, or none. A scene without one would be searched by every item every frame; a miss is
// remembered for the rest of the frame.
System::GameManager* Manager()
{
    // A missing manager is looked for once per frame, not once per item.
    static uint64_t missFrame = 0;
    const uint64_t frame = engine::FrameLoop::Instance().serial();
    if (missFrame == frame) return nullptr;
    System::GameManager* manager = System::GameManager::instance();
    if (!manager) missFrame = frame;
    return manager;
}

bool Timed3D()
{
    auto* manager = Manager();
    return manager && manager->is3D && manager->GetGameMode() == Enums::EGameMode::Timed;
}

bool Is3D()
{
    auto* manager = Manager();
    return manager && manager->is3D;
}

// Accepts null and leaves an object alone that is already in the wanted state, so repeated calls
// from Set3D and UpdateCube switch nothing twice.
void SetActive(engine::Component* c, bool active)
{
    if (c && c->gameObject()->activeSelf() != active) c->gameObject()->SetActive(active);
}
} // namespace

// The order must match the colour array in UpdateColor, which pairs the two by index. An unset
// layer stays in the list as null, so callers test each pointer.
std::vector<engine::Image*> Item::Layers() const
{
    return {backgroundColor.Get(), underlayColor.Get(), bottomColor.Get(), topColor.Get(),
            leftColor.Get(),       rightColor.Get(),    overlayColor.Get()};
}

void Item::Awake()
{
    if (Bonus* b = bonus.Get()) b->gameObject()->SetActive(false);
    // A group already assigned wins over the one on the item's own object; this has to be settled
    // before WatchGroup attaches the listener.
    if (!group) group = GetComponent<engine::CanvasGroup>();
    WatchGroup();
    if (itemTemplate) UpdateColor(itemTemplate);
}

void Item::WatchGroup()
{
    engine::CanvasGroup* g = group.Get();
    // Awake and every OnEnable come through here; without this test each enable would add another
    // listener to the same group.
    if (g == _watched.Get()) return;
    if (engine::CanvasGroup* old = _watched.Get()) old->onAlphaChanged.RemoveAll(this);
    _watched.Reset(g);
    if (!g) return;
    // The listener holds the item weakly and does nothing once it is gone; `this` serves only as
    // the key for RemoveAll.
    engine::WeakRef<Item> self(this);
    g->onAlphaChanged.AddListener(
        [self](float)
        {
            if (Item* item = self.Get()) item->UpdateCube();
        },
        this);
}

void Item::OnDestroy()
{
    if (engine::CanvasGroup* g = _watched.Get()) g->onAlphaChanged.RemoveAll(this);
    _watched.Reset();
}

void Item::OnEnable()
{
    WatchGroup();
    // The flag or the top colour may have changed while the item was out of the scene.
    UpdateCube();
    if (skins.empty() || !skinImage) return;
    const int number = engine::PlayerPrefs::GetInt(System::PrefKeys::CurrentSkin, 0);
    // With three skins, 0 to 2 are accepted; 3 or -1 logs a warning and leaves the skin layer as
    // it was.
    if (number < 0 || number >= static_cast<int>(skins.size()))
    {
        engine::Log::Warning("Item: no skin " + std::to_string(number));
        return;
    }
    const engine::Sprite& skin = skins[static_cast<size_t>(number)];
    skinImage->SetSprite(skin);
    // An empty skin entry is the plain tile: keep the layer clear rather than drawing a white square.
    skinImage->SetAlpha(skin.valid() ? 1.0f : 0.0f);
}

void Item::FillIcon(const std::shared_ptr<LevelsData::ScriptableData>& iconScriptable)
{
    // An asset of another type casts to null, which UpdateColor takes as "no template".
    UpdateColor(std::dynamic_pointer_cast<LevelsData::ItemTemplate>(iconScriptable));
}

void Item::UpdateColor(const std::shared_ptr<LevelsData::ItemTemplate>& template_)
{
    ++_repaints;
    Set3D();
    itemTemplate = template_;
    // A null template has by now counted as a repaint and cleared itemTemplate, but the layers
    // keep their last colours.
    if (!template_) return;
    // Each colour brings its own alpha, so a fade set earlier by SetTransparency is overwritten on
    // the layers.
    const engine::Color colors[] = {
        template_->backgroundColor, template_->underlayColor, template_->bottomColor, template_->topColor,
        template_->leftColor,       template_->rightColor,    template_->overlayColor};
    const auto layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i]) layers[i]->SetColor(colors[i]);
    if (overlayImage) overlayImage->SetSprite(OverlaySprite(template_->overlaySprite));
    UpdateCube();
}

void Item::Set3D()
{
    const bool flat = Timed3D();
    for (engine::Image* layer : Layers())
        SetActive(layer, !flat);
    SetActive(overlayImage.Get(), flat);
}

// Null hides the icon. The kind is stored even when there is no Bonus component, so HasBonusItem
// does not depend on the icon.
void Item::SetBonus(const std::shared_ptr<LevelsData::BonusItemTemplate>& template_)
{
    ++_repaints;
    bonusItemTemplate = template_;
    if (Bonus* b = bonus.Get())
    {
        b->gameObject()->SetActive(template_ != nullptr);
        b->UpdateColor(template_);
    }
}

void Item::ClearBonus()
{
    ++_repaints;
    bonusItemTemplate.reset();
    if (Bonus* b = bonus.Get()) b->gameObject()->SetActive(false);
}

// Fades the layers themselves and leaves the group's alpha alone; the two are separate inputs to
// UpdateCube.
void Item::SetTransparency(float alpha)
{
    Set3D();
    for (engine::Image* layer : Layers())
        if (layer) layer->SetAlpha(alpha);
    if (overlayImage) overlayImage->SetColor({1, 1, 1, alpha});
    if (Bonus* b = bonus.Get()) b->SetTransparency(alpha);
    UpdateCube();
}

float Item::GetAlpha() const
{
    const engine::CanvasGroup* g = group.Get();
    return g ? g->alpha() : 1.0f;
}

void Item::UpdateCube()
{
    engine::UiCube* c = cube.Get();
    if (!c) return;
    const engine::Image* top = topColor.Get();
    // The two alphas are tested separately, not multiplied: 0.3 and 0.3 show the cube, while 1.0
    // and 0.05 hide it.
    const bool show =
        !Is3D() && top && top->color().a > kCubeAlphaThreshold && GetAlpha() > kCubeAlphaThreshold;
    if (show) c->SetColor(top->color());
    SetActive(c, show);
}

bool Item::IsCubeShown() const
{
    const engine::UiCube* c = cube.Get();
    return c && c->gameObject()->activeSelf();
}

void Item::DumpState(nlohmann::json& state) const
{
    state["itemKind"] = itemTemplate ? nlohmann::json(itemTemplate->path()) : nlohmann::json();
    state["bonusKind"] = bonusItemTemplate ? nlohmann::json(bonusItemTemplate->path()) : nlohmann::json();
    state["opacity"] = GetAlpha();
    state["position"] = {position.x, position.y};
    state["cube"] = IsCubeShown();
}
} // namespace Tessel::Scripts::Gameplay
