// The UI's per-frame costs on a busy screen: the draw list, pointer raycasts and the layout pass; and the
// draw list of the shipped game screen when one sprite moves and one changes colour; whole idle frames of it
// and the scripts' passes alone.
#include "Scripts/System/SceneLoader.h"
#include "bench/ShippedScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/Screen.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{
constexpr int kImages = 300;
constexpr int kTexts = 50;

struct ScreenScene
{
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GameObject* canvas = nullptr;
    int texts = 0;

    ScreenScene()
    {
        FrameLoop::Instance().Reset();
        Scene::SetActive(scene.get());
        Screen::SetSize(1080, 1920);
        canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        const Sprite sprites[] = {
            ProceduralSprites::RoundedRect(128, 128, 24), ProceduralSprites::Circle(128),
            ProceduralSprites::Bevel(BevelColors::FromBase(Color::FromRGBA32(92, 200, 255)))};
        // Images of three kinds (sliced panels, simple circles, sliced tiles) on a 15 x 20 grid.
        for (int i = 0; i < kImages; ++i)
        {
            GameObject* go = GameObject::CreateWith<RectTransform>("Image " + std::to_string(i), canvas);
            auto* rt = RectTransform::Of(go);
            rt->SetSizeDelta({64, 80});
            rt->SetAnchoredPosition(
                {-504.0f + 72.0f * static_cast<float>(i % 15), -900.0f + 90.0f * static_cast<float>(i / 15)});
            auto* img = go->AddComponent<Image>();
            const Sprite& s = sprites[i % 3];
            img->SetSprite(s);
            img->SetType(s.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
            img->SetColor(Color::FromRGBA32(static_cast<uint8_t>(i), 120, 200));
        }
        FontLibrary::SetContentRoot(TESSEL_CONTENT_DIR);
        for (int i = 0; i < kTexts; ++i)
        {
            GameObject* go = GameObject::CreateWith<RectTransform>("Text " + std::to_string(i), canvas);
            auto* rt = RectTransform::Of(go);
            rt->SetSizeDelta({300, 60});
            rt->SetAnchoredPosition(
                {-360.0f + 360.0f * static_cast<float>(i % 3), -800.0f + 32.0f * static_cast<float>(i)});
            auto* t = go->AddComponent<Text>();
            t->SetText(i % 2 ? "Score " + std::to_string(i * 10)
                             : "\u0633\u0644\u0627\u0645 " + std::to_string(i));
            t->SetFontSize(36);
            ++texts;
        }
    }
    ~ScreenScene()
    {
        scene.reset();
        FrameLoop::Instance().Reset();
    }
};
} // namespace

