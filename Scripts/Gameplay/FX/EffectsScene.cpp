#include "Scripts/Gameplay/FX/EffectsScene.h"
#include "Scripts/GUI/GameCanvas.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/ComboHandlerUI.h"
#include "Scripts/Gameplay/FX/EffectsShowcase.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Scripts::Gameplay::FX
{
using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace
{
constexpr float kFieldSide = 1000;
constexpr float kFieldY = 110;
constexpr int kSide = 8;
constexpr const char* kKind = "Items/ItemTemplate 3";
} // namespace

void EffectsScene::Build(const engine::SceneContext& /*context*/)
{
    LevelsData::ContentTypes::Register();
    BoardPrefabs::RegisterAll();
    FxPrefabs::RegisterAll();

    engine::Camera* camera = GUI::GameCanvas::MainCamera(Color::FromRGBA32(20, 16, 48));
    GameObject* canvasGo =
        GUI::GameCanvas::Canvas(camera, Color::FromRGBA32(18, 14, 46), Color::FromRGBA32(62, 46, 128));
    GameObject* frame = GameObject::CreateWith<RectTransform>("Frame", canvasGo);
    RectTransform::Of(frame)->SetSizeDelta({1080, 1920});

    Managers::FieldManager* field = BoardPrefabs::BuildField(frame, {kFieldSide, kFieldSide});
    RectTransform::Of(field)->SetAnchoredPosition({0, kFieldY});
    field->GenerateField(kSide, kSide);

    // Over the board, as the level manager's pools are: the bursts, then the texts on top.
    RectTransform* pool = engine::RectPlacement::Stretch("Pool", canvasGo);
    RectTransform* fxPool = engine::RectPlacement::Stretch("FXPool", canvasGo);

    // The badge reads the combo from a level manager; this one never runs, it only holds a combo of 2.
    GameObject* managerGo = GameObject::Create("LevelManager");
    managerGo->SetActive(false);
    managerGo->AddComponent<Managers::LevelManager>()->comboCounter = 2;

    // The score at the top with the combo badge beside it, as the game board shows them.
    RectTransform* score = engine::RectPlacement::TopLeft("Score", frame, 340, 150, 400, 130);
    engine::TextLabel::Centred(score->gameObject(), "1280", 96)->SetFontStyle(engine::FontStyle::Bold);
    ComboHandlerUI* badge = FxPrefabs::BuildComboBadge(frame);
    RectTransform::Of(badge)->SetAnchoredPosition({300, 745});

    GameObject* showcaseGo = GameObject::Create("EffectsShowcase");
    auto* showcase = showcaseGo->AddComponent<EffectsShowcase>();
    showcase->field = field;
    showcase->canvas = RectTransform::Of(canvasGo);
    showcase->pool = pool;
    showcase->fxPool = fxPool;
    showcase->badge = badge;
    showcase->kind = engine::AssetDatabase::Load<LevelsData::ItemTemplate>(kKind);
}
} // namespace Tessel::Scripts::Gameplay::FX
