// The shipped screens in landscape: the board beside the tray and the score, the menu's title beside its
// modes, the map's levels across the width; and back in portrait, the board above the tray.
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Map/MapField.h"
#include "Scripts/Map/MapTypeManager.h"
#include "Scripts/Map/ScrollableMap/LevelPin.h"
#include "Scripts/Map/ScrollableMap/ScrollableMapManager.h"
#include "Scripts/Popups/Confirmation.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Settings.h"
#include "engine/automation/SceneDump.h"
#include "engine/render/Screen.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <algorithm>
#include <cmath>
#include <map>

using namespace Tessel::Scripts;
using engine::Rect;

namespace
{
class ScreenLayoutsTest : public BuiltFlowFixture
{
protected:
    void Turn(int w, int h)
    {
        engine::Screen::SetSize(w, h);
        Frames(2);
    }
    static Rect On(engine::GameObject* go)
    {
        const auto r = engine::SceneDump::ScreenRect(go);
        EXPECT_TRUE(r) << go->name();
        return r.value_or(Rect{});
    }
    static bool Inside(const Rect& r, int w, int h)
    {
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1;
    }
    engine::GameObject* Field() const { return objects.game.board.field->gameObject(); }
    engine::GameObject* Tray() const { return objects.game.board.tray->gameObject(); }
    engine::GameObject* Score() const { return objects.game.board.frame->Find("ClassicModeLabel/Score"); }
};

TEST_F(ScreenLayoutsTest, InLandscapeTheBoardSitsBesideTheTrayAndTheScore)
{
    classicButton->Press();
    Frames(30);
    Turn(1920, 1080);
    const Rect field = On(Field()), tray = On(Tray()), score = On(Score());
    EXPECT_TRUE(Inside(field, 1920, 1080));
    EXPECT_TRUE(Inside(tray, 1920, 1080));
    EXPECT_LE(field.x + field.width, tray.x) << "the tray is right of the board";
    EXPECT_LE(field.x + field.width, score.x) << "the score is right of the board";
    EXPECT_GT(field.height, 1080 * 0.8f) << "the board fills the height, not a shrunken portrait";
    EXPECT_GT(score.y, tray.y + tray.height) << "the score is above the tray (screen y runs up)";
    // The buttons and counters along the top stay on screen and apart.
    const std::vector<std::string> top = {"Pause", "Hint", "Coins", "ClassicModeLabel/Score"};
    for (size_t i = 0; i < top.size(); ++i)
    {
        const Rect a = On(objects.game.board.frame->Find(top[i]));
        EXPECT_TRUE(Inside(a, 1920, 1080)) << top[i];
        for (size_t j = i + 1; j < top.size(); ++j)
        {
            const Rect b = On(objects.game.board.frame->Find(top[j]));
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << top[i] << " and " << top[j] << " overlap";
        }
    }
    auto* manager = engine::FindObjectOfType<GUI::Orientation::OrientationManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsLandscape());

    Turn(1080, 1920);
    const Rect portraitField = On(Field()), portraitTray = On(Tray());
    EXPECT_GE(portraitField.y, portraitTray.y + portraitTray.height) << "back in portrait the tray is below";
    EXPECT_TRUE(Inside(portraitField, 1080, 1920));
}

// The menu in landscape: its title beside its modes, on their left in English and on their right in Persian,
// where the round buttons read from the right too.
TEST_F(ScreenLayoutsTest, InLandscapeTheMenuShowsItsTitleBesideItsModes)
{
    engine::GameObject* frame = menuGroup->Find("Frame");
    Turn(1920, 1080);
    for (const bool persian : {false, true})
    {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Localization::LocalizationManager::ChooseLanguage(persian ? Localization::SystemLanguage::Persian
                                                                  : Localization::SystemLanguage::English);
        Frames(1);
        const Rect title = On(frame->Find("Title"));
        for (const char* mode : {"Classic", "Adventure", "Timed"})
        {
            const Rect button = On(frame->Find(mode));
            if (persian)
                EXPECT_GE(title.x, button.x + button.width) << mode;
            else
                EXPECT_LE(title.x + title.width, button.x) << mode;
            EXPECT_TRUE(Inside(button, 1920, 1080)) << mode;
        }
        EXPECT_EQ(On(frame->Find("Settings")).x > On(frame->Find("Spin")).x, persian);
    }
}

