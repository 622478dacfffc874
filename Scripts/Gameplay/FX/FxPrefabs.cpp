/*
 * Builds the clearing effects in code: line bursts, score and combo texts, praise words, the combo
 * badge and the flying bonus with its sparkle. Small helpers make the rectangles, images, labels
 * and particle systems, and the Build functions assemble them and hand the parts to the component
 * that animates them. Effects can be built directly under a parent, or through prefabs that run
 * the same builders. The prefabs are static and made on first use, and RegisterAll makes them
 * available by name.
 */
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Bonus.h"
#include "Scripts/Gameplay/ComboHandlerUI.h"
#include "Scripts/Gameplay/FX/BonusAnimation.h"
#include "Scripts/Gameplay/FX/BonusSparkle.h"
#include "Scripts/Gameplay/FX/ComboText.h"
#include "Scripts/Gameplay/FX/LineExplosion.h"
#include "Scripts/Gameplay/FX/PraiseWord.h"
#include "Scripts/Gameplay/FX/ScoreText.h"
#include "Scripts/Gameplay/Pool/AutoReturnToPool.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Prefab.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <memory>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ParticleSystem;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

namespace
{
const Color kShadowColor = Color::FromRGBA32(14, 8, 40, 120);
const Color kScoreColor = Color::White();
const Color kComboColor = Color::FromRGBA32(255, 209, 102);
// Distance the shadow lies below its label, in the label's own units.
constexpr float kShadowDrop = 7;

RectTransform* Rect(GameObject* go)
{
    return RectTransform::Of(go);
}

// A centred rectangle of `size` under `parent`.
RectTransform* Centred(const std::string& name, GameObject* parent, Vector2 size)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = Rect(go);
    // With both anchors on the parent's middle, the size delta is the rectangle's actual size,
    // whatever the parent measures.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    return rt;
}

// Stretched over `parent`, grown by `outset` on every side (negative: inset).
RectTransform* Around(const std::string& name, GameObject* parent, float outset)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = Rect(go);
    // Anchored to the parent's corners, so it follows the parent when that is resized later. An
    // outset of 22 makes it 44 units wider and 44 taller than the parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({-outset, -outset});
    rt->SetOffsetMax({outset, outset});
    return rt;
}

