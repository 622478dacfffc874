/*
 * Drives a looping demonstration of line clears from a clock advanced in Update. In each period it
 * fills some lines at once, clears them at 0.25 s with bursts and combo text, and shows the score
 * and praise word at 0.75 s. Three flags make each step run once per period. PlayMove has to come
 * before ShowTexts, which scores the line count PlayMove stored.
 */
#include "Scripts/Gameplay/FX/EffectsShowcase.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/FX/ComboText.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/FX/LineExplosion.h"
#include "Scripts/Gameplay/FX/PraiseWord.h"
#include "Scripts/Gameplay/FX/ScoreText.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/System/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
namespace
{
// Where the level manager puts its texts: above the field's centre, in world units.
constexpr float kScoreRise = 0.75f;
constexpr float kComboRise = 0.75f;
constexpr float kWordRise = 0.35f;
constexpr int kScorePerLine = 10;
constexpr int kCombo = 2;
} // namespace

void EffectsShowcase::Update()
{
    _clock += engine::Time::deltaTime();
    if (_clock >= kPeriod)
    {
        // Subtracting the period instead of zeroing the clock keeps the overshoot, so the rhythm
        // does not drift: 2.03 becomes 0.03.
        _clock -= kPeriod;
        _filled = _played = _texts = false;
    }
    if (!_filled)
    {
        Fill();
        _filled = true;
    }
    if (!_played && _clock >= kMoveAt)
    {
        PlayMove();
        _played = true;
    }
    if (!_texts && _clock >= kMoveAt + kTextsAfter)
    {
        ShowTexts();
        _texts = true;
    }
}

void EffectsShowcase::Fill()
{
    Managers::FieldManager* grid = field.Get();
    if (!grid || !kind) return;
    // _moves has not yet been raised for the coming move, so the first fill takes lineCounts[0],
    // which is 3: rows 2 and 5 and column 3. An empty lineCounts fills every line.
    const size_t count =
        lineCounts.empty() ? lines.size()
                           : static_cast<size_t>(lineCounts[static_cast<size_t>(_moves) % lineCounts.size()]);
    for (size_t i = 0; i < count && i < lines.size(); ++i)
    {
        const int length = lines[i].column ? grid->Rows() : grid->Columns();
        for (int k = 0; k < length; ++k)
            if (Cell* cell =
                    lines[i].column ? grid->GetCell(k, lines[i].index) : grid->GetCell(lines[i].index, k))
                cell->FillCell(kind);
    }
}

void EffectsShowcase::PlayMove()
{
    Managers::FieldManager* grid = field.Get();
    engine::RectTransform* root = canvas.Get();
    if (!grid || !root || !kind || !pool || !fxPool) return;
    // Counted only once the guards have passed; until then Fill keeps choosing the same number of
    // lines.
    ++_moves;
    // The lines are read back from the board instead of taken from the member of the same name, so
    // whatever is full gets cleared.
    const auto lines = grid->GetFilledLines(false, false);
    const int count = static_cast<int>(lines.size());
    // Bursts are kept and reused; the list grows only when a move clears more lines than any
    // before it.
    while (_bursts.size() < lines.size())
        _bursts.emplace_back(FxPrefabs::BuildLineExplosion(pool->gameObject()));
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto b = Managers::HighlightManager::GetMinMaxAndSizeForCanvas(lines[i], root);
        if (LineExplosion* burst = _bursts[i].Get())
            burst->Play(lines[i], nullptr, {{b.min.x, b.min.y, 0}, {b.max.x, b.max.y, 0}, b.size, b.center},
                        kind->overlayColor, count);
        for (Cell* cell : lines[i])
            cell->DestroyCell();
    }

    // As the level manager raises it once the move has counted: the combo badge pulses and bursts.
    System::EventManager::GetEvent<Shape*>(Enums::EGameEvent::LineDestroyed).Invoke(nullptr);
    _lines = count;

    if (!_combo) _combo = FxPrefabs::BuildComboText(fxPool->gameObject());
    // Switched off and on as a pool hands it out again.
    _combo->gameObject()->SetActive(false);
    // Activation restarts the appearance animation, which a text left switched on would not
    // replay.
    _combo->gameObject()->SetActive(true);
    _combo->transform()->SetPosition(FieldCentre() + engine::Vector3(0, kComboRise, 0));
    _combo->SetText(kCombo);
}

engine::Vector3 EffectsShowcase::FieldCentre() const
{
    const Managers::FieldManager* grid = field.Get();
    const Cell* centre = grid ? grid->GetCenterCell() : nullptr;
    // Without a field or centre cell the texts gather round the world origin.
    return centre ? centre->transform()->position() : engine::Vector3{0, 0, 0};
}

void EffectsShowcase::ShowTexts()
{
    if (!fxPool) return;
    if (!_score) _score = FxPrefabs::BuildScoreText(fxPool->gameObject());
    // Each word is an object of its own with its own colour, so the last one is replaced, while
    // the score text is reused.
    if (_word) engine::Object::Destroy(_word->gameObject());
    const auto& words = FxPrefabs::Words();
    // PlayMove has already raised _moves, so the first word shown is entry 1, "Great!".
    _word = FxPrefabs::BuildWord(fxPool->gameObject(), words[static_cast<size_t>(_moves) % words.size()]);
    _score->gameObject()->SetActive(false);
    _score->gameObject()->SetActive(true);
    const engine::Vector3 c = FieldCentre();
    // Three lines give 10 * 3 * 2 = 60 points.
    _score->ShowScore(kScorePerLine * _lines * kCombo, c + engine::Vector3(0, kScoreRise, 0));
    _word->transform()->SetPosition(c + engine::Vector3(0, kWordRise, 0));
}

void EffectsShowcase::DumpState(nlohmann::json& state) const
{
    state["showcaseMoves"] = _moves;
    state["showcaseClock"] = _clock;
}
} // namespace Tessel::Scripts::Gameplay::FX