// Steady state: nothing changed since the last frame (texts reuse their cached layout and texture).
static void BM_BuildDrawList_Screen(benchmark::State& state)
{
    ScreenScene s;
    DrawList list;
    UiSystem::BuildDrawList(list); // first build lays out and rasterises the texts
    for (auto _ : state)
    {
        UiSystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["images"] = kImages;
    state.counters["texts"] = s.texts;
    state.counters["quads"] = static_cast<double>(list.QuadCount());
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_BuildDrawList_Screen)->Unit(benchmark::kMicrosecond);

// One pointer's hit test over the same screen (the event system does this per pointer per frame).
static void BM_RaycastAll_Screen(benchmark::State& state)
{
    ScreenScene s;
    for (auto _ : state)
        benchmark::DoNotOptimize(UiSystem::RaycastAll({540, 960}));
}
BENCHMARK(BM_RaycastAll_Screen)->Unit(benchmark::kMicrosecond);

// The layout pass over an 8 x 8 grid of cells with nothing changed.
static void BM_LayoutPass_Grid64(benchmark::State& state)
{
    ScreenScene s;
    GameObject* field = GameObject::CreateWith<RectTransform>("Field", s.canvas);
    RectTransform::Of(field)->SetSizeDelta({800, 800});
    auto* grid = field->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 8;
    grid->cellSize = {94, 94};
    for (int i = 0; i < 64; ++i)
        GameObject::CreateWith<RectTransform>("Cell " + std::to_string(i), field);
    for (auto _ : state)
        LayoutRebuilder::RebuildAll();
}
BENCHMARK(BM_LayoutPass_Grid64)->Unit(benchmark::kMicrosecond);

namespace
{
// The shipped Classic game screen, settled, with an image a third of the way into the frame's list to move
// and one two thirds in to recolour, as the tutorial's hand and its row's pulsing frame do.
struct GameScreen : ShippedScene
{
    RectTransform* moved = nullptr;
    Image* recoloured = nullptr;

    explicit GameScreen(bool firstRun)
    {
        if (firstRun) PlayerPrefs::SetInt("tutorial", 0);
        Build();
        Step(1);
        objects.managers.loader->StartGameSceneClassic();
        Step(120);
        std::vector<Image*> images;
        for (Canvas* canvas : Canvas::ActiveRootCanvases())
            UiSystem::Walk(canvas,
                           [&](Graphic* g, const UiDrawContext&, const CanvasGroup::Effect& effect)
                           {
                               if (auto* image = g->As<Image>(); image && effect.alpha > 0)
                                   images.push_back(image);
                           });
        if (images.size() < 3) return;
        moved = images[images.size() / 3]->rectTransform();
        recoloured = images[images.size() * 2 / 3];
    }
};
} // namespace

// One frame's change on the game screen and the draw list brought up to date: range 0 builds it whole (kept
// quads for everything else, as the draw pass did before), 1 as the draw pass does now.
static void BM_DrawList_GameScreen_MoveAndRecolour(benchmark::State& state)
{
    GameScreen s(false);
    if (!s.moved)
    {
        state.SkipWithError("no images on the game screen");
        return;
    }
    const bool inPlace = state.range(0) == 1;
    DrawList list;
    UiSystem::UpdateDrawList(list);
    const Vector2 at = s.moved->anchoredPosition();
    const Color colour = s.recoloured->color();
    const UiSystem::DrawListUpdates before = UiSystem::drawListUpdates();
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        s.moved->SetAnchoredPosition(at + Vector2(static_cast<float>(frame % 7), 0));
        s.recoloured->SetColor(colour.WithAlpha(0.5f + 0.05f * static_cast<float>(frame % 9)));
        if (inPlace)
            UiSystem::UpdateDrawList(list);
        else
            UiSystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    const UiSystem::DrawListUpdates after = UiSystem::drawListUpdates();
    state.counters["quads"] = static_cast<double>(list.QuadCount());
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["in place"] = static_cast<double>(after.inPlace - before.inPlace) / frame;
}
BENCHMARK(BM_DrawList_GameScreen_MoveAndRecolour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Whole frames of a new player's game screen standing idle (the tutorial's hand moving, its row pulsing):
// how many of them the draw pass brings up to date in place.
static void BM_Frame_FirstRunGameScreen(benchmark::State& state)
{
    GameScreen s(true);
    const UiSystem::DrawListUpdates before = UiSystem::drawListUpdates();
    for (auto _ : state)
        GameScreen::Step(1);
    const UiSystem::DrawListUpdates after = UiSystem::drawListUpdates();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["in place"] = static_cast<double>(after.inPlace - before.inPlace) / frames;
    state.counters["whole"] = static_cast<double>(after.whole - before.whole) / frames;
    state.counters["quads"] = static_cast<double>(UiSystem::lastDrawList().QuadCount());
}
BENCHMARK(BM_Frame_FirstRunGameScreen)->Unit(benchmark::kMicrosecond);

// The scripts' part of an idle game screen's frame: one Update and one LateUpdate pass over the scene (range
// 0 a new player's tutorial screen, 1 a Classic game).
static void BM_ScriptPasses_GameScreen(benchmark::State& state)
{
    GameScreen s(state.range(0) == 0);
    for (auto _ : state)
    {
        s.scene->RunUpdate();
        s.scene->RunLateUpdate();
    }
}
BENCHMARK(BM_ScriptPasses_GameScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