// The tiled map turns with the screen: its page of levels beside the title and Play, its rows laid out wider
// than tall, the same levels on it; back in portrait the page is under the title again, centred.
TEST_F(ScreenLayoutsTest, InLandscapeTheTiledMapPutsItsPageBesideItsTitleAndPlay)
{
    adventureButton->Press();
    Frames(10);
    engine::GameObject* frame = mapGroup->Find("Tiled/Frame");
    ASSERT_NE(frame, nullptr);
    auto* field = frame->Find("MapField")->GetComponent<Map::MapField>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->RowLength(), 4);

    Turn(1920, 1080);
    const Rect page = On(field->gameObject()), title = On(frame->Find("Title")),
               play = On(frame->Find("Play")), back = On(frame->Find("Back"));
    EXPECT_EQ(field->RowLength(), 5);
    EXPECT_EQ(field->transform()->childCount(), 4) << "four rows of five";
    EXPECT_EQ(field->CellCount(), 20) << "the page keeps its levels";
    EXPECT_GT(page.width, page.height);
    for (const Rect& r : {page, title, play, back})
        EXPECT_TRUE(Inside(r, 1920, 1080));
    EXPECT_TRUE(Inside(On(frame->Find("MapField/Row_3/Level_20")), 1920, 1080)) << "the last level shows";
    EXPECT_LE(play.x + play.width, page.x) << "Play is beside the page";
    EXPECT_LE(title.x + title.width, page.x) << "the title is beside the page";
    EXPECT_LT(back.x, 1920 / 4) << "the way back in the top corner";

    Turn(1080, 1920);
    const Rect portraitPage = On(field->gameObject()), portraitTitle = On(frame->Find("Title"));
    EXPECT_EQ(field->RowLength(), 4);
    EXPECT_EQ(field->transform()->childCount(), 5);
    EXPECT_GE(portraitTitle.y, portraitPage.y + portraitPage.height) << "the page is under the title";
    EXPECT_NEAR(portraitPage.x + portraitPage.width / 2, 540, 2) << "and centred";
}

// The scrollable map's path spreads across a landscape screen's width, every pin still on it, and comes back
// to its authored places in portrait.
TEST_F(ScreenLayoutsTest, InLandscapeTheScrollableMapSpreadsItsPathAcrossTheWidth)
{
    auto* types = mapGroup->GetComponent<Map::MapTypeManager>();
    ASSERT_NE(types, nullptr);
    types->SwitchMapType(Enums::EMapType::Scrollable);
    adventureButton->Press();
    Frames(10);
    auto* map = mapGroup->GetComponentInChildren<Map::ScrollableMap::ScrollableMapManager>();
    ASSERT_TRUE(map && map->IsStarted());
    const auto places = [map]
    {
        std::map<int, engine::Vector2> at;
        for (const auto* pin : map->Pins())
            if (pin->gameObject()->activeSelf())
                at[pin->number] = engine::RectTransform::Of(pin->gameObject())->anchoredPosition();
        return at;
    };
    const auto widest = [](const std::map<int, engine::Vector2>& at)
    {
        float x = 0;
        for (const auto& [number, p] : at)
            x = std::max(x, std::fabs(p.x));
        return x;
    };
    const auto portrait = places();
    ASSERT_FALSE(portrait.empty());

    Turn(1920, 1080);
    const auto landscape = places();
    EXPECT_GT(map->spread(), 1.5f);
    EXPECT_NEAR(widest(landscape), widest(portrait) * map->spread(), 1);
    for (const auto& [number, p] : landscape)
        EXPECT_FLOAT_EQ(p.y, portrait.at(number).y) << "level " << number << " keeps its height";
    for (const auto* pin : map->Pins())
        if (pin->gameObject()->activeSelf())
        {
            const Rect r = On(pin->gameObject());
            EXPECT_TRUE(r.x >= 0 && r.x + r.width <= 1920) << "level " << pin->number << " is off the side";
        }

    Turn(1080, 1920);
    EXPECT_FLOAT_EQ(map->spread(), 1);
    const auto back = places();
    for (const auto& [number, p] : portrait)
        EXPECT_NEAR(back.at(number).x, p.x, 0.01f) << "level " << number;
    types->SwitchMapType(Enums::EMapType::Tiled);
}

// A popup's card on a landscape screen is as large as the screen's height allows, not shrunk with the whole
// tall frame: a short card at its built size, a tall one just fitting, both whole on screen.
TEST_F(ScreenLayoutsTest, InLandscapeAPopupsCardTakesTheScreensHeight)
{
    Turn(1920, 1080);
    Popups::MenuManager* popups = objects.managers.menuManager;
    struct Case
    {
        const char* name;
        Popups::Popup* popup;
        float builtHeight;
    };
    auto* settings = popups->ShowPopup<Popups::Settings>();
    Frames(40);
    auto* question = popups->ShowPopup<Popups::Confirmation>();
    Frames(40);
    for (const Case& c : {Case{"settings", settings, 1340}, Case{"question", question, 760}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.popup);
        const Rect card = On(c.popup->gameObject()->Find("Frame/Card"));
        EXPECT_TRUE(Inside(card, 1920, 1080));
        // A whole tall frame fitted to the height would leave it at 1080 / 1920 of its size.
        EXPECT_GT(card.height, 0.9f * std::min(c.builtHeight, 1080.0f));
    }
}
} // namespace
