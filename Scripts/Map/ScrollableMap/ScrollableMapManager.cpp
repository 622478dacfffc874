/*
 * Builds the scrollable map and keeps it in step with the player's progress. Start takes the pins
 * already in the grid as the first stretch, clones them upwards until the levels are covered, then
 * draws the path, sizes the content, places the marker and scrolls to the current level. Later
 * openings go through OnEnable, which only refreshes the pins, marker and scroll position. Mark
 * sets each pin's state and keeps `openedLevels`, the list that decides where the marker and the
 * view go. LateUpdate spreads the map when the view's width changes.
 */
#include "Scripts/Map/ScrollableMap/ScrollableMapManager.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Map/ScrollableMap/ContentStretchController.h"
#include "Scripts/Map/ScrollableMap/LevelPin.h"
#include "Scripts/Map/ScrollableMap/ScrollMap.h"
#include "Scripts/Map/ScrollableMap/SimpleMapDecorator.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Map::ScrollableMap
{
using System::GameDataManager;

namespace
{
constexpr const char* kMarkerName = "CurrentLevelMarker";

void RebuildLayout(engine::Transform* grid)
{
    engine::RectTransform* rect = grid ? engine::RectTransform::Of(grid->gameObject()) : nullptr;
    // Climbs to the outermost rect, so the rebuild covers the grid's ancestors as well as the
    // grid.
    while (rect && rect->parentRect())
        rect = rect->parentRect();
    if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}
} // namespace

int ScrollableMapManager::RepetitionsFor(int totalLevels, int basePins)
{
    // Without authored pins there is nothing to repeat, and the division below would be by zero.
    if (basePins <= 0) return 0;
    // Enough stretches for every level, however many there are: a cap would leave the last levels pinless.
    return std::max(1, (totalLevels - basePins + basePins - 1) / basePins);
}

std::vector<LevelPin*> ScrollableMapManager::Pins() const
{
    std::vector<LevelPin*> pins;
    // Read from the grid on every call, so new clones are found without a list to maintain. Hidden
    // pins are included, which lets Mark show them again.
    if (engine::Transform* grid = levelsGrid.Get())
        for (int i = 0; i < grid->childCount(); ++i)
            if (auto* pin = grid->GetChild(i)->gameObject()->GetComponent<LevelPin>()) pins.push_back(pin);
    // DrawPath joins neighbours in this list, so the order must follow the level numbers, not the
    // order of the children.
    std::stable_sort(pins.begin(), pins.end(),
                     [](const LevelPin* a, const LevelPin* b) { return a->number < b->number; });
    return pins;
}

LevelPin* ScrollableMapManager::PinOf(int number) const
{
    for (LevelPin* pin : Pins())
        if (pin->number == number) return pin;
    return nullptr;
}

void ScrollableMapManager::Mark(LevelPin* pin, int current, int total)
{
    // A pin past the last level would open nothing: it stays off the map.
    const bool exists = pin->number >= 1 && pin->number <= total;
    pin->gameObject()->SetActive(exists);
    if (!exists) return;
    if (current < pin->number)
    {
        pin->Lock();
        // A locked pin must leave the list, or the marker could be placed on it.
        std::erase_if(openedLevels, [pin](const engine::WeakRef<LevelPin>& p) { return p.Get() == pin; });
        return;
    }
    pin->UnLock();
    // Mark runs again on each opening, and this test keeps a pin from being listed twice.
    if (std::none_of(openedLevels.begin(), openedLevels.end(),
                     [pin](const engine::WeakRef<LevelPin>& p) { return p.Get() == pin; }))
        openedLevels.emplace_back(pin);
    // Comes after UnLock because SetCurrent ignores a locked pin. It's called with false too,
    // which takes the ring off the level that was current before.
    pin->SetCurrent(pin->number == current);
}

void ScrollableMapManager::OnEnable()
{
    UpdateLevelPinsAfterWin();
}

void ScrollableMapManager::Start()
{
    if (GUI::CustomButton* back = backButton.Get())
    {
        // Removes this object's earlier listener first, so that one press can't load the scene
        // twice.
        back->onClick.RemoveAll(this);
        back->onClick.AddListener(
            []
            {
                if (auto* loader = System::SceneLoader::instance()) loader->GoMain();
            },
            this);
    }
    std::vector<LevelPin*> authored = Pins();
    // OnEnable may already have listed pins. Starting empty and marking in number order keeps the
    // list ascending, which GetPositionOpenedLevel relies on for its fallback.
    openedLevels.clear();
    const int current = GameDataManager::GetLevelNum();
    // Counting the levels lists their folder: once per pass, not once per pin.
    const int total = GameDataManager::LevelCount();
    for (LevelPin* pin : authored)
    {
        pin->gameObject()->SetName("Level_" + std::to_string(pin->number));
        Mark(pin, current, total);
    }
    const int base = static_cast<int>(authored.size());
    const int repetitions = RepetitionsFor(total, base);
    engine::Log::Info("Total levels in resources: " + std::to_string(total) + ", Base levels: " +
                      std::to_string(base) + ", Required repetitions: " + std::to_string(repetitions));
    if (!authored.empty()) RepeatLevelsVertically(authored, repetitions);

    debugPath.clear();
    const LevelPin* highest = nullptr;
    // Pins are fetched anew here to take in the clones; `authored` holds just the first stretch.
    for (LevelPin* pin : Pins())
    {
        if (!pin->gameObject()->activeSelf()) continue;
        debugPath.push_back(pin->transform()->position());
        // The topmost pin is found by height, as the last level needn't be the highest on a
        // winding path.
        if (!highest || pin->transform()->localPosition().y > highest->transform()->localPosition().y)
            highest = pin;
    }
    std::sort(debugPath.begin(), debugPath.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    DrawPath(Pins());

    // The layout is settled before the highest pin's world position is read, and again after the
    // content is resized, because the marker and the scrolling below work from world positions
    // too.
    RebuildLayout(levelsGrid.Get());
    if (ContentStretchController* stretch = contentStretchController.Get(); stretch && highest)
        stretch->HandleLastLevelPositionUpdate(highest->transform()->position());
    RebuildLayout(levelsGrid.Get());
    // From here on LateUpdate may refit the width, and UpdateLevelPinsAfterWin moves the marker
    // and the view.
    _started = true;
    PlaceMarker();
    if (SimpleMapDecorator* decor = decorator.Get()) decor->GenerateDecorations();
    RebuildLayout(levelsGrid.Get());
    // Comes last because the offset is limited by the content's final height.
    if (ScrollMap* map = scrollMap.Get()) map->ScrollToAvatar(GetPositionOpenedLevel());
    _shownLevel = current;
}

void ScrollableMapManager::RepeatLevelsVertically(const std::vector<LevelPin*>& originalLevels,
                                                  int repetitions)
{
    engine::Transform* grid = levelsGrid.Get();
    if (originalLevels.empty() || !grid || !levelPinTemplate) return;
    // Heights in the grid's own units, as the gap is.
    float minY = originalLevels.front()->transform()->localPosition().y, maxY = minY;
    for (const LevelPin* pin : originalLevels)
    {
        minY = std::min(minY, pin->transform()->localPosition().y);
        maxY = std::max(maxY, pin->transform()->localPosition().y);
    }
    // With pins from y 100 to 1300 and a gap of 160 the step is 1360, so the first copy of the
    // lowest pin stands at 1460, one gap above the highest.
    const float step = maxY - minY + levelSegmentGap;
    const int base = static_cast<int>(originalLevels.size());
    const int total = GameDataManager::LevelCount();
    const int current = GameDataManager::GetLevelNum();
    for (int i = 1; i <= repetitions; ++i)
        for (const LevelPin* original : originalLevels)
        {
            // With 10 authored pins, pin 3 becomes 13 and then 23. The authored numbers must run
            // from 1 to `base` without gaps, or the copies would miss or repeat levels.
            const int n = i * base + original->number;
            if (n > total) continue;
            engine::GameObject* go = engine::Instantiate(*levelPinTemplate, grid->gameObject());
            go->SetName("Level_" + std::to_string(n));
            const engine::Vector3 at = original->transform()->localPosition();
            if (auto* rect = engine::RectTransform::Of(go))
            {
                const auto* from = engine::RectTransform::Of(original->gameObject());
                // An anchored position counts from the anchors, so the copy needs the original's
                // anchors before the step is added.
                rect->SetAnchors(from->anchorMin(), from->anchorMax());
                rect->SetAnchoredPosition(from->anchoredPosition() + engine::Vector2{0, i * step});
            }
            else
                go->transform()->SetLocalPosition({at.x, at.y + i * step, at.z});
            if (auto* pin = go->GetComponent<LevelPin>())
            {
                // The number must be set before Mark, which compares it with the current level and
                // the total.
                pin->SetNumber(n);
                Mark(pin, current, total);
            }
        }
}

void ScrollableMapManager::DrawPath(const std::vector<LevelPin*>& pins)
{
    engine::Transform* root = pathRoot.Get();
    if (!root || pathDotSpacing <= 0) return;
    // Runs backwards because DestroyImmediate shortens the child list at once.
    for (int i = root->childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(root->GetChild(i)->gameObject());
    const engine::Sprite dot = engine::ProceduralSprites::Circle(32);
    int count = 0;
    for (size_t k = 1; k < pins.size(); ++k)
    {
        // The pins are in number order, so the first hidden one after the start lies past the last
        // level and ends the path.
        if (!pins[k]->gameObject()->activeSelf()) break;
        const auto* a = engine::RectTransform::Of(pins[k - 1]->gameObject());
        const auto* b = engine::RectTransform::Of(pins[k]->gameObject());
        const engine::Vector2 from = a->anchoredPosition(), to = b->anchoredPosition();
        const float length = glm::length(to - from);
        // Clear of both pins' faces.
        const float margin = a->rect().height * 0.5f + 14;
        // For pins 100 high and 300 apart the margin is 64, and a spacing of 44 puts dots at 64,
        // 108, 152 and 196. Pins closer than two margins get no dots, which also keeps a zero
        // length from being divided by.
        for (float d = margin; d < length - margin; d += pathDotSpacing)
        {
            engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(
                "Dot_" + std::to_string(count++), root->gameObject());
            auto* rect = engine::RectTransform::Of(go);
            rect->SetAnchors({0.5f, 0}, {0.5f, 0});
            rect->SetSizeDelta({16, 16});
            rect->SetAnchoredPosition(from + (to - from) * (d / length));
            auto* image = go->AddComponent<engine::Image>();
            image->SetSprite(dot);
            image->SetColor(engine::Color::FromRGBA32(255, 255, 255, 80));
            // Dots mustn't take presses meant for what lies beneath them.
            image->SetRaycastTarget(false);
        }
    }
}

void ScrollableMapManager::LateUpdate()
{
    if (!_started) return;
    const ContentStretchController* stretch = contentStretchController.Get();
    engine::RectTransform* content = stretch ? stretch->contentArea.Get() : nullptr;
    const engine::RectTransform* view = content ? content->parentRect() : nullptr;
    // The half unit of tolerance keeps rounding from starting a refit every frame.
    if (view && std::abs(view->rect().width - content->rect().width) > 0.5f) FitWidth(view->rect().width);
}

void ScrollableMapManager::FitWidth(float width)
{
    const ContentStretchController* stretch = contentStretchController.Get();
    engine::RectTransform* content = stretch ? stretch->contentArea.Get() : nullptr;
    if (!content || width <= 0 || authoredWidth <= 0) return;
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    // An authored width of 1080 shown at 1620 gives 1.5, if `maxSpread` allows it. A narrower view
    // stays at 1, so pins are never pushed closer than authored. The inner max keeps the clamp's
    // bounds in order when `maxSpread` is below 1.
    const float spread = std::clamp(width / authoredWidth, 1.0f, std::max(1.0f, maxSpread));
    if (spread == _spread) return;
    // The pins already carry the old spread, so only the change is applied: x 200 goes to 300 at
    // 1.5, and back to 200 when the spread returns to 1.
    const float by = spread / _spread;
    _spread = spread;
    for (LevelPin* pin : Pins())
        if (auto* rect = engine::RectTransform::Of(pin->gameObject()))
            rect->SetAnchoredPosition({rect->anchoredPosition().x * by, rect->anchoredPosition().y});
    // The dots are drawn again rather than moved, since the distances between pins have changed.
    // The marker follows for the same reason.
    DrawPath(Pins());
    RebuildLayout(levelsGrid.Get());
    PlaceMarker();
    if (SimpleMapDecorator* decor = decorator.Get())
    {
        // The cloud limits also carry the old spread, so they take the same relative factor.
        decor->cloudLeft *= by;
        decor->cloudRight *= by;
        decor->GenerateDecorations();
    }
    // ScrollToAvatar would kill a glide under way. Spreading changes no pin's height, so the glide
    // is left to finish.
    if (ScrollMap* map = scrollMap.Get(); map && !map->IsGliding())
        map->ScrollToAvatar(GetPositionOpenedLevel());
}

engine::GameObject* ScrollableMapManager::FindMarker() const
{
    engine::Transform* grid = levelsGrid.Get();
    if (!grid) return nullptr;
    // A marker already in the grid is reused under either name, so PlaceMarker makes a new one
    // only when both are absent.
    for (const char* name : {"CurrentLevelMarker(Clone)", kMarkerName})
        if (engine::Transform* found = grid->Find(name)) return found->gameObject();
    return nullptr;
}

void ScrollableMapManager::PlaceMarker()
{
    // References to destroyed pins are dropped first, so the empty test below counts live pins
    // alone.
    std::erase_if(openedLevels, [](const engine::WeakRef<LevelPin>& p) { return !p; });
    if (openedLevels.empty()) return;
    engine::GameObject* marker = FindMarker();
    if (!marker && markerTemplate && levelsGrid)
    {
        marker = engine::Instantiate(*markerTemplate, levelsGrid->gameObject());
        marker->SetName(kMarkerName);
    }
    if (!marker) return;
    marker->transform()->SetPosition(GetPositionOpenedLevel());
    // As the last sibling the marker is drawn over the pins.
    marker->transform()->SetAsLastSibling();
    // The marker's arrow bobs over the pin; every opening starts it again, as a restart stops every tween.
    engine::Transform* found = marker->transform()->Find("Icon");
    engine::RectTransform* icon = found ? engine::RectTransform::Of(found->gameObject()) : nullptr;
    if (!icon) return;
    engine::TweenManager::Kill(icon);
    // Stored once, because a later opening can find the icon in mid-bob. With a rest of 40 and the
    // tween killed at 52, reading it again would make the arrow bob from 52 to 70 instead of 40 to
    // 58.
    if (!_markerRest) _markerRest = icon->anchoredPosition().y;
    const float rest = *_markerRest;
    engine::WeakRef<engine::RectTransform> target(icon);
    icon->SetAnchoredPosition({icon->anchoredPosition().x, rest});
    engine::Tween::Float(0, 18, 0.55f,
                         [target, rest](float lift)
                         {
                             if (engine::RectTransform* r = target.Get())
                                 r->SetAnchoredPosition({r->anchoredPosition().x, rest + lift});
                         })
        .SetTarget(icon)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUnscaledTime();
}

void ScrollableMapManager::UpdateLevelPinsAfterWin()
{
    const int current = GameDataManager::GetLevelNum();
    const int total = GameDataManager::LevelCount();
    for (LevelPin* pin : Pins())
        Mark(pin, current, total);
    // Before Start has run the clones and the layout don't exist yet, so just the pins' states are
    // refreshed; Start does the placing and scrolling itself.
    if (!_started) return;
    PlaceMarker();
    ScrollMap* map = scrollMap.Get();
    if (!map) return;
    // A level opened since the last visit: start on the one won and glide up to the new one.
    const LevelPin* previous = current > _shownLevel ? PinOf(_shownLevel) : nullptr;
    if (previous && previous->gameObject()->activeSelf())
    {
        // The jump must come first, as GlideToAvatar starts from wherever the content stands.
        map->ScrollToAvatar(previous->transform()->position());
        map->GlideToAvatar(GetPositionOpenedLevel());
    }
    else
        map->ScrollToAvatar(GetPositionOpenedLevel());
    // Updated last, since the choice above needs the old value.
    _shownLevel = current;
}

engine::Vector3 ScrollableMapManager::GetPositionOpenedLevel() const
{
    const int current = GameDataManager::GetLevelNum();
    const LevelPin* last = nullptr;
    for (const auto& ref : openedLevels)
        if (const LevelPin* pin = ref.Get())
        {
            // When no listed pin has the current number, as when the current level is past the
            // last one, the last live pin in the list is used: with 50 levels and current 51, that
            // is pin 50. An empty list gives the origin.
            if (pin->number == current) return pin->transform()->position();
            last = pin;
        }
    return last ? last->transform()->position() : engine::Vector3{0, 0, 0};
}

void ScrollableMapManager::OpenLevel(int number)
{
    // Refuses numbers outside the existing levels and levels not yet reached, whoever the caller
    // is.
    if (number < 1 || number > GameDataManager::LevelCount() || number > GameDataManager::GetLevelNum())
        return;
    if (auto* loader = System::SceneLoader::instance()) loader->StartGameScene(number);
}

void ScrollableMapManager::OpenLevel()
{
    // Once the current level passes the last one, the last level is played again. With no levels
    // at all the number is 0, which the other OpenLevel refuses.
    OpenLevel(std::min(GameDataManager::GetLevelNum(), GameDataManager::LevelCount()));
}

void ScrollableMapManager::DumpState(nlohmann::json& state) const
{
    state["currentLevel"] = GameDataManager::GetLevelNum();
    nlohmann::json pins = nlohmann::json::array();
    for (const LevelPin* pin : Pins())
        if (pin->gameObject()->activeSelf())
            pins.push_back(
                {{"level", pin->number},
                 {"state", pin->isLocked ? "locked" : (pin->IsCurrent() ? "current" : "unlocked")}});
    state["pins"] = pins;
    state["spread"] = _spread;
    if (const ScrollMap* map = scrollMap.Get())
    {
        state["scrollOffset"] = map->Offset();
        state["gliding"] = map->IsGliding();
    }
    // In the map's units, as the pins' anchored positions are.
    if (const engine::GameObject* marker = FindMarker())
        if (const auto* rect = engine::RectTransform::Of(marker))
            state["markerPosition"] = {rect->anchoredPosition().x, rect->anchoredPosition().y};
}
} // namespace Tessel::Scripts::Map::ScrollableMap