// Adds a picture to an existing rectangle. It is not a raycast target, so effects drawn over the
// board do not take its touches.
Image* AddImage(RectTransform* rt, const engine::Sprite& sprite, const Color& color)
{
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    // Sliced drawing keeps a bordered sprite's edges and corners at their own size when the
    // rectangle is stretched into a long strip.
    if (sprite.hasBorder()) image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Makes a bold, centred, single-line label stretched over its parent. The object is really a
// LocalizedLabel; BuildWord casts back to that type, so the component added here must not change
// without it.
Text* AddText(GameObject* parent, const char* name, float fontSize, const Color& color, Vector2 offset = {})
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = Rect(go);
    rt->SetAnchors({0, 0}, {1, 1});
    // The same offset at both corners moves the rectangle without resizing it: {0, -7} puts the
    // shadow 7 units lower.
    rt->SetOffsetMin(offset);
    rt->SetOffsetMax(offset);
    auto* text = go->AddComponent<Localization::LocalizedLabel>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetWrap(false);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

// A label with its drop shadow under a "Body" that carries the motion; returns the label.
Text* ShadowedLabel(GameObject* root, Vector2 size, float fontSize, const Color& color, Text** shadow)
{
    GameObject* body = Centred("Body", root, size)->gameObject();
    // One group over both texts lets a single alpha fade the label and its shadow together.
    body->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    *shadow = AddText(body, "Shadow", fontSize, kShadowColor, {0, -kShadowDrop});
    // Made after the shadow, so that it is the later sibling and lies on top of it.
    return AddText(body, "Label", fontSize, color);
}

// Makes a one-shot particle system that stays quiet until it is told to play. Shared settings are
// made here; the caller has to supply lifetime, speed, size, shape and the size curve, which is
// enabled here but not defined.
ParticleSystem* AddParticles(GameObject* parent, const char* name)
{
    GameObject* go = Centred(name, parent, {0, 0})->gameObject();
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 0.3f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    // No steady stream: particles come only from the burst list, which a caller may replace.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0, 10, 1, 0.01f}};
    ps->colorOverLifetime.enabled = true;
    // Particles fade out by alpha alone and keep their own colour, since both ends of the gradient
    // are white.
    ps->colorOverLifetime.color = engine::ColorGradient::Between(Color::White(), Color::White().WithAlpha(0));
    ps->sizeOverLifetime.enabled = true;
    return ps;
}

// Pop, small rise and fade of the combo text's body, played on every activation.
const char* kComboAppear = R"({
  "parameters": [],
  "layers": [{ "name": "Base Layer", "defaultState": "Appear",
    "states": [{ "name": "Appear", "loop": false, "clip": { "name": "ComboTextAppear", "length": 0.7,
      "curves": [
        { "path": "Body", "property": "Transform.localScale.x", "interpolation": "smooth",
          "keys": [[0, 0.2], [0.15, 1.32], [0.27, 0.94], [0.36, 1.0]] },
        { "path": "Body", "property": "Transform.localScale.y", "interpolation": "smooth",
          "keys": [[0, 0.2], [0.15, 1.32], [0.27, 0.94], [0.36, 1.0]] },
        { "path": "Body", "property": "Transform.localEulerAngles.z", "interpolation": "smooth",
          "keys": [[0, -14], [0.18, 5], [0.32, 0]] },
        { "path": "Body", "property": "RectTransform.anchoredPosition.y", "interpolation": "smooth",
          "keys": [[0, -20], [0.3, 10], [0.7, 70]] },
        { "path": "Body", "property": "CanvasGroup.alpha", "interpolation": "linear",
          "keys": [[0, 0], [0.06, 1], [0.5, 1], [0.7, 0]] }
      ] } }],
    "transitions": [] }]
})";

// Built once per reset of global state: its curves point into the animation binding table, which a reset
// rebuilds.
std::shared_ptr<const engine::AnimatorController> ComboAppearController()
{
    static std::shared_ptr<const engine::AnimatorController> controller;
    // A static initializer runs once, so the reset callback is registered a single time however
    // many combo texts are built.
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("combo text animation", [] { controller.reset(); });
    // Empty on the first call and again after a reset; otherwise the existing controller is shared
    // by every combo text.
    if (!controller)
        controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kComboAppear), "ComboText");
    return controller;
}
} // namespace

// The praise words in a fixed order: object name, localization key, built-in text and colour.
// WordPrefabs keeps the same order, so an index into one list fits the other.
const std::vector<FxPrefabs::Word>& FxPrefabs::Words()
{
    static const std::vector<Word> words = {
        {"Word Good", "WORD_GOOD", "Good!", Color::FromRGBA32(110, 240, 176)},
        {"Word Great", "WORD_GREAT", "Great!", Color::FromRGBA32(108, 200, 255)},
        {"Word Amazing", "WORD_AMAZING", "Amazing!", Color::FromRGBA32(255, 126, 182)},
        {"Word Excellent", "WORD_EXCELLENT", "Excellent!", Color::FromRGBA32(255, 209, 102)},
    };
    return words;
}

