/*
 * Builds the prize wheel, spins it on a physics body and opens the prize that ends on top.
 * OnEnable makes the segments once; a free, bought or video spin then passes through Begin, which
 * allows a single spin per popup and starts the StartSpin coroutine. That one pushes, brakes,
 * picks the winner by height and hands its index to CheckReward. The lists rewards and spinRewards
 * run in parallel, so one index must fit both. _spent and _prizeOpened together hold the popup
 * open between the start and the prize.
 */
#include "Scripts/Popups/Reward/LuckySpin.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Reward/RewardPopup.h"
#include "Scripts/Popups/Reward/RewardVisual.h"
#include "Scripts/System/Clock.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/Utils/TransformUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Wait.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups::Reward
{
using engine::PlayerPrefs;
using System::Clock;

bool LuckySpin::CanUseFreeSpinToday()
{
    if (!PlayerPrefs::HasKey(LastFreeSpinTimeKey)) return true;
    const std::string text = PlayerPrefs::GetString(LastFreeSpinTimeKey);
    // The date part of the stored date-time is all the rule needs.
    const auto day = Clock::ParseDate(std::string_view(text).substr(0, std::min<size_t>(10, text.size())));
    // An unreadable value gives the spin away rather than blocking it until the key is rewritten.
    if (!day)
    {
        engine::Log::Warning("LastFreeSpinTime '" + text +
                             "' is not a date-time; the free spin is available");
        return true;
    }
    // Days are compared, not hours: a spin at 23:50 allows the next one at 00:10.
    return Clock::Today() > *day;
}

void LuckySpin::Awake()
{
    PopupWithCurrencyLabel::Awake();
    if (GUI::CustomButton* b = freeSpinButton.Get()) b->onClick.AddListener([this] { FreeSpin(); }, this);
    if (GUI::CustomButton* b = buySpinButton.Get()) b->onClick.AddListener([this] { BuySpin(); }, this);
    if (RewardedButtonHandler* handler = rewardedHandler.Get())
        handler->onRewardedAdComplete.AddListener([this] { Spin(); }, this);
}

void LuckySpin::OnEnable()
{
    // The popup can be enabled more than once; a second pass would add a second set of segments
    // and a second light routine.
    if (_built) return;
    _built = true;
    if (engine::GameObject* wheel = spin.Get()) rb.Reset(wheel->GetComponent<engine::RigidBody2D>());
    // Read before any spin, because braking overwrites the body's drag and StartSpin eases from
    // this value.
    if (engine::RigidBody2D* body = rb.Get()) _baseDrag = body->angularDrag();
    UpdateButtonVisibility();
    const auto* manager = System::GameManager::instance();
    // Default settings stand in when there are none, so spinSettings can be used without a check
    // below.
    spinSettings = manager && manager->luckySpinSettings ? manager->luckySpinSettings
                                                         : std::make_shared<Settings::SpinSettings>();
    DefineRewards(spinSettings->rewards);
    StartCoroutine(SwitchLightsAlpha());
    if (engine::Text* text = costToSpinText.Get()) text->SetText(std::to_string(spinSettings->costToSpin));
}

void LuckySpin::UpdateButtonVisibility()
{
    const bool free = CanUseFreeSpinToday();
    if (GUI::CustomButton* b = freeSpinButton.Get()) b->gameObject()->SetActive(free);
    if (GUI::CustomButton* b = buySpinButton.Get()) b->gameObject()->SetActive(!free);
    if (GUI::CustomButton* b = rewardedAdButton.Get()) b->gameObject()->SetActive(!free);
}

void LuckySpin::SetButtonsVisibility(bool visible)
{
    for (auto* b : {freeSpinButton.Get(), buySpinButton.Get(), rewardedAdButton.Get()})
        if (b) b->gameObject()->SetActive(visible);
}

bool LuckySpin::Begin()
{
    if (_spent || isSpinning || IsClosing() || !rb) return false;
    // Set before the coroutine starts and not cleared again, so a second press or a late ad
    // callback cannot start another spin.
    _spent = true;
    StartCoroutine(StartSpin());
    return true;
}

void LuckySpin::FreeSpin()
{
    if (_spent || !CanUseFreeSpinToday()) return;
    // The date is stored when the free spin is used, not when the prize opens, so the day counts
    // as used while the wheel still turns.
    PlayerPrefs::SetString(LastFreeSpinTimeKey, Clock::FormatDateTime(Clock::LocalNow()));
    Begin();
}

void LuckySpin::BuySpin()
{
    // Checked before paying, so no coins go for a spin that these conditions would make Begin
    // refuse.
    if (_spent || isSpinning || !rb) return;
    Data::ResourceManager* resources = Data::ResourceManager::instance();
    const int cost = spinSettings ? spinSettings->costToSpin : 0;
    if (!resources || !resources->Consume(System::PrefKeys::Coins, cost)) return;
    if (GUI::CustomButton* b = buySpinButton.Get())
        ShowCoinsSpendFX(Utils::TransformUtils::WorldCentre(b->transform()));
    Begin();
}

void LuckySpin::Spin()
{
    Begin();
}

void LuckySpin::DefineRewards(const std::vector<Settings::RewardSettingSpin>& rewardList)
{
    spinRewards = rewardList;
    engine::GameObject* wheel = spin.Get();
    if (!wheel || rewardList.empty()) return;
    const float step = 360.0f / static_cast<float>(rewardList.size());
    for (const Settings::RewardSettingSpin& reward : rewardList)
    {
        const engine::Prefab* look = engine::Prefab::Find(reward.rewardVisualTemplate);
        engine::GameObject* segment = look ? engine::Instantiate(*look, wheel) : nullptr;
        RewardVisual* visual = segment ? segment->GetComponent<RewardVisual>() : nullptr;
        if (!visual)
        {
            engine::Log::Error("No wheel segment template '" + reward.rewardVisualTemplate + "'");
            // An empty entry keeps rewards in line with spinRewards; without it, later winners
            // would open the prize of a neighbour.
            rewards.emplace_back();
            continue;
        }
        // Turned about the wheel's centre by its place among the wheel's children.
        const int index = segment->transform()->GetSiblingIndex();
        const engine::Vector3 offset = segment->transform()->localPosition();
        // With 8 rewards the step is 45, so the child at index 2 turns by 90 degrees, which moves
        // an offset of (0, 100) to (-100, 0).
        const float angle = step * static_cast<float>(index);
        const float radians = angle * 3.14159265f / 180.0f;
        segment->transform()->SetLocalPosition({offset.x * std::cos(radians) - offset.y * std::sin(radians),
                                                offset.x * std::sin(radians) + offset.y * std::cos(radians),
                                                offset.z});
        segment->transform()->SetLocalEulerAngles({0, 0, angle});
        // Its wedges span its share of the wheel.
        for (engine::Image* image : segment->GetComponentsInChildren<engine::Image>(true))
            if (image->type() == engine::Image::Type::Filled &&
                image->fillMethod() == engine::Image::FillMethod::Radial360)
            {
                image->SetFillAmount(step / 360.0f);
                image->transform()->SetLocalEulerAngles({0, 0, step / 2});
            }
        visual->SetCount(reward.count);
        rewards.emplace_back(visual);
    }
}

float LuckySpin::CalculateRandomVelocity()
{
    const float r1 = engine::Random::Range(minVelocityMultiplier, maxVelocityMultiplier);
    const float r2 = engine::Random::Range(-additionalRandomFactor, additionalRandomFactor);
    // With the default fields the result lies between 8 * (0.5 - 0.2) = 2.4 and 8 * (2.5 + 0.2) =
    // 21.6.
    return velocity * (r1 + r2);
}

float LuckySpin::WheelAngle() const
{
    const engine::RigidBody2D* body = rb.Get();
    if (!body) return 0;
    float angle = std::fmod(body->rotation(), 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here; 750 is already reduced to 30.
    if (angle < 0) angle += 360.0f;
    return angle;
}

engine::Routine LuckySpin::StartSpin()
{
    for (auto* b : {closeButton.Get(), freeSpinButton.Get(), buySpinButton.Get(), rewardedAdButton.Get()})
        if (b) b->SetInteractable(false);
    engine::RigidBody2D* body = rb.Get();
    if (!body) co_return;
    const float randomVelocity = CalculateRandomVelocity();
    float elapsed = 0;
    isSpinning = true;
    previousRotationMarker = static_cast<int>(std::floor(WheelAngle() / kSectorDegrees));
    while (elapsed < stoptime)
    {
        // The push grows evenly: with a stoptime of 2 it is half of randomVelocity after one
        // second. The body is fetched anew on each step because it may vanish while the coroutine
        // waits.
        if (engine::RigidBody2D* b = rb.Get())
            b->AddTorque(std::clamp(elapsed / stoptime, 0.0f, 1.0f) * randomVelocity);
        elapsed += engine::Time::fixedDeltaTime();
        co_await engine::WaitForFixedUpdate{};
    }
    // The brake eases in, so the wheel coasts, slows, and settles.
    const float brakeDrag = std::max(_baseDrag * 100, kMinBrakeDrag);
    float braking = 0;
    while (engine::RigidBody2D* b = rb.Get())
    {
        const float t = std::min(braking / kBrakeSeconds, 1.0f);
        b->SetAngularDrag(_baseDrag + (brakeDrag - _baseDrag) * t * t * t);
        // The time limit ends the loop even if the speed never falls below the threshold. Zeroing
        // the speed keeps the wheel from creeping on while the winner is chosen.
        if (std::abs(b->angularVelocity()) < kStopSpeed || braking > kMaxBrakeSeconds)
        {
            b->SetAngularVelocity(0);
            break;
        }
        braking += engine::Time::fixedDeltaTime();
        co_await engine::WaitForFixedUpdate{};
    }
    isSpinning = false;
    _winner = GetWinReward();
    if (_winner >= 0 && _winner < static_cast<int>(rewards.size()))
        if (RewardVisual* visual = rewards[static_cast<size_t>(_winner)].Get()) visual->SetHighlighted(true);
    co_await engine::WaitForSeconds{kShowWinnerSeconds};
    CheckReward(_winner);
}

void LuckySpin::Update()
{
    if (isSpinning) CheckPlaySound();
}

void LuckySpin::LateUpdate()
{
    // World angles are set, not local ones, which cancels the turn passed down from the wheel and
    // the segment.
    for (const auto& entry : rewards)
        if (const RewardVisual* visual = entry.Get())
            if (engine::Text* text = visual->countText.Get()) text->transform()->SetEulerAngles({0, 0, 0});
}

void LuckySpin::CheckPlaySound()
{
    // A sound marks each new 25-degree sector: angle 60 is marker 2. As 360 is no multiple of 25,
    // the last sector, 14, covers only 350 to 360.
    const int marker = static_cast<int>(std::floor(WheelAngle() / kSectorDegrees));
    if (marker == previousRotationMarker) return;
    previousRotationMarker = marker;
    if (Audio::SoundBase* sound = Audio::SoundBase::instance()) sound->PlaySound(sound->luckySpin.Get());
}

engine::Routine LuckySpin::SwitchLightsAlpha()
{
    while (true)
    {
        const engine::RigidBody2D* body = rb.Get();
        const float speed = body ? std::abs(body->angularVelocity()) : 0;
        // The lights blink faster with speed: they flip once a second at rest, every 0.5 seconds
        // at 50 degrees a second, and every 0.1 seconds from 90 up.
        co_await engine::WaitForSeconds{1 - std::min(speed / 100, 0.9f)};
        for (const auto& light : lights)
            if (engine::Image* image = light.Get())
            {
                engine::Color c = image->color();
                c.a = c.a == 0 ? 1 : 0;
                image->SetColor(c);
            }
    }
}

int LuckySpin::GetWinReward() const
{
    int best = -1;
    float bestHeight = 0;
    for (size_t i = 0; i < rewards.size(); ++i)
    {
        const RewardVisual* visual = rewards[i].Get();
        if (!visual) continue;
        // World height, since the segments' local positions do not change as the wheel turns.
        const float height = visual->transform()->position().y;
        if (best < 0 || height > bestHeight)
        {
            best = static_cast<int>(i);
            bestHeight = height;
        }
    }
    return best;
}

void LuckySpin::CheckReward(int rewardIndex)
{
    // From here on Close no longer refuses. An index of -1, from a wheel without segments, closes
    // the popup with no prize.
    _prizeOpened = true;
    PopupWithCurrencyLabel::Close();
    if (rewardIndex < 0 || rewardIndex >= static_cast<int>(spinRewards.size())) return;
    const Settings::RewardSettingSpin& reward = spinRewards[static_cast<size_t>(rewardIndex)];
    MenuManager* popups = MenuManager::instance();
    const engine::Prefab* look = MenuManager::FindPopupTemplate(reward.rewardPopupTemplate);
    Popup* opened = popups && look ? popups->ShowPopup(look) : nullptr;
    if (auto* prize = dynamic_cast<RewardPopup*>(opened)) prize->SetReward(reward);
}

void LuckySpin::Close()
{
    // A paid or free spin is the player's until its prize is on screen.
    if (_spent && !_prizeOpened) return;
    PopupWithCurrencyLabel::Close();
}

void LuckySpin::DumpState(nlohmann::json& state) const
{
    PopupWithCurrencyLabel::DumpState(state);
    const engine::RigidBody2D* body = rb.Get();
    state["angularVelocity"] = body ? body->angularVelocity() : 0.0f;
    state["wheelAngle"] = WheelAngle();
    state["isSpinning"] = isSpinning;
    state["spinSpent"] = _spent;
    state["winningSegment"] = _winner;
    state["freeSpinAvailable"] = CanUseFreeSpinToday();
    state["segments"] = static_cast<int>(rewards.size());
}
} // namespace Tessel::Scripts::Popups::Reward
