/*
 * Checks how a single item looks: its layer colours, the cube or flat picture, fading, the bonus
 * icon and the chosen skin. UpdateColor paints the layers and picks layers or picture by play
 * mode, while the cube also depends on the alpha of the item's group and top layer and on the game
 * manager's is3D flag. That flag is a plain field, so an active item follows it only after a
 * frame, whereas alpha changes count at once. The skin is read from PlayerPrefs when the item is
 * enabled.
 */
#include "BoardFixture.h"
#include "Scripts/Gameplay/Bonus.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCube.h"
#include "engine/ui/UiTween.h"
#include <functional>

using Tessel::Scripts::Enums::EGameMode;
using Tessel::Scripts::Gameplay::BoardPrefabs;
using Tessel::Scripts::Gameplay::Bonus;
using Tessel::Scripts::System::GameDataManager;

namespace
{
class ItemLookTest : public BoardFixture
{
protected:
    Item* item = nullptr;
    std::shared_ptr<ItemTemplate> kind = Kind("blue", {0.2f, 0.4f, 0.9f, 1});
    void SetUp() override
    {
        BoardFixture::SetUp();
        item = BoardPrefabs::BuildItem(nullptr);
        // The cube hides on a nearly transparent group, so the tests start from a fully visible
        // item.
        item->group->SetAlpha(1);
    }
    // True only if no layer is hidden. False means that at least one is, not that all of them are.
    bool LayersShown() const
    {
        for (engine::Image* layer : item->Layers())
            if (!layer->gameObject()->activeSelf()) return false;
        return true;
    }
    bool OverlayShown() const { return item->overlayImage->gameObject()->activeSelf(); }
};
} // namespace

TEST_F(ItemLookTest, UpdateColorPaintsEachLayerWithTheKindsColourOfThatName)
{
    // Bottom and overlay get clearly different colours, so painting one with the other's colour
    // would fail the checks.
    kind->bottomColor = {0.1f, 0.1f, 0.5f, 1};
    kind->overlayColor = {0.5f, 0.6f, 1.0f, 0.8f};
    item->UpdateColor(kind);
    EXPECT_EQ(item->itemTemplate, kind);
    EXPECT_EQ(item->bottomColor->color(), kind->bottomColor);
    EXPECT_EQ(item->overlayColor->color(), kind->overlayColor) << "alpha included";
    EXPECT_EQ(item->topColor->color(), kind->topColor);
}

TEST_F(ItemLookTest, ThePlayModeChoosesBetweenLayersWithCubeAndTheFlatPicture)
{
    struct Case
    {
        EGameMode mode;
        bool is3D;
        bool layers, overlay, cube;
    };
    const Case cases[] = {
        {EGameMode::Classic, false, true, false, true},
        {EGameMode::Adventure, false, true, false, true},
        {EGameMode::Timed, true, false, true, false},
        {EGameMode::Classic, true, true, false, false}, // is3D alone hides the cube, not the layers
    };
    auto* manager = MakeGameManager();
    Frames(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << Tessel::Scripts::Enums::ToString(c.mode) << " is3D " << c.is3D);
        // Mode and flag have to be set before UpdateColor, which chooses between layers and
        // picture on the spot. The cube is checked a frame later, because the game manager has to
        // see the new is3D first.
        GameDataManager::SetGameMode(c.mode);
        manager->is3D = c.is3D;
        item->UpdateColor(kind);
        EXPECT_EQ(LayersShown(), c.layers);
        EXPECT_EQ(OverlayShown(), c.overlay);
        Frames(1);
        EXPECT_EQ(item->IsCubeShown(), c.cube);
        if (c.cube)
        {
            EXPECT_EQ(item->cube->color(), item->topColor->color());
        }
    }
}

TEST_F(ItemLookTest, TheCubeNeedsAVisibleTopLayerAndAVisibleItem)
{
    item->UpdateColor(kind);
    Frames(1);
    EXPECT_TRUE(item->IsCubeShown());
    // Two alphas can hide the cube: the group's, here 0.05, and the top layer's, which
    // SetTransparency lowers further down. Either is enough by itself, so the group goes back to 1
    // before the other is tried.
    item->group->SetAlpha(0.05f); // a drop preview
    Frames(1);
    EXPECT_FALSE(item->IsCubeShown());
    item->group->SetAlpha(1);
    // Despite its name, SetTransparency takes an alpha: 0.1 is almost invisible and 1 is fully
    // opaque.
    item->SetTransparency(0.1f); // a piece that does not fit: at the limit, not above it
    Frames(1);
    EXPECT_FALSE(item->IsCubeShown());
    EXPECT_FLOAT_EQ(item->leftColor->color().a, 0.1f);
    EXPECT_FLOAT_EQ(item->leftColor->color().r, kind->leftColor.r) << "the colour is kept";
    EXPECT_EQ(item->overlayImage->color(), engine::Color(1, 1, 1, 0.1f));
    item->SetTransparency(1);
    Frames(1);
    EXPECT_TRUE(item->IsCubeShown());
}

