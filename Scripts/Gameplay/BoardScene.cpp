/*
 * Assembles a board that runs by itself. Content types and templates are registered first, then
 * come the camera and canvas, the frame, the item factory and the field, and last the level that
 * fills the grid. If no level loads, an error is logged and a bare 8 × 8 grid is shown instead.
 */
#include "Scripts/Gameplay/BoardScene.h"
#include "Scripts/GUI/GameCanvas.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/ItemFactoryAdventure.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Scripts::Gameplay
{
using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace
{
// The field's area in the 1080 × 1920 frame, above where the tray will go.
constexpr float kFieldSide = 1000;
// Upward offset of the field's centre from the frame's centre. With a side of 1000 the field spans
// -330 to 670 in a frame that spans -960 to 960, which leaves 630 below it and 290 above.
constexpr float kFieldY = 170;

RectTransform* Rect(GameObject* go)
{
    return RectTransform::Of(go);
}
} // namespace

void BoardScene::Build(const engine::SceneContext& context)
{
    LevelsData::ContentTypes::Register();
    BoardPrefabs::RegisterAll();

    engine::Camera* camera = GUI::GameCanvas::MainCamera(Color::FromRGBA32(20, 16, 48));
    GameObject* canvasGo =
        GUI::GameCanvas::Canvas(camera, Color::FromRGBA32(18, 14, 46), Color::FromRGBA32(62, 46, 128));

    // Everything else sits in a 1080 × 1920 frame centred on the screen.
    GameObject* frame = GameObject::CreateWith<RectTransform>("Frame", canvasGo);
    Rect(frame)->SetSizeDelta({1080, 1920});

    GameObject::CreateWith<RectTransform>("FXPool", canvasGo);

    GameObject* factoryGo = GameObject::Create("ItemFactory");
    auto* factory = factoryGo->AddComponent<ItemFactoryAdventure>();

    Managers::FieldManager* field = BoardPrefabs::BuildField(frame, {kFieldSide, kFieldSide});
    Rect(field->gameObject())->SetAnchoredPosition({0, kFieldY});
    // Field and factory point at each other, and both links are set before OnLevelLoaded and
    // Generate run.
    field->itemFactory = factory;
    factory->field = field;

    const std::string path = context.level.empty() ? kDefaultLevel : context.level;
    auto level = engine::AssetDatabase::Load<LevelsData::Level>(path);
    if (!level)
    {
        engine::Log::Error("Board: no level at " + path + "; showing an empty 8 × 8 grid");
        field->GenerateField(8, 8);
        return;
    }
    // The factory gets the level before the field does, so it already knows the level while the
    // grid is being generated.
    factory->OnLevelLoaded(*level);
    field->Generate(level.get());
}
} // namespace Tessel::Scripts::Gameplay
