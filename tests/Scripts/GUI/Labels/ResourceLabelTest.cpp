// A coin counter follows its resource while it is on screen, and only then.
#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/Data/ResourceFixture.h"

using Tessel::Scripts::GUI::Labels::ResourceLabel;
using ResourceLabelTest = ResourceFixture;

// Takes one label through enabling, hiding, showing and destruction, checking the text and the
// number of listeners on the resource at each stage, since a listener left behind would outlive
// its counter.
TEST_F(ResourceLabelTest, ACounterShowsTheAmountAndFollowsItWhileEnabled)
{
    BuildRegistry();
    ResourceObject& coins = Get("Coins");
    coins.Set(12);

    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Counter");
    auto* text = go->AddComponent<engine::Text>();
    auto* label = go->AddComponent<ResourceLabel>();
    label->text = text;
    label->resourceObject = engine::AssetDatabase::Load<ResourceObject>("Variables/Coins");
    // Enabling again is what a built counter does when its screen shows.
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(text->text(), "12");

    coins.Add(5);
    EXPECT_EQ(text->text(), "17");
    // 17 cannot cover 100, so the call fails and the text has to stay.
    EXPECT_FALSE(coins.Consume(100));
    EXPECT_EQ(text->text(), "17");

    go->SetActive(false);
    coins.Set(3);
    EXPECT_EQ(text->text(), "17") << "a hidden counter does not listen";
    EXPECT_EQ(coins.OnResourceUpdate.Count(), 0u);
    go->SetActive(true);
    EXPECT_EQ(text->text(), "3") << "and catches up when shown";
    // Exactly one: hiding and showing again must not subscribe the label twice.
    EXPECT_EQ(coins.OnResourceUpdate.Count(), 1u);

    engine::Object::DestroyImmediate(go);
    // Destruction has to unsubscribe at once, with no frame run in between.
    EXPECT_EQ(coins.OnResourceUpdate.Count(), 0u);
}
