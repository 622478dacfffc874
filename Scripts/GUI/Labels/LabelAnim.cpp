/*
 * Flies pooled copies of an icon from a point to a resource's counter and lets the shown amount
 * climb as they land. Grant has the counters hold the amount back, credits the resource, and calls
 * Animate, which records a Flight and starts one sequence per copy. Each landing calls Arrive,
 * which releases a share. Finish closes a flight by whichever route comes first: the last landing,
 * an early exit in Animate, Update finding no live tween, or OnDisable. It takes effect once per
 * flight, releasing what is still held and running the callback.
 */
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/GUI/FXCanvas.h"
#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routine/DelayedCall.h"
#include "engine/text/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI::Labels
{
using engine::GameObject;
using engine::Tween;
using engine::Vector3;
using Gameplay::Pool::PoolObject;

namespace
{
constexpr Vector3 kPunch{0.2f, 0.2f, 0.2f};
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kFxSeconds = 1.0f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kTextRise = 0.5f;
constexpr float kTextFadeSeconds = 0.2f;
constexpr float kTextRiseSeconds = 0.5f;
} // namespace

// The state of one reward on its way. _flights owns it; the landing callbacks hold only weak
// pointers, since the flight stores the sequences and a strong one would form a cycle.
struct LabelAnim::Flight
{
    // Landings so far, measured against the number of sequences.
    int arrivals = 0;
    int held = 0;
    int released = 0; // of held, already shown
    // The counters holding `held` back: this one and the ones it covers.
    std::vector<engine::WeakRef<ResourceLabel>> holders;
    // The counters under this one, punched with it.
    std::vector<engine::WeakRef<LabelAnim>> mirrors;
    engine::WeakRef<engine::AudioClip> sound;
    Done callback;
    std::vector<Tween> sequences;
    std::vector<engine::WeakRef<GameObject>> copies;
    // Set at the start of Finish, so a late landing or a second Finish does nothing.
    bool finished = false;
};

void LabelAnim::Grant(Data::ResourceObject* resource, int amount, const Vector3& startPosition,
                      engine::AudioClip* sound, Done callback)
{
    // Zero and negative amounts take the path without a flight, so nothing is ever held for them.
    LabelAnim* label = amount > 0 ? FindLabelForResource(resource) : nullptr;
    if (!resource || !label)
    {
        // Nothing to fly: credit (Add logs a refused negative amount) and be done.
        if (resource) resource->Add(amount);
        if (callback) callback();
        return;
    }
    // Held before the credit, so no counter shows the new amount ahead of its coins.
    for (LabelAnim* each : FindLabelsForResource(resource))
        if (auto* counter = each->GetComponent<ResourceLabel>()) counter->Hold(amount);
    resource->Add(amount);
    label->Animate(startPosition, "+" + std::to_string(amount), sound, std::move(callback), amount);
}

void LabelAnim::AnimateForResource(Data::ResourceObject* resource, const Vector3& startPosition,
                                   const std::string& rewardDataCount, engine::AudioClip* sound,
                                   Done callback)
{
    // Does not credit the resource. With no counter to fly to, the callback still runs, so a
    // caller waiting on it goes on.
    if (LabelAnim* label = FindLabelForResource(resource))
        label->Animate(startPosition, rewardDataCount, sound, std::move(callback));
    else if (callback)
        callback();
}

LabelAnim* LabelAnim::FindLabelForResource(const Data::ResourceObject* resource)
{
    // The last in hierarchy order draws on top: with a coin popup open that is its counter over the fader,
    // not the dimmed one of the screen below.
    const std::vector<LabelAnim*> labels = FindLabelsForResource(resource);
    return labels.empty() ? nullptr : labels.back();
}

std::vector<LabelAnim*> LabelAnim::FindLabelsForResource(const Data::ResourceObject* resource)
{
    std::vector<LabelAnim*> found;
    if (!resource) return found;
    // Hidden or disabled counters are left out: they are neither flown to nor held back.
    for (LabelAnim* label : engine::FindObjectsOfType<LabelAnim>())
        if (label->isActiveAndEnabled() && label->associatedResource.get() == resource)
            found.push_back(label);
    return found;
}

void LabelAnim::Awake()
{
    if (auto* layer = engine::FindObjectOfType<FXCanvas>(true)) _fxParent.Reset(layer->transform());
}

engine::Transform* LabelAnim::FlightLayer() const
{
    if (engine::Transform* layer = _fxParent.Get()) return layer;
    // Over everything of the counter's screen: the last child of its root.
    engine::Transform* root = transform();
    while (root->parent())
        root = root->parent();
    return root;
}

void LabelAnim::Animate(const Vector3& startPosition, const std::string& rewardDataCount,
                        engine::AudioClip* sound, Done callback, int held)
{
    auto flight = std::make_shared<Flight>();
    flight->held = held;
    flight->sound.Reset(sound);
    flight->callback = std::move(callback);
    // Grant used the same search to call Hold, and the two must agree: a counter held there but
    // absent here would get no Release from this flight.
    for (LabelAnim* each : FindLabelsForResource(associatedResource.get()))
    {
        if (each == this) continue;
        flight->mirrors.emplace_back(each);
        if (held > 0)
            if (auto* counter = each->GetComponent<ResourceLabel>()) flight->holders.emplace_back(counter);
    }
    if (held > 0)
        if (auto* counter = GetComponent<ResourceLabel>()) flight->holders.emplace_back(counter);
    _flights.push_back(flight);

    engine::Image* target = icon.Get();
    // With no icon, no template or an inactive label nothing flies; Finish then releases the whole
    // hold and runs the callback before Animate returns.
    if (!target || !iconTemplate || !isActiveAndEnabled())
    {
        Finish(flight);
        return;
    }
    // Read once, so copies already in the air do not follow an icon that moves.
    const Vector3 targetPos = target->transform()->position();
    if (coinsTextTemplate) PopupText(startPosition, rewardDataCount);

    for (int i = 0; i < kFlights; ++i)
    {
        GameObject* copy = PoolObject::GetObject(*iconTemplate);
        // The pool may give nothing. The flight then has fewer than kFlights sequences, which is
        // why Arrive counts the sequences and not the constant.
        if (!copy) continue;
        copy->transform()->SetParent(FlightLayer(), false);
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetPosition(startPosition + Vector3{engine::Random::Range(-kScatter, kScatter),
                                                               engine::Random::Range(-kScatter, kScatter),
                                                               0});
        engine::WeakRef<GameObject> copyRef(copy);
        flight->copies.push_back(copyRef);
        std::weak_ptr<Flight> weak = flight;
        flight->sequences.push_back(StartAnim(copy, targetPos,
                                              [this, weak, copyRef]
                                              {
                                                  if (auto f = weak.lock()) Arrive(f, copyRef.Get());
                                              }));
    }
    // Not one copy came from the pool, so no landing would ever close the flight.
    if (flight->sequences.empty()) Finish(flight);
}

Tween LabelAnim::StartAnim(GameObject* targetTransform, const Vector3& targetPos, Done callback)
{
    engine::Transform* t = targetTransform->transform();
    const float delay = engine::Random::Range(0.0f, kMaxStartDelay);
    // A copy stays invisible during its random delay.
    t->SetLocalScale({0, 0, 0});
    const float angle = static_cast<float>(engine::Random::Range(0, 360));
    // After the delay, growing, turning and moving start together. The callback sits on the move,
    // so the landing is reported when the copy reaches the target.
    engine::Sequence seq = engine::Sequence::Create();
    // The wait comes first, so each copy grows while it flies and never lands still invisible.
    seq.AppendInterval(delay)
        .Append(Tween::Scale(t, 1.0f, kAppearSeconds).SetEase(engine::Ease::OutBack))
        .Join(Tween::LocalRotate(t, {0, 0, angle}, kFlySeconds).SetEase(engine::Ease::Linear))
        .Join(Tween::Move(t, targetPos, kFlySeconds)
                  .SetEase(engine::Ease::Linear)
                  // The arrival hands the copy back to its pool; touching it after that could hide a copy
                  // already flying again for a reward granted from the callback.
                  .OnComplete(std::move(callback)))
        .SetTarget(t);
    return seq;
}

void LabelAnim::Arrive(const std::shared_ptr<Flight>& flight, GameObject* copy)
{
    if (flight->finished) return;
    Punch();
    for (const auto& mirror : flight->mirrors)
        if (LabelAnim* under = mirror.Get(); under && under->isActiveAndEnabled()) under->Punch();
    engine::Image* target = icon.Get();
    if (fxTemplate && target)
    {
        if (GameObject* fx = PoolObject::GetObject(*fxTemplate, target->transform()->position()))
        {
            fx->transform()->SetLocalScale({1, 1, 1});
            engine::DelayedCall::Run(
                kFxSeconds, [fx] { PoolObject::Return(fx); }, fx, true);
        }
    }
    // Only the first landing plays the sound, so one reward is heard once.
    if (flight->arrivals == 0)
        if (Audio::SoundBase* player = Audio::SoundBase::instance()) player->PlaySound(flight->sound.Get());
    ++flight->arrivals;
    if (copy) PoolObject::Return(copy);
    const int flights = static_cast<int>(flight->sequences.size());
    if (flight->arrivals < flights)
    {
        // Each coin that lands brings its share, so the counter climbs with the coins.
        const int share = flight->held * flight->arrivals / flights - flight->released;
        // With 10 held and 4 copies the running totals are 2, 5 and 7, giving shares of 2, 3 and
        // 2; Finish releases the last 3. With 1 held the first three shares are 0 and the counters
        // are not called.
        if (share > 0)
            for (const auto& holder : flight->holders)
                if (ResourceLabel* label = holder.Get()) label->Release(share);
        flight->released += share;
        return;
    }

    transform()->SetLocalScale({1, 1, 1});
    for (const auto& mirror : flight->mirrors)
        if (LabelAnim* under = mirror.Get()) under->transform()->SetLocalScale({1, 1, 1});
    Finish(flight);
    engine::DelayedCall::Run(
        kSettleSeconds,
        [this]
        {
            // Another flight may have started during the delay; its punches on this transform must
            // not be killed.
            if (_flights.empty()) engine::TweenManager::Kill(transform());
        },
        this, true);
}

void LabelAnim::Punch()
{
    // Copies landing close together share one punch, since a second would start from an already
    // swollen scale.
    if (doPunchScale.IsPlaying()) return;
    doPunchScale = Tween::PunchScale(transform(), kPunch, kPunchSeconds, kPunchVibrato, 1.0f)
                       .OnComplete([this] { doPunchScale = Tween(); });
}

void LabelAnim::Finish(const std::shared_ptr<Flight>& flight)
{
    if (flight->finished) return;
    // Set before anything else happens, because the callback at the end may come back into this
    // label.
    flight->finished = true;
    // The argument must not refer to an element of _flights, as this would destroy it while it is
    // still in use. Callers pass a shared_ptr of their own.
    std::erase(_flights, flight);
    for (const auto& ref : flight->copies)
        if (GameObject* go = ref.Get(); go && go->activeSelf()) PoolObject::Return(go);
    // Covers the last share, the rounding remainder and everything not yet landed when a flight is
    // cut short, so the counters end up with the full amount.
    if (flight->held > flight->released)
        for (const auto& holder : flight->holders)
            if (ResourceLabel* label = holder.Get()) label->Release(flight->held - flight->released);
    if (flight->callback)
    {
        // Moved out and called last, when the flight is already off the list, so the callback can
        // grant another reward.
        Done callback = std::move(flight->callback);
        callback();
    }
}

void LabelAnim::Update()
{
    // A flight whose tweens were all killed (a restart) or lost their copies ends here.
    const auto flights = _flights;
    // Walks a copy of the list, because Finish erases from _flights and a callback may add to it.
    for (const auto& flight : flights)
        if (std::none_of(flight->sequences.begin(), flight->sequences.end(),
                         [](const Tween& seq) { return seq.IsActive(); }))
            Finish(flight);
}

void LabelAnim::OnDisable()
{
    const auto flights = _flights;
    for (const auto& flight : flights)
    {
        // Killed before Finish gives the copies back, so no tween goes on moving an object that is
        // in the pool.
        for (Tween& seq : flight->sequences)
            seq.Kill();
        Finish(flight);
    }
    // A punch stopped halfway would leave the counter at an odd size, so its scale is set back to
    // 1.
    if (doPunchScale.IsActive())
    {
        doPunchScale.Kill();
        doPunchScale = Tween();
        transform()->SetLocalScale({1, 1, 1});
    }
}

void LabelAnim::PopupText(const Vector3& transformPosition, const std::string& rewardDataCount)
{
    GameObject* copy = PoolObject::GetObject(*coinsTextTemplate);
    if (!copy) return;
    copy->transform()->SetParent(FlightLayer(), false);
    copy->transform()->SetAsLastSibling();
    copy->transform()->SetPosition(transformPosition);
    auto* text = copy->GetComponentInChildren<engine::Text>();
    // A template without a text has nothing to show, so its copy goes straight back.
    if (!text)
    {
        PoolObject::Return(copy);
        return;
    }
    text->SetText(rewardDataCount);
    text->SetAlpha(0);
    // The text fades in over 0.2 s while it rises for 0.5 s, then fades out, 0.7 s in all. The
    // copy is returned on kill and not on completion, so a popup that is cut short goes back to
    // the pool too.
    engine::Sequence seq = engine::Sequence::Create();
    seq.Append(engine::UiTween::Fade(text, 1, kTextFadeSeconds))
        .Join(Tween::MoveY(copy->transform(), transformPosition.y + kTextRise, kTextRiseSeconds))
        .Append(engine::UiTween::Fade(text, 0, kTextFadeSeconds))
        .SetTarget(copy->transform())
        .OnKill(
            [ref = engine::WeakRef<GameObject>(copy)]
            {
                if (GameObject* go = ref.Get()) PoolObject::Return(go);
            });
}

void LabelAnim::DumpState(nlohmann::json& state) const
{
    state["flights"] = _flights.size();
    if (associatedResource) state["associatedResource"] = associatedResource->ResourceName();
}
} // namespace Tessel::Scripts::GUI::Labels
