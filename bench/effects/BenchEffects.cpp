// A frame of the game with the clearing effects on screen: line bursts at their strongest (a move of four
// or more lines), the floating texts and the pulsing badge, over a 10 × 10 board. The frame's budget at
// 60 frames per second is 16.7 ms; this is the engine's share of it (update, tweens, particles and the draw
// list), without rasterising. Arg 0 is the same frame with no burst (texts and badge only), for comparison.
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/ComboHandlerUI.h"
#include "Scripts/Gameplay/FX/ComboText.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/FX/LineExplosion.h"
#include "Scripts/Gameplay/FX/PraiseWord.h"
#include "Scripts/Gameplay/FX/ScoreText.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Tessel::Scripts::Gameplay;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;
// Bursts are played again this often, so particles stay near their peak as in quick back-to-back clears.
constexpr int kReplayEvery = 36;

struct EffectsBoard
{
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    Managers::FieldManager* field = nullptr;
    engine::RectTransform* canvas = nullptr;
    std::vector<FX::LineExplosion*> bursts;
    std::vector<Managers::FieldManager::CellLine> lines;
    FX::ScoreText* score = nullptr;
    FX::ComboText* combo = nullptr;
    FX::PraiseWord* word = nullptr;
    ComboHandlerUI* badge = nullptr;
    std::shared_ptr<Tessel::Scripts::LevelsData::ItemTemplate> kind =
        std::make_shared<Tessel::Scripts::LevelsData::ItemTemplate>();

    explicit EffectsBoard(int burstCount)
    {
        engine::FrameLoop::Instance().Reset();
        engine::Scene::SetActive(scene.get());
        kind->overlayColor = engine::Color::FromRGBA32(120, 220, 160);
        canvas = engine::RectTransform::Of(engine::GameObject::CreateWith<engine::RectTransform>("Canvas"));
        canvas->gameObject()->AddComponent<engine::Canvas>();
        canvas->SetSizeDelta({1080, 1920});
        field = BoardPrefabs::BuildField(canvas->gameObject(), {1000, 1000});
        field->GenerateField(10, 10);
        engine::FrameLoop::Instance().StepFrames(2, kFrame);
        // Rows from the top, then columns from the left, as many as bursts asked for.
        for (int i = 0; i < burstCount; ++i)
        {
            Managers::FieldManager::CellLine line;
            for (int k = 0; k < 10; ++k)
                line.push_back(i % 2 == 0 ? field->GetCell(i / 2, k) : field->GetCell(k, i / 2));
            lines.push_back(line);
        }
        engine::GameObject* pool = engine::RectPlacement::Stretch("Pool", canvas->gameObject())->gameObject();
        engine::GameObject* fxPool =
            engine::RectPlacement::Stretch("FXPool", canvas->gameObject())->gameObject();
        for (int i = 0; i < burstCount; ++i)
            bursts.push_back(FX::FxPrefabs::BuildLineExplosion(pool));
        score = FX::FxPrefabs::BuildScoreText(fxPool);
        combo = FX::FxPrefabs::BuildComboText(fxPool);
        word = FX::FxPrefabs::BuildWord(fxPool, FX::FxPrefabs::Words().front());
        badge = FX::FxPrefabs::BuildComboBadge(canvas->gameObject());
        Play();
    }
    ~EffectsBoard()
    {
        scene.reset();
        engine::FrameLoop::Instance().Reset();
    }

    void Play()
    {
        for (size_t i = 0; i < bursts.size(); ++i)
        {
            const auto b = Managers::HighlightManager::GetMinMaxAndSizeForCanvas(lines[i], canvas);
            bursts[i]->Play(lines[i], nullptr,
                            {{b.min.x, b.min.y, 0}, {b.max.x, b.max.y, 0}, b.size, b.center},
                            kind->overlayColor, static_cast<int>(bursts.size()));
        }
        for (engine::Component* c :
             {static_cast<engine::Component*>(combo), static_cast<engine::Component*>(word)})
        {
            c->gameObject()->SetActive(false);
            c->gameObject()->SetActive(true);
        }
        combo->SetText(3);
        score->ShowScore(120, {0, 1, 0});
        badge->StartContinuousPulsing(3);
        badge->rhombusImage->gameObject()->SetActive(true);
        if (auto* ps = badge->lineDestroyParticles.Get()) ps->Play();
    }

    int Particles() const
    {
        int n = 0;
        for (const FX::LineExplosion* e : bursts)
            for (const auto& ps : e->particleSystems())
                n += ps->particleCount();
        return n;
    }
};

void BM_EffectsFrame(benchmark::State& state)
{
    EffectsBoard board(static_cast<int>(state.range(0)));
    int frame = 0;
    double particles = 0;
    for (auto _ : state)
    {
        if (++frame % kReplayEvery == 0) board.Play();
        engine::FrameLoop::Instance().Step(kFrame);
        particles += board.Particles();
    }
    state.counters["bursts"] = static_cast<double>(state.range(0));
    state.counters["particles"] = particles / static_cast<double>(frame);
    state.counters["quads"] = static_cast<double>(engine::UiSystem::lastDrawList().QuadCount());
}
BENCHMARK(BM_EffectsFrame)->Arg(0)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
