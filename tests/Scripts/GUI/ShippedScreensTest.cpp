// The shipped screens use the game's own widgets: every button is a game button, every coin counter follows
// the balance.
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/BackgroundChanger.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "tests/Scripts/System/FlowFixture.h"

using namespace Tessel::Scripts;

using ShippedScreensTest = BuiltFlowFixture;

TEST_F(ShippedScreensTest, EveryButtonOfEveryScreenIsAGameButton)
{
    std::vector<std::string> plain;
    int buttons = 0;
    scene->VisitAll(
        [&](engine::GameObject* go)
        {
            for (auto* button : go->GetComponents<engine::Button>())
            {
                ++buttons;
                if (!dynamic_cast<GUI::CustomButton*>(button)) plain.push_back(go->name());
            }
        });
    EXPECT_GT(buttons, 5);
    EXPECT_TRUE(plain.empty()) << plain.front();
}

TEST_F(ShippedScreensTest, TheCoinCountersOfTheMenuAndTheGameFollowTheBalance)
{
    Data::ResourceObject* coins = Data::ResourceManager::Find("Coins");
    ASSERT_TRUE(coins);
    const auto counters = engine::FindObjectsOfType<GUI::Labels::ResourceLabel>(true);
    ASSERT_EQ(counters.size(), 3u) << "the menu's, the game screen's and the one coin popups show";
    for (auto* label : counters)
        EXPECT_TRUE(label->GetComponent<GUI::Labels::LabelAnim>()) << "rewards can fly into it";
    auto shown = [&]
    {
        std::vector<std::string> texts;
        for (auto* label : counters)
            if (label->gameObject()->activeInHierarchy()) texts.push_back(label->text->text());
        return texts;
    };

    coins->Set(42);
    EXPECT_EQ(shown(), std::vector<std::string>{"42"});
    classicButton->Press();
    Frames(1);
    EXPECT_EQ(shown(), std::vector<std::string>{"42"});
    coins->Add(8);
    EXPECT_EQ(shown(), std::vector<std::string>{"50"});
    manager->MainMenu();
    Frames(1);
    EXPECT_EQ(shown(), std::vector<std::string>{"50"}) << "the menu's counter catches up when shown";
}

TEST_F(ShippedScreensTest, EachGameOpensOnAnotherBackgroundThanTheLast)
{
    auto* changer = engine::FindObjectOfType<GUI::BackgroundChanger>(true);
    ASSERT_TRUE(changer);
    ASSERT_GE(changer->backgrounds.size(), 2u);
    auto* image = changer->GetComponent<engine::Image>();
    std::vector<engine::TextureId> shown;
    for (int game = 0; game < 6; ++game)
    {
        classicButton->Press();
        Frames(2);
        shown.push_back(image->sprite().texture);
        ASSERT_GE(manager->GetLastBackgroundIndex(), 0) << "the level load drew one";
        manager->MainMenu();
        Frames(31); // the menu's show, then its buttons are free again
    }
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << "game " << i;
}
