// One 60 fps frame of the Adventure map with all its pins and decorations: the scrollable form scrolling
// through the middle of the map (the pins pulsing, the clouds drifting, the pictures popping in), and the
// tiled form at rest. Drawing goes to the null renderer, so the figure is the game's and the UI's own work.
#include "Scripts/Map/ScrollableMap/ScrollMap.h"
#include "Scripts/Map/ScrollableMap/ScrollableMapManager.h"
#include "Scripts/Map/ScrollableMap/SimpleMapDecorator.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/System/SceneLoader.h"
#include "bench/ShippedScene.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include <benchmark/benchmark.h>
#include <string>

namespace
{
using namespace Tessel::Scripts;
using Enums::EMapType;

struct MapScreen : ShippedScene
{
    explicit MapScreen(EMapType type)
    {
        engine::PlayerPrefs::SetInt(std::string(System::PrefKeys::Level), 15);
        Build();
        Step(1);
        objects.managers.gameManager->GameSettings->mapType = type;
        objects.managers.loader->StartMapScene();
        Step(60);
    }
};

void BM_ScrollableMapFrame(benchmark::State& state)
{
    MapScreen m(EMapType::Scrollable);
    auto* map = Map::ScrollableMap::ScrollableMapManager::instance();
    engine::ScrollRect* view = map->scrollMap->scrollView.Get();
    engine::RectTransform* content = view->content();
    const float top = content->rect().height;
    int frame = 0;
    for (auto _ : state)
    {
        // A slow scroll up and down the whole map, so pins and pictures keep entering the view.
        const float t = static_cast<float>(frame++ % 600) / 600.0f;
        const float y = -(t < 0.5f ? t * 2 : (1 - t) * 2) * (top - 1920);
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
        MapScreen::Step(1);
    }
    state.counters["pins"] = static_cast<double>(map->Pins().size());
    state.counters["decorations"] = static_cast<double>(map->decorator->root->childCount());
}
BENCHMARK(BM_ScrollableMapFrame)->Unit(benchmark::kMicrosecond);

void BM_TiledMapFrame(benchmark::State& state)
{
    MapScreen m(EMapType::Tiled);
    for (auto _ : state)
        MapScreen::Step(1);
}
BENCHMARK(BM_TiledMapFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
