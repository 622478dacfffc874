// The declarative UI motions, the pulsing outline and the per-level background.
#include "Scripts/GUI/AnimateTransform.h"
#include "Scripts/GUI/BackgroundChanger.h"
#include "Scripts/GUI/OutlineField.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <set>

using namespace Tessel::Scripts::GUI;
using engine::Vector3;

namespace
{
using TweenWidgetsTest = EngineFixture;

// Makes an object with a rect transform and an animation, and lets the caller configure it. setUp
// runs while the construction scope is still open, so the channels are filled in before
// construction is finished and the tests can read start values as soon as this returns.
AnimateTransform* Animated(const std::function<void(AnimateTransform&)>& setUp)
{
    engine::ConstructionScope scope;
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Pulse");
    auto* anim = go->AddComponent<AnimateTransform>();
    setUp(*anim);
    return anim;
}
} // namespace

TEST_F(TweenWidgetsTest, AYoyoScaleStartsAtItsStartValueAndPulsesUntilHidden)
{
    AnimateTransform* anim = Animated(
        [](AnimateTransform& a)
        {
            a.scale.startValue = {1, 1, 1};
            a.scale.targetValue = {1.2f, 1.2f, 1};
            a.scale.duration = 0.5f;
            a.scale.loop = true;
            a.scale.loopType = engine::LoopType::Yoyo;
        });
    engine::Transform* t = anim->transform();
    // No frame has run yet, so the start value must be applied on construction and not by the
    // first tween step.
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    // Thirty frames cover one 0.5 s run, which ends at the target of 1.2. The next thirty play it
    // backwards to 1.0.
    Frames(30);
    EXPECT_NEAR(t->localScale().x, 1.2f, 0.01f);
    Frames(30);
    EXPECT_NEAR(t->localScale().x, 1.0f, 0.01f);
    // Fifteen frames are half a run, so the third run is midway between 1.0 and 1.2, at 1.1. A
    // loop that stopped after one round trip would still read 1.0.
    Frames(15);
    EXPECT_NEAR(t->localScale().x, 1.1f, 0.02f) << "still going after two runs";

    // Hiding the object must end its tween too, or an endless loop would go on driving a transform
    // nobody sees.
    anim->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::TweenManager::IsTweening(t));
}

TEST_F(TweenWidgetsTest, OnlyChannelsWithATargetMoveAndEachStartsFromItsOwnStart)
{
    AnimateTransform* anim = Animated(
        [](AnimateTransform& a)
        {
            a.position.startValue = {0, -50, 0};
            a.position.targetValue = {0, 50, 0};
            a.position.duration = 1;
            // With this delay the move ends 0.5 + 1 = 1.5 s after the start, while the size
            // channel below is done at 0.5 s. The two channels must keep separate clocks.
            a.position.delay = 0.5f;
            a.sizeDelta.startValue = {100, 100, 0};
            a.sizeDelta.targetValue = {200, 150, 0};
            a.sizeDelta.duration = 0.5f;
            a.rotation.startValue = {0, 0, 45}; // no target: left as it is
        });
    auto* rect = engine::RectTransform::Of(anim);
    // The start position is in place at once, even though the move itself still waits for its
    // delay.
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, -50));
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(100, 100));
    // The 45 degree start value is ignored, since a channel without a target must not touch the
    // transform.
    EXPECT_NEAR(rect->localEulerAngles().z, 0, 1e-4f);
    Frames(30);
    EXPECT_NEAR(rect->anchoredPosition().y, -50, 0.5f) << "waits for its delay";
    EXPECT_NEAR(rect->sizeDelta().x, 200, 0.5f);
    // 30 + 62 = 92 frames, two more than the 90 that delay and move take together, so the end
    // value is reached with a little to spare.
    Frames(62);
    EXPECT_NEAR(rect->anchoredPosition().y, 50, 0.5f);
    EXPECT_FALSE(engine::TweenManager::IsTweening(rect)) << "one run without loop";
}

TEST_F(TweenWidgetsTest, AnOutlinePulsesBetweenFullAndHalfWhileShown)
{
    engine::GameObject* go = nullptr;
    engine::Image* a = nullptr;
    {
        // The image reference is assigned before the scope closes, so the outline has it when
        // construction finishes.
        engine::ConstructionScope scope;
        go = engine::GameObject::CreateWith<engine::RectTransform>("Outline");
        a = go->AddComponent<engine::Image>();
        auto* outline = go->AddComponent<OutlineField>();
        outline->imageToFade = a; // the second image is optional
    }
    // One half of the pulse takes thirty frames: alpha falls from 1 to 0.5, then climbs back over
    // the next thirty.
    Frames(30);
    EXPECT_NEAR(a->color().a, 0.5f, 0.02f);
    Frames(30);
    EXPECT_NEAR(a->color().a, 1.0f, 0.02f);
    go->SetActive(false);
    EXPECT_FALSE(engine::TweenManager::IsTweening(a));
}

TEST_F(TweenWidgetsTest, ConsecutiveLevelsNeverShareABackgroundAndAFewBackgroundsAlwaysEnd)
{
    auto level = std::make_shared<Tessel::Scripts::LevelsData::Level>();
    // Zero and one are the edge cases where no different background can be picked. Each load must
    // still return instead of searching forever.
    for (int count : {0, 1, 2, 3})
    {
        // A fixed seed makes the picks the same on every run, so a failure can be repeated.
        engine::Random::InitState(7);
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Background");
        auto* image = go->AddComponent<engine::Image>();
        auto* changer = go->AddComponent<BackgroundChanger>();
        for (int i = 0; i < count; ++i)
        {
            engine::Sprite sprite;
            sprite.name = "bg" + std::to_string(i);
            changer->backgrounds.push_back(sprite);
        }
        std::set<std::string> seen;
        // A name that no sprite here carries, so the first load cannot count as a repeat.
        std::string last = "none";
        for (int load = 0; load < 40; ++load)
        {
            changer->OnLevelLoaded(*level);
            const std::string shown = image->sprite().name;
            // With fewer than two backgrounds a repeat is unavoidable, so the rule is checked from
            // two upwards.
            if (count >= 2)
            {
                EXPECT_NE(shown, last) << count << " backgrounds, load " << load;
            }
            seen.insert(shown);
            last = shown;
        }
        // Forty loads are ample to draw up to three backgrounds. With none, the set still holds
        // one entry, the name of the untouched sprite, hence max(0, 1) = 1.
        EXPECT_EQ(seen.size(), size_t(std::max(count, 1))) << count << " backgrounds: every one is used";
        if (count == 0)
        {
            EXPECT_EQ(last, "") << "no backgrounds: the image is left alone";
        }
        // The object is removed so that each count starts with a new changer that remembers no
        // earlier pick.
        engine::Object::DestroyImmediate(go);
    }
}
