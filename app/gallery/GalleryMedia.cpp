/*
 * Builds the moving and sounding parts of a gallery frame: a wheel sprite on a physics body, and a
 * row holding an animated button and a music toggle. GallerySpinner drives the wheel from the
 * physics step, while listeners drive the rest. A click sets the Press trigger, which the JSON
 * controller turns into a change of state, and emits sparks from a particle system under the
 * button. The toggle only writes a mixer parameter and leaves the playing source alone.
 */
#include "app/gallery/GalleryMedia.h"
#include "app/gallery/GalleryBuilder.h"
#include "app/gallery/GallerySpinner.h"
#include "app/gallery/GalleryStateLogger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include <nlohmann/json.hpp>

using namespace engine;
using G = GalleryBuilder;

namespace
{
// Idle breathes; a press squashes and springs back, then returns to idle at the end of its clip.
const char* kButtonController = R"({
  "parameters": [{"name": "Press", "type": "trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "loop": true, "clip": {"name": "idle", "length": 1.6, "loop": true, "curves": [
        {"property": "Transform.localScale.x", "interpolation": "smooth", "keys": [[0, 1], [0.8, 1.05], [1.6, 1]]},
        {"property": "Transform.localScale.y", "interpolation": "smooth", "keys": [[0, 1], [0.8, 1.05], [1.6, 1]]}]}},
      {"name": "Pressed", "loop": false, "behaviours": [{"type": "GalleryStateLogger"}],
       "clip": {"name": "press", "length": 0.3, "curves": [
        {"property": "Transform.localScale.x", "keys": [[0, 1.05], [0.08, 0.88], [0.3, 1]]},
        {"property": "Transform.localScale.y", "keys": [[0, 1.05], [0.08, 0.88], [0.3, 1]]}]}}],
    "transitions": [
      {"from": "Any State", "to": "Pressed", "conditions": [{"parameter": "Press", "mode": "if"}]},
      {"from": "Pressed", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]
})";

// The system stays silent until a caller emits from it: it does not loop, does not play on awake
// and has a rate over time of zero.
ParticleSystem* MakeBurst(GameObject* parent)
{
    RectTransform* rt = G::Fill("Burst", parent);
    auto* ps = rt->gameObject()->AddComponent<ParticleSystem>();
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 1;
    ps->main.startLifetime = MinMaxValue(0.5f, 0.9f);
    ps->main.startSpeed = MinMaxValue(350, 700);
    ps->main.startSize = MinMaxValue(12, 26);
    ps->main.startColor = MinMaxColor(Color::FromRGBA32(255, 214, 92), Color::FromRGBA32(255, 120, 170));
    ps->main.gravityModifier = 80;
    ps->emission.rateOverTime = MinMaxValue(0.0f);
    ps->shape.radius = 20;
    ps->colorOverLifetime.enabled = true;
    // Both ends are white and only the alpha falls, from 1 to 0, so the gradient brings in no hue
    // of its own.
    ps->colorOverLifetime.color = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0));
    ps->SetRaycastTarget(false);
    return ps;
}
} // namespace

void GalleryMedia::BuildWheel(GameObject* frame, float x, float y, float size)
{
    RectTransform* rt = G::Place("Wheel", frame, x, y, size, size);
    // A wheel turns about its centre.
    rt->SetPivot({0.5f, 0.5f});
    // Once the pivot is the centre, the position must name the centre too, or the wheel would sit
    // half its size too far up and left. For x 845, y 1335 and size 130 this gives (910, -1400); y
    // is negated because placement counts downwards.
    rt->SetAnchoredPosition({x + size * 0.5f, -(y + size * 0.5f)});
    G::AddImage(rt, ProceduralSprites::Star(8, 128, 0.62f), Color::FromRGBA32(150, 130, 255))
        ->SetRaycastTarget(false);
    auto* body = rt->gameObject()->AddComponent<RigidBody2D>();
    body->SetGravityScale(0);
    // The inertia is set by hand because no collider is added here to derive one from.
    body->SetInertia(1);
    body->SetAngularDrag(0.5f);
    body->SetSleepingAllowed(false);
    rt->gameObject()->AddComponent<GallerySpinner>();
}

void GalleryMedia::BuildControls(GameObject* frame, float y)
{
    // The controller JSON names this behaviour by string, so the type is registered before the
    // JSON is read below.
    StateMachineBehaviour::Register<GalleryStateLogger>("GalleryStateLogger");

    // The animated button: its animator breathes and squashes it; a click bursts sparks from its centre.
    Button* burst =
        G::MakeButton("Burst Button", frame, 740, y, 280, 110, "Burst", Color::FromRGBA32(92, 170, 255));
    auto* animator = burst->gameObject()->AddComponent<Animator>();
    // Press leads from any state to Pressed, whose scale runs from 1.05 through 0.88 at 0.08
    // seconds to 1 at 0.3. Idle also begins at 1, so the return shows no jump.
    animator->SetController(
        AnimatorController::FromJson(nlohmann::json::parse(kButtonController), "GalleryButton"));
    ParticleSystem* sparks = MakeBurst(burst->gameObject());
    WeakRef<Animator> animRef(animator);
    WeakRef<ParticleSystem> sparksRef(sparks);
    // The listener holds weak references and tests each one separately, so if one component is
    // gone the other still responds.
    burst->onClick.AddListener(
        [animRef, sparksRef]
        {
            if (animRef) animRef->SetTrigger("Press");
            if (sparksRef) sparksRef->Emit(40);
        });

    // Music: a looping clip on the music group, switched through the mixer's decibel parameter.
    GameObject* music = GameObject::Create("Music", frame);
    auto* source = music->AddComponent<AudioSource>();
    source->SetOutputGroup("Music");
    source->SetLoop(true);
    source->SetClip(AudioClip::Load("Sounds/Music"));
    source->SetVolume(0.6f);
    source->Play();

    // The 15 units centre the toggle on the button's row: 15 + 80 / 2 = 55, half the button's
    // height of 110.
    RectTransform* toggleRt = G::Place("Music Toggle", frame, 370, y + 15, 300, 80);
    auto* toggle = toggleRt->gameObject()->AddComponent<Toggle>();
    RectTransform* box = G::Place("Box", toggleRt->gameObject(), 0, 0, 80, 80);
    toggle->SetTargetGraphic(G::AddImage(box, G::Rounded(24), G::Muted()));
    RectTransform* check = G::Fill("Checkmark", box->gameObject(), 16);
    Image* mark = G::AddImage(check, G::Rounded(14), G::Accent());
    mark->SetRaycastTarget(false);
    toggle->SetGraphic(mark);
    RectTransform* caption = G::Place("Caption", toggleRt->gameObject(), 100, 0, 200, 80);
    G::Label(caption->gameObject(), "Music")->SetAlignment(TextAnchor::MiddleLeft);
    // Off means -80 dB, a gain of 0.0001, and on means 0 dB, which leaves the source at its own
    // 0.6. The clip runs on while muted, so switching back does not restart it.
    toggle->onValueChanged.AddListener([](bool on)
                                       { AudioMixer::Main().SetFloat("musicVolume", on ? 0.0f : -80.0f); });
    // Set after the listener is added, so a change reported by this call reaches the mixer as
    // well.
    toggle->SetIsOn(true);
}