// Builds the burst for one cleared line. The root has no size of its own; the halo and core are
// anchored to it, so they take their shape from whatever size the strip is given.
LineExplosion* FxPrefabs::BuildLineExplosion(GameObject* parent)
{
    engine::ConstructionScope scope;
    RectTransform* root = Centred(kLineExplosionName, parent, {0, 0});
    GameObject* go = root->gameObject();
    // The strip itself: soft-edged and a little see-through, in the piece's colour.
    Image* strip = AddImage(root, engine::ProceduralSprites::SoftGlow(96, 14, 12, 0.82f), Color::White());
    auto* explosion = go->AddComponent<LineExplosion>();
    explosion->image = strip;

    // A pale halo that brightens bigger clears; hidden for a single line.
    RectTransform* flashRt = Around("Flash", go, 22);
    // Reaches 22 units past the strip on every side.
    Image* flash = AddImage(flashRt, engine::ProceduralSprites::SoftGlow(128, 30, 40, 0.55f), Color::White());
    flashRt->gameObject()->SetActive(false);
    explosion->flashImage = flash;

    // White-hot core along the middle of the strip.
    GameObject* coreGo = GameObject::CreateWith<RectTransform>("Core", go);
    RectTransform* core = Rect(coreGo);
    // The anchors span the middle 34% of the height, so the core thickens with the strip: 34 units
    // for a strip 100 high.
    core->SetAnchors({0, 0.33f}, {1, 0.67f});
    explosion->coreImage =
        AddImage(core, engine::ProceduralSprites::SoftGlow(64, 8, 10, 0.9f), Color::White());

    // Block shards thrown off the line, falling; sparks with short streaks on top.
    ParticleSystem* shards = AddParticles(go, "Burst");
    // Ranges, not single values, so that the shards do not move as one block.
    shards->main.startLifetime = engine::MinMaxValue(0.45f, 0.7f);
    shards->main.startSpeed = engine::MinMaxValue(220.0f, 560.0f);
    shards->main.startSize = engine::MinMaxValue(16.0f, 32.0f);
    shards->main.startRotation = engine::MinMaxValue(0.0f, 360.0f);
    shards->main.gravityModifier = 110;
    shards->main.maxParticles = 200;
    shards->shape.shapeType = engine::ParticleShapeType::Edge;
    // Shards shrink to a quarter of their size while they fade, so one of 32 units ends at 8.
    shards->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.25f);
    shards->SetSprite(engine::ProceduralSprites::RoundedRect(32, 32, 7));

    // Parented to the shards' object, so the two systems move together.
    ParticleSystem* sparks = AddParticles(shards->gameObject(), "Sparks");
    sparks->main.startLifetime = engine::MinMaxValue(0.25f, 0.45f);
    sparks->main.startSpeed = engine::MinMaxValue(480.0f, 950.0f);
    sparks->main.startSize = engine::MinMaxValue(10.0f, 16.0f);
    sparks->main.maxParticles = 100;
    sparks->shape.shapeType = engine::ParticleShapeType::Edge;
    sparks->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.4f);
    sparks->trails.enabled = true;
    // At 480 to 950 units per second, 0.06 s of trail makes streaks roughly 29 to 57 units long.
    sparks->trails.lifetime = 0.06f;
    sparks->trails.widthRatio = 0.7f;
    return explosion;
}

// Builds the floating score with a placeholder-free label: no text is set here, so the caller
// shows a number through the ScoreText component.
ScoreText* FxPrefabs::BuildScoreText(GameObject* parent)
{
    engine::ConstructionScope scope;
    GameObject* go = Centred(kScoreTextName, parent, {600, 160})->gameObject();
    go->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    auto* score = go->AddComponent<ScoreText>();
    Text* shadow = nullptr;
    // The label is returned and its shadow comes back through the last argument; both are kept
    // because both must show the same number.
    score->scoreText = ShadowedLabel(go, {600, 160}, 84, kScoreColor, &shadow);
    score->shadowText = shadow;
    return score;
}

// Builds the combo count text, whose motion comes entirely from the animation clip above. The
// count itself is set later through SetText.
ComboText* FxPrefabs::BuildComboText(GameObject* parent)
{
    engine::ConstructionScope scope;
    GameObject* go = Centred(kComboTextName, parent, {600, 200})->gameObject();
    auto* combo = go->AddComponent<ComboText>();
    Text* shadow = nullptr;
    combo->text = ShadowedLabel(go, {600, 200}, 128, kComboColor, &shadow);
    combo->shadowText = shadow;
    // Unseen until the animator's first pass: it is switched on after the frame's animators have run.
    combo->text->transform()->parent()->gameObject()->GetComponent<engine::CanvasGroup>()->SetAlpha(0);
    auto* animator = go->AddComponent<engine::Animator>();
    // The clip's curves address the child named "Body", which ShadowedLabel creates; renaming it
    // there would detach them. The clip's 0.7 s length is repeated in ComboText::kAppearDuration,
    // so change the two together.
    animator->SetController(ComboAppearController());
    combo->animator = animator;
    return combo;
}

