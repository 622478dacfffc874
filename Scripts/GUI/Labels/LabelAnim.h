#pragma once
#include "Scripts/Data/ResourceObject.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;
class GameObject;
class Image;
class Prefab;
class Transform;
} // namespace engine

namespace Tessel::Scripts::GUI::Labels
{
// The reward flight on a resource counter: four copies of the counter's icon fly from where the reward was
// won into the icon, the counter punches, the resource's sound plays on the first arrival.
//
// Rewards go through Grant: the amount is credited (and saved) before anything flies, and the counter holds
// it back from its display until the coins land. A flight cut short (a restart kills every tween, the
// screen closes) only lets the display catch up; the amount was never in the flight.
class LabelAnim : public engine::Component
{
public:
    static constexpr int kFlights = 4;
    static constexpr float kScatter = 0.5f;       // world units around the start, each axis
    static constexpr float kMaxStartDelay = 0.5f; // seconds
    static constexpr float kAppearSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.3f;

    engine::WeakRef<engine::Image> icon;
    // The flying copies: the icon's look as an object template, so copies come from a pool.
    const engine::Prefab* iconTemplate = nullptr;
    const engine::Prefab* fxTemplate = nullptr;
    const engine::Prefab* coinsTextTemplate = nullptr;
    std::shared_ptr<Data::ResourceObject> associatedResource;
    engine::Tween doPunchScale;
    engine::WeakRef<engine::Transform> _fxParent;

    using Done = std::function<void()>;

    // Credits `amount` at once, then flies it into the resource's counter, if one is on screen. `callback`
    // runs once when the flight is over, however it ends (at once without a counter).
    static void Grant(Data::ResourceObject* resource, int amount, const engine::Vector3& startPosition,
                      engine::AudioClip* sound, Done callback = {});
    // A flight of `rewardDataCount` (the text shown, "+25") that credits nothing itself; `callback` runs once
    // when it is over, however it ends, and at once when no counter of the resource is on screen.
    static void AnimateForResource(Data::ResourceObject* resource, const engine::Vector3& startPosition,
                                   const std::string& rewardDataCount, engine::AudioClip* sound,
                                   Done callback);
    // The active counter of that resource drawn on top (the last in hierarchy order), or none.
    static LabelAnim* FindLabelForResource(const Data::ResourceObject* resource);
    // Every active counter of that resource, in hierarchy order. A coin popup's counter over the fader stands
    // on the screen's own: the flight goes to the top one, and the ones under it hold and punch with it, so
    // none shows through or around it.
    static std::vector<LabelAnim*> FindLabelsForResource(const Data::ResourceObject* resource);

    // `held`: the amount the counter keeps off its display until this flight is over.
    void Animate(const engine::Vector3& startPosition, const std::string& rewardDataCount,
                 engine::AudioClip* sound, Done callback, int held = 0);
    void PopupText(const engine::Vector3& transformPosition, const std::string& rewardDataCount);
    // One copy's flight; `callback` runs on arrival and owns the copy from then on.
    engine::Tween StartAnim(engine::GameObject* targetTransform, const engine::Vector3& targetPos,
                            Done callback);

    int flightsInProgress() const { return static_cast<int>(_flights.size()); }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Flight;
    void Arrive(const std::shared_ptr<Flight>& flight, engine::GameObject* copy);
    void Punch();
    void Finish(const std::shared_ptr<Flight>& flight);
    engine::Transform* FlightLayer() const;

    std::vector<std::shared_ptr<Flight>> _flights;
};
} // namespace Tessel::Scripts::GUI::Labels
