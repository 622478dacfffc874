#include "Scripts/GUI/Orientation/ScreenLayouts.h"
#include "Scripts/GUI/Orientation/OrientationTransformableObject.h"
#include "Scripts/GameScene.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Utils/CommonUI/SafeArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include <string>
#include <vector>

namespace Tessel::Scripts::GUI::Orientation
{
using engine::GameObject;
using Edit = std::function<void(OrientationPreset&)>;

namespace
{
Edit Frame()
{
    return [](OrientationPreset& p) {
        p.sizeDelta = {ScreenLayouts::kLandscapeWidth, ScreenLayouts::kLandscapeHeight};
    };
}
Edit Sized(Edit place, float w, float h)
{
    return [place, w, h](OrientationPreset& p)
    {
        place(p);
        p.sizeDelta = {w, h};
    };
}

// The game: the board on the left; on the right the menu, hint and coins, the countdown, score and best, the
// goals, the combo badge and the tray.
void GameScreen(const GameSceneObjects& objects)
{
    const GameBoard& board = objects.game.board;
    GameObject* frame = board.frame;
    if (!frame) return;
    ScreenLayouts::Landscape(frame, Frame());
    // In a right-to-left language the whole screen reads from the right: the way out in the top right
    // corner, and in landscape the board on the right of its column.
    std::vector<OrientationTransformableObject*> parts;
    if (board.field)
        parts.push_back(
            ScreenLayouts::Landscape(board.field->gameObject(), ScreenLayouts::CentreAt(-420, 0)));
    if (board.tray)
        parts.push_back(
            ScreenLayouts::Landscape(board.tray->gameObject(), ScreenLayouts::CentreAt(520, -300, 0.82f)));
    parts.push_back(ScreenLayouts::Landscape(frame, "Pause", ScreenLayouts::TopAt(210, 40)));
    // Below the tray there is no room for a tall piece and a button: the hint sits between Pause and the
    // coins.
    parts.push_back(ScreenLayouts::Landscape(frame, "Hint", Sized(ScreenLayouts::TopAt(495, 40), 280, 110)));
    parts.push_back(ScreenLayouts::Landscape(frame, "Coins", ScreenLayouts::TopAt(800, 40)));
    parts.push_back(ScreenLayouts::Landscape(frame, "TimerPanel", ScreenLayouts::TopAt(220, 190)));
    parts.push_back(ScreenLayouts::Landscape(frame, "Targets", ScreenLayouts::TopAt(520, 330)));
    parts.push_back(ScreenLayouts::Landscape(frame, "Combo", ScreenLayouts::TopAt(520, 500)));
    for (const std::string layer : {"ClassicModeLabel", "TimedModeLabel"})
    {
        parts.push_back(ScreenLayouts::Landscape(frame, layer + "/Score",
                                                 Sized(ScreenLayouts::TopAt(510, 170), 320, 130)));
        parts.push_back(
            ScreenLayouts::Landscape(frame, layer + "/BestCaption", ScreenLayouts::TopAt(810, 180)));
        parts.push_back(
            ScreenLayouts::Landscape(frame, layer + "/BestScore", ScreenLayouts::TopAt(810, 218)));
    }
    for (OrientationTransformableObject* t : parts)
        if (t) t->mirrorRightToLeft = true;
}

// The main menu: the title on the left, the modes in a column on the right.
void MainMenu(const GameSceneObjects& objects)
{
    GameObject* group = objects.mainMenu.group;
    GameObject* frame = group ? group->Find("Frame") : nullptr;
    if (!frame) return;
    ScreenLayouts::Landscape(frame, Frame());
    // In a right-to-left language the menu reads from the right, as the game screen does: the title on the
    // right of the modes in landscape, the round buttons from the right, the coins in the top left corner.
    const auto part = [frame](std::string_view path, const Edit& landscape)
    {
        if (auto* t = ScreenLayouts::Landscape(frame, path, landscape)) t->mirrorRightToLeft = true;
    };
    part("Title", ScreenLayouts::CentreAt(-440, 250));
    part("Subtitle", ScreenLayouts::TopAt(-440, 420));
    part("Classic", ScreenLayouts::TopAt(480, 230));
    part("Adventure", ScreenLayouts::TopAt(480, 430));
    part("Timed", ScreenLayouts::TopAt(480, 630));
    part("Coins", ScreenLayouts::TopAt(800, 40));
    // The round buttons in a row under the title.
    part("Settings", ScreenLayouts::TopAt(-740, 640));
    part("Profile", ScreenLayouts::TopAt(-440, 640));
    part("Spin", ScreenLayouts::TopAt(-140, 640));
}

// The counter a coin popup shows over the fader, exactly over the screens' own.
void CurrencyPanel(const GameSceneObjects& objects)
{
    GameObject* frame = objects.canvas ? objects.canvas->Find("CurrencyPanel/Frame") : nullptr;
    if (!frame) return;
    ScreenLayouts::Landscape(frame, Frame());
    if (auto* coins = ScreenLayouts::Landscape(frame, "Coins", ScreenLayouts::TopAt(800, 40)))
        coins->mirrorRightToLeft = true;
}

// The map: its way back in the top corner, as on the game screen. The tiled form puts its title, page and
// Play in a column beside the page of levels, which lays its rows out wider than tall; the scrollable form's
// header runs the whole width and its path spreads across it (ScrollableMapManager).
void MapScreen(const GameSceneObjects& objects)
{
    GameObject* group = objects.map;
    if (!group) return;
    // In a right-to-left language the map reads from the right, as the game screen does.
    const auto part = [](GameObject* frame, std::string_view path, const Edit& landscape)
    {
        if (auto* t = ScreenLayouts::Landscape(frame, path, landscape)) t->mirrorRightToLeft = true;
    };
    if (GameObject* frame = group->Find("Tiled/Frame"))
    {
        ScreenLayouts::Landscape(frame, Frame());
        part(frame, "Back", ScreenLayouts::TopAt(-800, 40));
        part(frame, "Title", ScreenLayouts::TopAt(-580, 250));
        part(frame, "Page", ScreenLayouts::TopAt(-580, 400));
        part(frame, "Play", ScreenLayouts::TopAt(-580, 760));
        // MapField sets its width to its rows'; the height is the frame's less a margin.
        part(frame, "MapField", Sized(ScreenLayouts::TopAt(360, 70), 1160, 960));
    }
    if (GameObject* frame = group->Find("Scrollable/Frame"))
    {
        ScreenLayouts::Landscape(frame, Frame());
        part(frame, "Back", ScreenLayouts::TopAt(-800, 40));
        ScreenLayouts::Landscape(frame, "Header",
                                 Sized(ScreenLayouts::TopAt(0, 0), ScreenLayouts::kLandscapeWidth, 240));
        ScreenLayouts::Landscape(frame, "Title", ScreenLayouts::TopAt(0, 40));
    }
}

} // namespace

OrientationTransformableObject* ScreenLayouts::Landscape(GameObject* go, const Edit& landscape)
{
    if (!go) return nullptr;
    auto* t = go->GetComponent<OrientationTransformableObject>();
    if (!t) t = go->AddComponent<OrientationTransformableObject>();
    t->UpdatePortraitFromCurrentTransform();
    // The size delta carries the size; a captured width would fight the landscape one.
    t->portraitConfig.width = t->portraitConfig.height = 0;
    t->landscapeConfig = t->portraitConfig;
    t->landscapeConfig.name = "Landscape";
    landscape(t->landscapeConfig);
    return t;
}

OrientationTransformableObject* ScreenLayouts::Landscape(GameObject* parent, std::string_view path,
                                                         const Edit& landscape)
{
    GameObject* go = parent ? parent->Find(path) : nullptr;
    if (!go)
    {
        engine::Log::Warning("landscape layout: no '" + std::string(path) + "' under '" +
                             (parent ? parent->name() : std::string("nothing")) + "'");
        return nullptr;
    }
    return Landscape(go, landscape);
}

Edit ScreenLayouts::TopAt(float x, float fromTop)
{
    return [x, fromTop](OrientationPreset& p)
    {
        p.anchorMin = p.anchorMax = {0.5f, 1};
        p.pivot = {0.5f, 1};
        p.anchoredPosition = {x, -fromTop};
    };
}

Edit ScreenLayouts::CentreAt(float x, float y, float scale)
{
    return [x, y, scale](OrientationPreset& p)
    {
        p.anchorMin = p.anchorMax = {0.5f, 0.5f};
        p.pivot = {0.5f, 0.5f};
        p.anchoredPosition = {x, y};
        p.scale = {scale, scale, 1};
    };
}

void ScreenLayouts::Apply(const GameSceneObjects& objects)
{
    // Every screen keeps clear of notches and rounded corners; the backgrounds behind them do not.
    for (GameObject* group : {objects.mainMenu.group, objects.map, objects.game.board.group})
        if (group)
            group->AddComponent<Utils::CommonUI::SafeArea>()->safeAreaRect.Reset(
                engine::RectTransform::Of(group));
    GameScreen(objects);
    MainMenu(objects);
    MapScreen(objects);
    CurrencyPanel(objects);
}
} // namespace Tessel::Scripts::GUI::Orientation
