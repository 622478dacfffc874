/*
 * Samples clips built from inline JSON onto a small object tree and reads the written values back
 * from the components. A clip's curve names its target by a child path and a property name;
 * SampleAndApply looks both up from the object it is given and writes the curve's value at the
 * given time. The fixture builds the tree that those paths refer to, so object names and paths
 * have to change together. Further tests cover local time in looping clips, what the parser skips
 * or rejects, and the registry that maps property names to accessors.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{
// Graphic needs a concrete class before it can be added to an object. Nothing is drawn here, so
// Populate stays empty and just the inherited colour matters.
class Swatch : public Graphic
{
public:
    void Populate(DrawList&, const UiDrawContext&) override {}
};

std::shared_ptr<AnimationClip> Clip(const char* json)
{
    // The second argument gives the clip a name, as the JSON in these tests carries none.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(json), "clip");
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_TRUE(clip);
    return clip;
}
} // namespace

// A panel with a child icon: the clip drives the root and the child by path.
class ClipFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        root = GameObject::CreateWith<RectTransform>("Panel");
        root->AddComponent<CanvasGroup>();
        // The parent chain Panel, Body, Icon makes the icon's path "Body/Icon": paths start below
        // the object that is sampled and leave out its own name.
        GameObject* body = GameObject::CreateWith<RectTransform>("Body", root);
        icon = GameObject::CreateWith<RectTransform>("Icon", body);
        swatch = icon->AddComponent<Swatch>();
    }
    RectTransform* IconRect() const { return RectTransform::Of(icon); }

    GameObject* root = nullptr;
    GameObject* icon = nullptr;
    Swatch* swatch = nullptr;
};

struct SampleCase
{
    float time;
    float x;     // linear 0 → 100 over 1 s
    float scale; // steps 1, 2 at 0.5 s
    float alpha; // linear 1 → 0 over 1 s, on the root's opacity group
};

class ClipSampling : public ClipFixture, public ::testing::WithParamInterface<SampleCase>
{
};

TEST_P(ClipSampling, WritesEachCurveAtTime)
{
    // Curves without a "path" act on the object handed to SampleAndApply, here the panel itself.
    auto clip = Clip(R"({ "curves": [
        { "path": "Body/Icon", "property": "RectTransform.anchoredPosition.x", "keys": [[0, 0], [1, 100]] },
        { "property": "Transform.localScale.y", "interpolation": "constant", "keys": [[0, 1], [0.5, 2]] },
        { "property": "CanvasGroup.alpha", "keys": [[0, 1], [1, 0]] } ] })");
    const auto& c = GetParam();
    clip->SampleAndApply(*root, c.time);
    EXPECT_NEAR(IconRect()->anchoredPosition().x, c.x, 1e-3f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().y, c.scale);
    EXPECT_NEAR(root->GetComponent<CanvasGroup>()->alpha(), c.alpha, 1e-4f);
}

// 0.49 and 0.5 sit on both sides of the constant key: the scale is still 1 just before it and 2
// exactly on it. At 2.0, past the last keys, the last values are held.
INSTANTIATE_TEST_SUITE_P(Table, ClipSampling,
                         ::testing::Values(SampleCase{0.0f, 0, 1, 1}, SampleCase{0.25f, 25, 1, 0.75f},
                                           SampleCase{0.49f, 49, 1, 0.51f}, SampleCase{0.5f, 50, 2, 0.5f},
                                           SampleCase{1.0f, 100, 2, 0}, SampleCase{2.0f, 100, 2, 0}));

TEST_F(ClipFixture, ColourSizeRotationAndActiveFlag)
{
    // Two curves write different channels of one colour, so each write has to keep the other's
    // channel. At 0.5 the height is 20 + (40 - 20) * 0.5 = 30 and the angle 45 degrees.
    auto clip = Clip(R"({ "curves": [
        { "path": "Body/Icon", "property": "Graphic.color.a", "keys": [[0, 0], [1, 1]] },
        { "path": "Body/Icon", "property": "Graphic.color.g", "keys": [[0, 1], [1, 0]] },
        { "path": "Body/Icon", "property": "RectTransform.sizeDelta.y", "keys": [[0, 20], [1, 40]] },
        { "property": "Transform.localEulerAngles.z", "keys": [[0, 0], [1, 90]] },
        { "path": "Body", "property": "GameObject.active", "keys": [[0, true], [0.8, false]] } ] })");
    clip->SampleAndApply(*root, 0.5f);
    EXPECT_NEAR(swatch->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(swatch->color().g, 0.5f, 1e-4f);
    EXPECT_NEAR(IconRect()->sizeDelta().y, 30.0f, 1e-3f);
    EXPECT_NEAR(root->transform()->localEulerAngles().z, 45.0f, 1e-2f);
    EXPECT_TRUE(root->Find("Body")->activeSelf()) << "a flag switches at its key, not halfway";
    clip->SampleAndApply(*root, 0.9f);
    EXPECT_FALSE(root->Find("Body")->activeSelf());
    // Time goes backwards here on purpose: a sample depends on the given time alone, not on the
    // one before.
    clip->SampleAndApply(*root, 0.1f);
    EXPECT_TRUE(root->Find("Body")->activeSelf()) << "an inactive child is still found and switched back";
}

TEST_F(ClipFixture, MissingObjectsAndComponentsAreSkipped)
{
    // The first curve has no object and the second no component. The valid one stands last, so its
    // value arrives only if the skipped curves do not end the loop.
    auto clip = Clip(R"({ "curves": [
        { "path": "Nowhere", "property": "Transform.localPosition.x", "keys": [[0, 5]] },
        { "property": "Graphic.color.r", "keys": [[0, 0.5]] },
        { "property": "Transform.localPosition.y", "keys": [[0, 7]] } ] })");
    clip->SampleAndApply(*root, 0); // root has no Graphic
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 7.0f);
}

TEST_F(ClipFixture, LengthLoopAndLocalTime)
{
    // Without a "length" member the clip ends at its last key, 0.5 s.
    auto clip = Clip(
        R"({ "loop": true, "curves": [ { "property": "Transform.localPosition.x", "keys": [[0, 0], [0.5, 1]] } ] })");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // 1.2 s is two whole passes of 0.5 s and 0.2 s of the third.
    EXPECT_NEAR(clip->LocalTime(1.2, true), 0.2f, 1e-5f);
    // A plain remainder would give 0 for 1.0 s, a whole number of passes, and show the first frame
    // in place of the last.
    EXPECT_FLOAT_EQ(clip->LocalTime(1.0, true), 0.5f) << "the end of a pass shows the last frame";
    EXPECT_FLOAT_EQ(clip->LocalTime(1.2, false), 0.5f);
    // A written length counts even when there are no keys to derive one from.
    auto fixed = Clip(R"({ "length": 2, "curves": [] })");
    EXPECT_FLOAT_EQ(fixed->length(), 2.0f);
}

TEST(AnimationClipParsing, UnknownPropertyIsSkippedMalformedClipIsRejected)
{
    LogCapture log;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(
        R"({ "name": "c", "curves": [ { "property": "Light.range", "keys": [[0, 1]] },
                                      { "property": "Transform.localScale.x", "keys": [[0, 1]] } ] })"));
    ASSERT_TRUE(clip);
    // The unknown property costs just its own curve; the other one stays usable.
    EXPECT_EQ(clip->curves().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation clip 'c': unknown property 'Light.range'"));
    // A key needs a time and a value. With the value missing the whole clip is refused, unlike the
    // unknown property above.
    EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::parse(
                  R"({ "curves": [ { "property": "Transform.localScale.x", "keys": [[0]] } ] })")),
              nullptr);
    EXPECT_EQ(
        AnimationClip::FromJson(nlohmann::json::parse(
            R"({ "curves": [ { "property": "Transform.localScale.x", "interpolation": "wobbly", "keys": [] } ] })")),
        nullptr);
    // This clip has neither a "name" member nor a name argument, so the message shows an empty
    // one.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation clip '': unknown interpolation"));
}

TEST(AnimationBindingsRegistry, ModulesCanAddProperties)
{
    // Static storage lets the lambdas use the variable without a capture, and keeps it valid for
    // as long as the registry holds them.
    static float stored = 0;
    AnimationBindings::Register({"Test.value",
                                 [](GameObject&, float& out)
                                 {
                                     out = stored;
                                     return true;
                                 },
                                 [](GameObject&, float v) { stored = v; }, false});
    EXPECT_NE(AnimationBindings::Find("Test.value"), nullptr);
    EXPECT_NE(AnimationBindings::Find("RectTransform.anchoredPosition.y"), nullptr);
    EXPECT_EQ(AnimationBindings::Find("Nope"), nullptr);
}
