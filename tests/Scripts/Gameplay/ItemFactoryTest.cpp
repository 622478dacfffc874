/*
 * Checks which item kind the factory hands out: a random colour, or one fixed colour while the
 * one-colour mode is on. Kinds are told apart by their index in `items`, where 0 is the base kind
 * that random draws avoid while there are others. OnLevelLoaded sets the mode and draws the
 * colour; the clamping test sets both fields by hand.
 */
#include "BoardFixture.h"
#include "Scripts/Gameplay/ItemFactoryAdventure.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelTypeScriptable.h"
#include "engine/core/Random.h"
#include <set>

namespace
{
class ItemFactoryTest : public BoardFixture
{
protected:
    Tessel::Scripts::Gameplay::ItemFactoryAdventure* factory = nullptr;
    void SetUp() override
    {
        BoardFixture::SetUp();
        factory = engine::GameObject::Create("Factory")
                      ->AddComponent<Tessel::Scripts::Gameplay::ItemFactoryAdventure>();
        for (int i = 0; i < 5; ++i)
            factory->items.push_back(Kind("ItemTemplate " + std::to_string(i)));
        factory->shapes.resize(1);
    }
    // Compares pointers, so a kind that is not in the factory's own list gives -1.
    int IndexOf(const std::shared_ptr<ItemTemplate>& kind) const
    {
        for (size_t i = 0; i < factory->items.size(); ++i)
            if (factory->items[i] == kind) return static_cast<int>(i);
        return -1;
    }
};
} // namespace

TEST_F(ItemFactoryTest, RandomColoursNeverDrawTheBaseKind)
{
    engine::Random::InitState(1);
    std::set<int> seen;
    // With 400 draws among four kinds, missing one by chance is practically impossible.
    for (int i = 0; i < 400; ++i)
        seen.insert(IndexOf(factory->GetColor()));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(ItemFactoryTest, TheOneColourIsClampedToTheList)
{
    factory->_oneColorMode = true;
    // Indices run from 0 to 4, so 9 becomes 4 and -3 becomes 0. The clamp can therefore give the
    // base kind, which the random draw avoids.
    for (auto [set, expected] : {std::pair{9, 4}, {-3, 0}, {2, 2}})
    {
        factory->_oneColor = set;
        EXPECT_EQ(IndexOf(factory->GetColor()), expected) << set;
        EXPECT_EQ(IndexOf(factory->GetOneColor()), expected) << set;
    }
    factory->_oneColorMode = false;
    factory->_oneColor = 3;
    EXPECT_EQ(IndexOf(factory->GetOneColor()), 3) << "whatever the mode";
}

TEST_F(ItemFactoryTest, EachLevelLoadDecidesTheOneColourMode)
{
    Tessel::Scripts::LevelsData::Level level;
    level.levelType = std::make_shared<Tessel::Scripts::LevelsData::LevelTypeScriptable>();
    level.levelType->singleColorMode = true;
    engine::Random::InitState(3);
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i)
    {
        factory->OnLevelLoaded(level);
        EXPECT_TRUE(factory->_oneColorMode);
        drawn.insert(factory->_oneColor);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4})) << "drawn anew each load, never the base kind";

    // The loop left the mode on, so this load has to switch it off. A level without a type then
    // counts as not single-colour.
    level.levelType->singleColorMode = false;
    factory->OnLevelLoaded(level);
    EXPECT_FALSE(factory->_oneColorMode);
    level.levelType.reset();
    factory->OnLevelLoaded(level);
    EXPECT_FALSE(factory->_oneColorMode);
}

TEST_F(ItemFactoryTest, WithoutColourKindsTheBaseKindIsAllThereIs)
{
    factory->items.resize(1);
    EXPECT_EQ(IndexOf(factory->GetColor()), 0);
}