// Builds one praise word in its own colour, ready to show as soon as it is placed.
PraiseWord* FxPrefabs::BuildWord(GameObject* parent, const Word& word)
{
    engine::ConstructionScope scope;
    GameObject* go = Centred(word.name, parent, {800, 180})->gameObject();
    auto* praise = go->AddComponent<PraiseWord>();
    Text* shadow = nullptr;
    Text* label = ShadowedLabel(go, {800, 180}, 92, word.color, &shadow);
    // The shadow gets the same key and text as the label, so that the two still match in another
    // language.
    for (Text* t : {label, shadow})
    {
        // The cast holds because AddText creates every such label as a LocalizedLabel.
        static_cast<Localization::LocalizedLabel*>(t)->instanceID = word.key;
        t->SetText(word.text);
    }
    praise->text = label;
    // The "Body" object that holds label and shadow, so moving it moves both.
    praise->body = label->transform()->parent();
    return praise;
}

// Builds the combo badge at any size: rectangles, particle speeds, particle sizes and the emitter
// radius are all fractions of `side`. For a side of 100 the diamond is 72, the star 50 and the
// particles 8 to 16 units.
ComboHandlerUI* FxPrefabs::BuildComboBadge(GameObject* parent, float side)
{
    engine::ConstructionScope scope;
    GameObject* go = Centred(kComboBadgeName, parent, {side, side})->gameObject();
    auto* handler = go->AddComponent<ComboHandlerUI>();

    // The particles sit under the badge so they show while it is still hidden.
    ParticleSystem* burst = AddParticles(go, "LineDestroyParticles");
    burst->main.startLifetime = engine::MinMaxValue(0.35f, 0.6f);
    // Lifetimes do not scale but speeds do, so the spread keeps its proportion to the badge: at
    // constant speed, from about 0.5 to 1.9 sides.
    burst->main.startSpeed = engine::MinMaxValue(side * 1.5f, side * 3.2f);
    burst->main.startSize = engine::MinMaxValue(side * 0.08f, side * 0.16f);
    burst->main.startColor = engine::MinMaxColor(kComboColor, Color::FromRGBA32(255, 126, 182));
    burst->main.maxParticles = 64;
    burst->shape.shapeType = engine::ParticleShapeType::Circle;
    burst->shape.radius = side * 0.3f;
    // Replaces the smaller default burst that AddParticles put in.
    burst->emission.bursts = {{0, 18, 1, 0.01f}};
    burst->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    burst->SetSprite(engine::ProceduralSprites::Star(4, 48, 0.4f));
    handler->lineDestroyParticles = burst;

    // The diamond carries its colours in its pixels: the pulse ends by tinting it white.
    RectTransform* rhombusRt = Centred("Rhombus", go, {side * 0.72f, side * 0.72f});
    // A square of 0.72 sides turned by 45 degrees has a diagonal of about 1.02 sides, so the
    // diamond just about spans the badge.
    rhombusRt->SetLocalEulerAngles({0, 0, 45});
    Image* rhombus =
        AddImage(rhombusRt,
                 engine::ProceduralSprites::RoundedRect(128, 128, 26, Color::FromRGBA32(255, 176, 72), 10,
                                                        Color::FromRGBA32(255, 232, 150)),
                 Color::White());
    RectTransform* starRt = Centred("Star", rhombusRt->gameObject(), {side * 0.5f, side * 0.5f});
    // The star is a child of the diamond and would turn with it; the opposite angle stands it
    // upright again.
    starRt->SetLocalEulerAngles({0, 0, -45});
    AddImage(starRt, engine::ProceduralSprites::Star(5, 96, 0.46f), Color::White());
    handler->rhombusImage = rhombus;
    return handler;
}

// The prefab is a function-local static, made on the first call and kept until the program exits,
// so references and pointers to it stay valid. The other single-prefab accessors work the same
// way.
const engine::Prefab& FxPrefabs::LineExplosionPrefab()
{
    static const engine::Prefab prefab(kLineExplosionName,
                                       [](GameObject* parent) -> GameObject*
                                       { return BuildLineExplosion(parent)->gameObject(); });
    return prefab;
}