// The cube is decided on the changes it depends on, not by polling: each step's answer holds at once (or, for
// the plain is3D flag, after the frame in which the game manager sees it), and holds on frames after.
TEST_F(ItemLookTest, TheCubeFollowsEachChangeItDependsOn)
{
    auto* manager = MakeGameManager();
    auto other = Kind("red", {0.9f, 0.2f, 0.1f, 1});
    struct Step
    {
        const char* what;
        std::function<void()> change;
        int frames; // before the answer must hold
        bool cube;
    };
    // Each step starts from the state the one before it left, so their order matters. The fades
    // last 0.1 s and get 12 frames, while a step with 0 frames must give the right answer straight
    // away. Recolouring brings the cube back because UpdateColor replaces the faded alpha with the
    // kind's own.
    const Step steps[] = {
        {"coloured", [&] { item->UpdateColor(kind); }, 0, true},
        {"group to a drop preview", [&] { item->group->SetAlpha(0.05f); }, 0, false},
        {"group back", [&] { item->group->SetAlpha(1); }, 0, true},
        {"a fade of the group through the threshold",
         [&] { engine::UiTween::Fade(item->group.Get(), 0, 0.1f); }, 12, false},
        {"a fade back", [&] { engine::UiTween::Fade(item->group.Get(), 1, 0.1f); }, 12, true},
        {"faded as a piece that does not fit", [&] { item->SetTransparency(0.1f); }, 0, false},
        {"recoloured while faded", [&] { item->UpdateColor(other); }, 0, true},
        {"is3D set", [&] { manager->is3D = true; }, 1, false},
        {"is3D cleared", [&] { manager->is3D = false; }, 1, true},
        {"is3D set while out of the scene, then back",
         [&]
         {
             // An inactive item cannot follow the flag. The two frames let the manager see the
             // change while the item is away, so the item has to catch up on being activated, with
             // no further frame to help it.
             item->gameObject()->SetActive(false);
             manager->is3D = true;
             Frames(2);
             item->gameObject()->SetActive(true);
         },
         0, false},
        {"is3D cleared while out of the scene, then back",
         [&]
         {
             // The same in the other direction: an item that kept its last answer would come back
             // without its cube.
             item->gameObject()->SetActive(false);
             manager->is3D = false;
             Frames(2);
             item->gameObject()->SetActive(true);
         },
         0, true},
    };
    Frames(1);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        if (step.frames > 0) Frames(step.frames);
        EXPECT_EQ(item->IsCubeShown(), step.cube);
        if (step.cube)
        {
            EXPECT_EQ(item->cube->color(), item->topColor->color());
        }
        // One more frame catches an answer that is right at first but undone by a later update.
        Frames(1);
        EXPECT_EQ(item->IsCubeShown(), step.cube) << "a frame later";
    }
}

TEST_F(ItemLookTest, BonusIconsShowOnlyWhileCarried)
{
    EXPECT_FALSE(item->bonus->gameObject()->activeSelf());
    auto bonus = std::make_shared<BonusItemTemplate>();
    item->SetBonus(bonus);
    EXPECT_TRUE(item->HasBonusItem());
    EXPECT_TRUE(item->bonus->gameObject()->activeSelf());
    EXPECT_EQ(item->bonus->bonusItemTemplate, bonus);
    // The bonus icon has to fade together with the item that carries it.
    item->SetTransparency(0.5f);
    EXPECT_FLOAT_EQ(item->bonus->image->color().a, 0.5f);
    item->ClearBonus();
    EXPECT_FALSE(item->HasBonusItem());
    EXPECT_FALSE(item->bonus->gameObject()->activeSelf());
}

TEST_F(ItemLookTest, TheBonusIconsLongerSideIsAtMostSide)
{
    struct Case
    {
        int w, h;
        engine::Vector2 shown;
    };
    // The longer side is brought down to 62 and the proportions are kept: 124 x 62 is halved to 62
    // x 31, and 40 x 80 is scaled by 62 / 80 to 31 x 62. A picture of 50 x 50 is small enough
    // already and is not enlarged.
    const Case cases[] = {{124, 62, {62, 31}}, {40, 80, {31, 62}}, {50, 50, {50, 50}}, {200, 200, {62, 62}}};
    Bonus* bonus = BoardPrefabs::BuildBonus(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const auto texture =
            engine::TextureStore::Create(c.w, c.h, std::vector<uint32_t>(size_t(c.w * c.h), 0xffffffffu));
        bonus->ShowSprite(engine::Sprite::FromTexture(texture));
        EXPECT_EQ(bonus->image->rectTransform()->sizeDelta(), c.shown);
        // Released only after the check, as the icon's sprite is made from this texture.
        engine::TextureStore::Release(texture);
    }
}

TEST_F(ItemLookTest, EnablingAnItemShowsTheChosenSkin)
{
    // Preferences held in memory keep the test off the saved ones. They are opened afresh at the
    // end so that the skin number set here does not carry over.
    engine::PlayerPrefs::OpenInMemory();
    engine::PlayerPrefs::SetInt("CurrentSkin", 2);
    // The skin is looked up on enabling, so the item is switched off and on after each change of
    // the preference.
    item->gameObject()->SetActive(false);
    item->gameObject()->SetActive(true);
    EXPECT_EQ(item->skinImage->sprite().texture, item->skins[2].texture);
    // Backs up the comparison above, which two missing textures would also pass.
    EXPECT_TRUE(item->skins[2].valid());

    engine::PlayerPrefs::SetInt("CurrentSkin", 0);
    item->gameObject()->SetActive(false);
    item->gameObject()->SetActive(true);
    EXPECT_FALSE(item->skinImage->sprite().valid());
    EXPECT_EQ(item->skinImage->color().a, 0.0f) << "the plain tile draws no skin square";

    // The item shows skin 0 at this point, so leaving it alone means that there is still no
    // sprite. An index past the end of `skins` must not be used to read from it.
    engine::PlayerPrefs::SetInt("CurrentSkin", 99); // no such skin: left as it was
    item->gameObject()->SetActive(false);
    item->gameObject()->SetActive(true);
    EXPECT_FALSE(item->skinImage->sprite().valid());
    engine::PlayerPrefs::OpenInMemory();
}
