/*
 * Tracks what the player still has to collect or score on a level, keeping two counts side by
 * side. _progress, mirrored in _wanted, is told about bonuses as soon as their lines clear, while
 * _levelTargetInstance drops when a flying bonus lands and feeds the panel. OnLevelLoaded resets
 * both and builds the panel, whose entries register as landing points. AnimateTarget takes bonuses
 * from the pool made in OnEnable, LaunchFlights sends them off one by one, and Land counts them
 * and gives them back. _loadId ties routines and landings to the load that started them.
 */
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/GUI/Labels/TargetGUIElement.h"
#include "Scripts/GUI/Labels/TargetsUIHandler.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/FX/BonusAnimation.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ScoreTargetScriptable.h"
#include "Scripts/LevelsData/TargetScriptable.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace Tessel::Scripts::Gameplay::Managers
{
using LevelsData::Target;

namespace
{
constexpr int kPoolCapacity = 10;
constexpr int kPoolMaxSize = 10000;

bool IsScoreKind(const LevelsData::TargetScriptable* kind)
{
    // Exactly the score kind: a kind derived from it does not count points.
    return kind && typeid(*kind) == typeid(LevelsData::ScoreTargetScriptable);
}

// "Bonus/Star" → "Star".
std::string ShortName(const std::string& path)
{
    // Cuts after the last slash, so "A/B/Star" also gives "Star"; a path without a slash comes
    // back whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

void TargetManager::OnEnable()
{
    const engine::WeakRef<engine::Transform> parent = fxPool;
    // Points at the member itself, so a template assigned after this call is still picked up when
    // a copy is made. The parent above is a copy, fixed at enable time. The pool's factory must
    // therefore not run once this manager is gone.
    const engine::Prefab* const* prefab = &bonusAnimationTemplate;
    bonusAnimationPool = std::make_shared<BonusPool>(
        [parent, prefab]() -> engine::WeakRef<FX::BonusAnimation>
        {
            // Without a valid template the pool hands out an empty reference, which AnimateTarget
            // has to skip.
            if (!*prefab || !(*prefab)->valid()) return {};
            engine::Transform* under = parent.Get();
            engine::GameObject* go = engine::Instantiate(**prefab, under ? under->gameObject() : nullptr);
            FX::BonusAnimation* bonus = go ? go->GetComponent<FX::BonusAnimation>() : nullptr;
            if (go && !bonus) bonus = go->AddComponent<FX::BonusAnimation>();
            return engine::WeakRef<FX::BonusAnimation>(bonus);
        },
        [](engine::WeakRef<FX::BonusAnimation>& b)
        {
            if (b) b->gameObject()->SetActive(true);
        },
        [](engine::WeakRef<FX::BonusAnimation>& b)
        {
            if (b) b->gameObject()->SetActive(false);
        },
        [](engine::WeakRef<FX::BonusAnimation>& b)
        {
            if (b) engine::Object::Destroy(b->gameObject());
        },
        true, kPoolCapacity, kPoolMaxSize);
    _bonusAnimations.clear();
}

void TargetManager::OnDisable()
{
    // The flights live on the effects layer over every screen: leaving the game must not leave them there.
    DropFlights();
}

// Stops the bonuses on their way and returns them to the pool without counting them. Used both
// when the game screen is left and when a new level replaces the board.
void TargetManager::DropFlights()
{
    // The list is emptied before the loop, so a Land call that comes in while a bonus is being
    // stopped finds no entry and cannot release the same bonus twice.
    const std::vector<Flight> flights = std::move(_bonusAnimations);
    _bonusAnimations.clear();
    for (const Flight& flight : flights)
        if (FX::BonusAnimation* bonus = flight.bonus.Get())
        {
            bonus->Stop();
            if (bonusAnimationPool)
                bonusAnimationPool->Release(flight.bonus);
            else
                bonus->gameObject()->SetActive(false);
        }
}

// Replaces the targets, the tally and the panel with those of the new level. A null level is
// stored, but the earlier targets and panel stay as they are.
void TargetManager::OnLevelLoaded(const LevelPtr& obj)
{
    level = obj;
    if (!obj) return;
    // From here on, a LaunchFlights routine of the previous load stops at its next check, and a
    // late landing no longer lowers a count.
    ++_loadId;
    _levelTargetInstance.clear();
    _bonusKinds.clear();
    std::vector<Model::TargetTally::Target> tally;
    for (const Target& target : obj->targetInstance)
        if (target.amount > 0)
        {
            Target copy = target.Clone();
            // amount will run down during play; totalAmount keeps the starting figure for
            // DumpState.
            copy.totalAmount = target.amount;
            _levelTargetInstance.push_back(std::move(copy));
            Model::TargetTally::Target t;
            t.amount = target.amount;
            const LevelsData::TargetScriptable* kind = target.targetScriptable.get();
            if (kind && kind->bonusItem)
            {
                // Targets that want the same bonus item share one tally index. With targets for
                // items A, B and A again, _bonusKinds holds A, B and the tally kinds are 0, 1, 0.
                if (TallyKind(kind->bonusItem.get()) < 0) _bonusKinds.push_back(kind->bonusItem.get());
                t.kind = TallyKind(kind->bonusItem.get());
            }
            else
                t.kind = IsScoreKind(kind) ? Model::TargetTally::Target::kScoreTarget
                                           : Model::TargetTally::Target::kNeverCounted;
            // Pushed in step with _levelTargetInstance, because SyncWanted pairs the two lists by
            // index.
            tally.push_back(t);
        }
    // The score counts once the panel shows it (its entry registers).
    _progress = Model::TargetTally(tally, false);
    SyncWanted();
    // Must come before the new panel is created, or entries registering from it would be wiped.
    _targetGuiElements.clear();
    // A restart while bonuses fly: they belong to the old board and must not hang over the new one.
    DropFlights();
    if (engine::GameObject* old = _panel.Get()) engine::Object::Destroy(old);
    for (GUI::Labels::TargetsUIHandler* stray :
         engine::FindObjectsOfType<GUI::Labels::TargetsUIHandler>(true))
        if (!stray->IsDestroyed()) engine::Object::Destroy(stray->gameObject());
    _panel.Reset();
    const System::GameManager* manager = System::GameManager::instance();
    // The targets and tally are already set at this point, so a tutorial board lacks the panel but
    // still counts landed bonuses.
    if (manager && manager->IsTutorialMode()) return;
    if (!targetPanel || !targetPanel->valid() || !obj->levelType) return;
    engine::Transform* parent = targetParent.Get();
    engine::GameObject* panel = engine::Instantiate(*targetPanel, parent ? parent->gameObject() : nullptr);
    if (!panel) return;
    _panel.Reset(panel);
    if (auto* handler = panel->GetComponent<GUI::Labels::TargetsUIHandler>())
        handler->OnLevelLoaded(obj->levelType->elevelType);
}

// Gives the index of a bonus item in _bonusKinds, or -1 for null and for an item that no target of
// this level asks for.
int TargetManager::TallyKind(const LevelsData::BonusItemTemplate* bonus) const
{
    const auto it = std::find(_bonusKinds.begin(), _bonusKinds.end(), bonus);
    return bonus && it != _bonusKinds.end() ? static_cast<int>(it - _bonusKinds.begin()) : -1;
}

void TargetManager::SyncWanted()
{
    // Copies the targets for their kinds and totals, then overwrites the amounts with the tally's,
    // which run ahead of the landings.
    _wanted = _levelTargetInstance;
    const auto& tally = _progress.Targets();
    for (size_t i = 0; i < _wanted.size() && i < tally.size(); ++i)
        _wanted[i].amount = tally[i].amount;
}

// The pointer leads into _levelTargetInstance, so it must not be kept across a level load, which
// refills that vector.
Target* TargetManager::RunningTarget(Kind kind)
{
    for (Target& target : _levelTargetInstance)
        if (target.targetScriptable.get() == kind) return &target;
    return nullptr;
}

void TargetManager::RegisterTargetGuiElement(Kind target, GUI::Labels::TargetGUIElement* targetGuiElement)
{
    if (!target || !targetGuiElement) return;
    const engine::WeakRef<GUI::Labels::TargetGUIElement> weak(targetGuiElement);
    const auto it = std::find_if(_targetGuiElements.begin(), _targetGuiElements.end(),
                                 [target](const auto& entry) { return entry.first == target; });
    // Registering a kind again replaces its entry, so there is at most one display per kind.
    if (it != _targetGuiElements.end())
        it->second = weak;
    else
        _targetGuiElements.emplace_back(target, weak);
    if (IsScoreKind(target)) _progress.SetScoreCounts(true);
    // A descending entry starts at the amount left and the others at 0: for a target of 5, that is
    // 5 or 0.
    if (const Target* running = RunningTarget(target))
        targetGuiElement->SetStartCount(target->descending ? running->amount : 0, *running);
}

std::vector<std::pair<TargetManager::Kind, GUI::Labels::TargetGUIElement*>>
TargetManager::GetTargetGuiElements() const
{
    std::vector<std::pair<Kind, GUI::Labels::TargetGUIElement*>> out;
    for (const auto& [kind, element] : _targetGuiElements)
        if (GUI::Labels::TargetGUIElement* e = element.Get()) out.emplace_back(kind, e);
    return out;
}

// Null means either that the kind has no entry or that its display has since been destroyed;
// callers treat both alike.
GUI::Labels::TargetGUIElement* TargetManager::GuiElementOf(Kind target) const
{
    for (const auto& [kind, element] : _targetGuiElements)
        if (kind == target) return element.Get();
    return nullptr;
}

void TargetManager::UpdateTargetCount(const Target& target)
{
    if (GUI::Labels::TargetGUIElement* entry = GuiElementOf(target.targetScriptable.get()))
        entry->UpdateCount(target.amount, target.amount < 1);
}

// Reports the bonuses of the cleared lines to the tally at once, then prepares a flight for each
// one a target wants. The cells must still hold their bonuses when this runs.
void TargetManager::AnimateTarget(const std::vector<Line>& lines)
{
    // The bonuses of the lines, by kind in order of first appearance; a crossing cell counts for each line.
    std::vector<std::pair<const LevelsData::BonusItemTemplate*, std::vector<engine::Vector3>>> gathered;
    for (const Line& line : lines)
        for (const Cell* cell : line)
        {
            if (!cell || !cell->HasBonusItem()) continue;
            const auto bonus = cell->GetBonusItem();
            auto it = std::find_if(gathered.begin(), gathered.end(),
                                   [&](const auto& entry) { return entry.first == bonus.get(); });
            if (it == gathered.end()) it = gathered.insert(gathered.end(), {bonus.get(), {}});
            // A Star where a full row and column cross is stored twice, so two bonuses fly from
            // the same spot and a target of 5 goes to 4 and then 3 as they land.
            it->second.push_back(cell->transform()->position());
        }
    std::vector<int> kinds;
    // One tally index per gathered bonus: three of kind 0 followed by two unwanted ones give 0, 0,
    // 0, -1, -1.
    for (const auto& [bonusKind, positions] : gathered)
        kinds.insert(kinds.end(), positions.size(), TallyKind(bonusKind));
    // Done before any flight starts, so TargetsMet does not have to wait for the animation.
    _progress.Collect(kinds);
    SyncWanted();
    if (gathered.empty() || !bonusAnimationPool) return;
    bool launched = false;
    for (const Target& target : _levelTargetInstance)
    {
        const LevelsData::TargetScriptable* kind = target.targetScriptable.get();
        if (!kind || !kind->bonusItem) continue;
        GUI::Labels::TargetGUIElement* entry = GuiElementOf(kind);
        for (const auto& [bonusKind, positions] : gathered)
        {
            if (bonusKind != kind->bonusItem.get()) continue;
            for (const engine::Vector3& position : positions)
            {
                const engine::WeakRef<FX::BonusAnimation> taken = bonusAnimationPool->Get();
                FX::BonusAnimation* bonus = taken.Get();
                if (!bonus) continue;
                bonus->Fill(kind->bonusItem);
                bonus->transform()->SetPosition(position);
                // Without a display the bonus lands where it was cleared: it still counts.
                const engine::Vector3 to = entry ? entry->transform()->position() : position;
                bonus->targetPos = {to.x, to.y};
                const int loadId = _loadId;
                const engine::WeakRef<TargetManager> self(this);
                // The callback holds weak references, so a bonus finishing after the manager or
                // the bonus itself is gone does nothing. The load id is captured by value for Land
                // to compare.
                bonus->OnFinish = [self, taken, kind, loadId](const auto&)
                {
                    if (TargetManager* manager = self.Get())
                        if (FX::BonusAnimation* b = taken.Get()) manager->Land(b, kind, loadId);
                };
                _bonusAnimations.push_back({taken, kind});
                launched = true;
            }
        }
    }
    if (launched) StartCoroutine(LaunchFlights(_loadId));
}

engine::Routine TargetManager::LaunchFlights(int loadId)
{
    co_await engine::WaitForSeconds{kLaunchDelay};
    // Works on a copy because Land and DropFlights change _bonusAnimations while this routine is
    // suspended.
    const std::vector<Flight> flights = _bonusAnimations;
    for (const Flight& flight : flights)
    {
        if (loadId != _loadId) co_return;
        FX::BonusAnimation* bonus = flight.bonus.Get();
        // A second clear within the delay puts its bonuses in this copy too, and its own routine
        // will meet them again; the flying check avoids a second launch. The list lookup rules out
        // bonuses that have already landed or been dropped.
        const bool waiting = bonus && !bonus->flying() &&
                             std::any_of(_bonusAnimations.begin(), _bonusAnimations.end(),
                                         [&](const Flight& f) { return f.bonus.Get() == bonus; });
        if (!waiting) continue;
        bonus->MoveTo();
        co_await engine::WaitForSeconds{kLaunchStagger};
    }
    co_await engine::NextFrame{};
}

// Ends one flight: removes it from the list, lowers its target and returns the bonus to the pool.
void TargetManager::Land(FX::BonusAnimation* bonus, Kind kind, int loadId)
{
    const auto it = std::find_if(_bonusAnimations.begin(), _bonusAnimations.end(),
                                 [bonus](const Flight& f) { return f.bonus.Get() == bonus; });
    if (it == _bonusAnimations.end()) return; // dropped already
    // Copied out first, since erasing the flight destroys its reference and the release below
    // still needs it.
    const engine::WeakRef<FX::BonusAnimation> handle = it->bonus;
    _bonusAnimations.erase(it);
    if (loadId == _loadId)
        if (Target* target = RunningTarget(kind))
        {
            // Surplus bonuses stop at zero: three landing on a target of 2 give 1, 0, 0.
            target->amount = std::max(target->amount - 1, 0);
            if (GUI::Labels::TargetGUIElement* entry = GuiElementOf(kind)) Pulse(entry->transform());
            UpdateTargetCount(*target);
        }
    bonus->OnFinish = nullptr;
    if (bonusAnimationPool) bonusAnimationPool->Release(handle);
}

void TargetManager::Pulse(engine::Transform* entry) const
{
    // Bonuses can land faster than a pulse ends. Clearing the old tween and resetting the scale
    // makes the new pulse start from 1 rather than from a half-grown entry.
    engine::TweenManager::Kill(entry);
    entry->SetLocalScale({1, 1, 1});
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(entry, kPulseScale, kPulseSeconds).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::Scale(entry, 1.0f, kPulseSeconds).SetEase(engine::Ease::InQuad));
}

// Takes the points just gained, not the running total, and applies them to the tally and to the
// first score target.
void TargetManager::UpdateScoreTarget(int score)
{
    _progress.Score(score);
    SyncWanted();
    for (Target& target : _levelTargetInstance)
    {
        if (!IsScoreKind(target.targetScriptable.get())) continue;
        GUI::Labels::TargetGUIElement* entry = GuiElementOf(target.targetScriptable.get());
        // Without a display the shown amount stays put, although the tally has already been given
        // the points.
        if (!entry) return;
        // Not clamped, unlike in Land: 130 points against 100 left gives -30, so readers test for
        // zero or less. The entry receives the points gained, not the amount left.
        target.amount -= score;
        entry->UpdateCount(score, target.amount < 1);
        return;
    }
}

bool TargetManager::IsLevelComplete() const
{
    // all_of is true for an empty list, so a level without targets would otherwise count as
    // complete at once.
    if (_levelTargetInstance.empty()) return false;
    return std::all_of(_levelTargetInstance.begin(), _levelTargetInstance.end(),
                       [](const Target& t) { return t.amount <= 0; });
}

// Asking has a side effect: a call that finds the targets met raises LevelAboutToComplete, and a
// repeated call raises it again. DumpState reads TargetsMet directly and so avoids the event.
bool TargetManager::WillLevelBeComplete() const
{
    if (!TargetsMet()) return false;
    System::EventManager::GetEvent<>(Enums::EGameEvent::LevelAboutToComplete).Invoke();
    return true;
}

// Lists what is left according to _wanted, so bonuses still in flight are not reported as missing.
std::vector<std::string> TargetManager::MissingTargets() const
{
    std::vector<std::string> missing;
    for (const Target& target : _wanted)
    {
        const LevelsData::TargetScriptable* kind = target.targetScriptable.get();
        const int left = target.amount;
        if (left <= 0) continue;
        using Localization::LocalizationManager;
        if (kind && kind->bonusItem)
        {
            // "Star" and "Stars" are the table's STAR and STARS.
            const std::string name = ShortName(kind->bonusItem->path()) + (left > 1 ? "s" : "");
            std::string key = name;
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            missing.push_back(std::to_string(left) + " " + LocalizationManager::GetText(key, name));
        }
        else
            missing.push_back(std::to_string(left) + " " +
                              (left > 1 ? LocalizationManager::GetText("POINTS", "points")
                                        : LocalizationManager::GetText("POINT", "point")));
    }
    return missing;
}

void TargetManager::DumpState(nlohmann::json& state) const
{
    auto targets = nlohmann::json::array();
    for (size_t i = 0; i < _levelTargetInstance.size(); ++i)
    {
        const Target& target = _levelTargetInstance[i];
        const LevelsData::TargetScriptable* kind = target.targetScriptable.get();
        // While two bonuses fly towards a target of 5, remaining is still 5 and wanted can already
        // be 3.
        const int wanted = i < _wanted.size() ? _wanted[i].amount : target.amount;
        targets.push_back({{"kind", kind ? kind->path() : std::string()},
                           {"amount", target.totalAmount},
                           {"remaining", std::max(target.amount, 0)},
                           {"wanted", std::max(wanted, 0)},
                           {"completed", target.amount <= 0},
                           {"registered", GuiElementOf(kind) != nullptr}});
    }
    state["targets"] = std::move(targets);
    auto flying = nlohmann::json::array();
    for (const Flight& flight : _bonusAnimations)
    {
        const FX::BonusAnimation* bonus = flight.bonus.Get();
        if (!bonus) continue;
        const engine::Vector3 p = bonus->transform()->position();
        flying.push_back({{"kind", flight.kind ? flight.kind->path() : std::string()},
                          {"launched", bonus->flying()},
                          {"position", {p.x, p.y}},
                          {"targetPos", {bonus->targetPos.x, bonus->targetPos.y}}});
    }
    state["flyingBonuses"] = std::move(flying);
    state["levelComplete"] = IsLevelComplete();
    state["targetsMet"] = TargetsMet();
}
} // namespace Tessel::Scripts::Gameplay::Managers