const engine::Prefab& FxPrefabs::ScoreTextPrefab()
{
    static const engine::Prefab prefab(kScoreTextName,
                                       [](GameObject* parent) -> GameObject*
                                       { return BuildScoreText(parent)->gameObject(); });
    return prefab;
}

const engine::Prefab& FxPrefabs::ComboTextPrefab()
{
    static const engine::Prefab prefab(kComboTextName,
                                       [](GameObject* parent) -> GameObject*
                                       { return BuildComboText(parent)->gameObject(); });
    return prefab;
}

// Wraps each entry of Words in a prefab and returns plain pointers to them, in the same order. The
// lists are built once, on the first call.
const std::vector<const engine::Prefab*>& FxPrefabs::WordPrefabs()
{
    // Held through unique_ptr so that each prefab keeps its address while the vector grows.
    static const std::vector<std::unique_ptr<engine::Prefab>> prefabs = []
    {
        std::vector<std::unique_ptr<engine::Prefab>> made;
        // The word is copied into its builder, which runs long after this loop has ended.
        for (const Word& word : Words())
            made.push_back(std::make_unique<engine::Prefab>(
                word.name,
                [word](GameObject* parent) -> GameObject* { return BuildWord(parent, word)->gameObject(); }));
        return made;
    }();
    // Has to follow `prefabs`, whose finished elements it points to; this list owns nothing.
    static const std::vector<const engine::Prefab*> pointers = []
    {
        std::vector<const engine::Prefab*> out;
        for (const auto& p : prefabs)
            out.push_back(p.get());
        return out;
    }();
    return pointers;
}

const engine::Prefab& FxPrefabs::BonusSparklePrefab()
{
    static const engine::Prefab prefab(
        "BonusSparkle",
        [](GameObject* parent) -> GameObject*
        {
            GameObject* go = Centred("BonusSparkle", parent, {110, 110})->gameObject();
            auto* image = go->AddComponent<engine::Image>();
            image->SetSprite(engine::ProceduralSprites::Star(4, 128, 0.3f));
            image->SetColor(Color::FromRGBA32(255, 240, 170));
            image->SetRaycastTarget(false);
            go->AddComponent<BonusSparkle>()->image = image;
            // Returns to the pool after the same time the swell and fade take, so the star is
            // fully transparent when it goes.
            go->AddComponent<Pool::AutoReturnToPool>()->timeToReturn = BonusSparkle::kSeconds;
            return go;
        });
    return prefab;
}

const engine::Prefab& FxPrefabs::BonusAnimationPrefab()
{
    static const engine::Prefab prefab("BonusAnimation",
                                       [](GameObject* parent) -> GameObject*
                                       {
                                           // Starts from the board's own bonus object, so the
                                           // flying copy is built just like the one in the cell,
                                           // and then adds the flight to it.
                                           Bonus* bonus = BoardPrefabs::BuildBonus(parent);
                                           GameObject* go = bonus->gameObject();
                                           go->SetName("BonusAnimation");
                                           auto* flight = go->AddComponent<BonusAnimation>();
                                           flight->bonusItem = bonus;
                                           // Keeping the address is sound because the sparkle
                                           // prefab is static; the call also makes it if nothing
                                           // has used it yet.
                                           flight->sparkleTemplate = &BonusSparklePrefab();
                                           return go;
                                       });
    return prefab;
}

// The accessors create each prefab on demand, so the order of registration here does not matter.
void FxPrefabs::RegisterAll()
{
    engine::Prefab::Register(BonusAnimationPrefab());
    engine::Prefab::Register(BonusSparklePrefab());
    engine::Prefab::Register(LineExplosionPrefab());
    engine::Prefab::Register(ScoreTextPrefab());
    engine::Prefab::Register(ComboTextPrefab());
    for (const engine::Prefab* word : WordPrefabs())
        engine::Prefab::Register(*word);
}
} // namespace Tessel::Scripts::Gameplay::FX
