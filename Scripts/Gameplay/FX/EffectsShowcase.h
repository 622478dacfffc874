#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <memory>
#include <vector>

namespace engine
{
class RectTransform;
}
namespace Tessel::Scripts::LevelsData
{
class ItemTemplate;
}
namespace Tessel::Scripts::Gameplay
{
class ComboHandlerUI;
namespace Managers
{
class FieldManager;
}
} // namespace Tessel::Scripts::Gameplay

namespace Tessel::Scripts::Gameplay::FX
{
class ComboText;
class LineExplosion;
class PraiseWord;
class ScoreText;

// Replays clearing moves on a loop, with every effect of them, so the effects can be looked at and
// screenshotted as a player sees them (`tessel --scene effects`). The moves clear 3, 1, 2 and 4 lines in
// turn (first three rows and columns of `lines`, and so on), each two seconds apart.
class EffectsShowcase : public engine::Component
{
public:
    static constexpr float kPeriod = 2.0f;
    // The move starts this long after each period begins, so the board shows filled first.
    static constexpr float kMoveAt = 0.25f;
    // The points and the praise follow the combo text by this long, as in play.
    static constexpr float kTextsAfter = 0.5f;

    engine::WeakRef<Managers::FieldManager> field;
    // The game canvas: lines are measured in its space and the bursts live under `pool` laid over it.
    engine::WeakRef<engine::RectTransform> canvas;
    engine::WeakRef<engine::RectTransform> pool;
    engine::WeakRef<engine::RectTransform> fxPool;
    engine::WeakRef<ComboHandlerUI> badge;
    std::shared_ptr<LevelsData::ItemTemplate> kind;
    // A line: a row (its index) or, with `column`, a column.
    struct Line
    {
        int index;
        bool column;
    };
    std::vector<Line> lines{{2, false}, {5, false}, {3, true}, {6, true}};
    std::vector<int> lineCounts{3, 1, 2, 4};

    void DumpState(nlohmann::json& state) const override;

protected:
    void Update() override;

private:
    void Fill();
    void PlayMove();
    void ShowTexts();
    engine::Vector3 FieldCentre() const;

    float _clock = 0;
    bool _filled = false;
    bool _played = false;
    bool _texts = false;
    int _lines = 0;
    int _moves = 0;
    std::vector<engine::WeakRef<LineExplosion>> _bursts;
    engine::WeakRef<ScoreText> _score;
    engine::WeakRef<ComboText> _combo;
    engine::WeakRef<PraiseWord> _word;
};
} // namespace Tessel::Scripts::Gameplay::FX
