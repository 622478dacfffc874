/*
 * Checks where the layout groups put their children, against numbers worked out by hand, and which
 * changes make the frame's layout pass run again. The earlier tests set fields directly, call
 * LayoutRebuilder::RebuildAll and read the places back through PlacedIn. Setting a field does not
 * announce a change, so they must ask for the rebuild themselves. The last test goes through
 * Frames instead, where the pass runs only once a change has been noticed.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include <functional>
#include <tuple>
#include <vector>

using namespace engine;

class LayoutTest : public UiFixture
{
protected:
    // Child i's lower-left corner relative to the group's top-left corner (x right, y down), and its size.
    struct Placed
    {
        float left, top, width, height;
    };
    // The corners run lower left, upper left, upper right, so index 1 is the upper-left corner,
    // and left and top are measured between the upper-left corners of group and child. World y
    // grows upwards, hence the group's y minus the child's. The sums hold only while the group is
    // neither turned nor scaled.
    static Placed PlacedIn(RectTransform* group, RectTransform* child)
    {
        Vector3 g[4], c[4];
        group->GetWorldCorners(g);
        child->GetWorldCorners(c);
        return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    }
    // The children start at 10 x 10, so another size in a test shows that the layout set it.
    // Numbering starts at 0 on each call, so a second call on the same parent repeats names.
    std::vector<RectTransform*> Children(RectTransform* parent, int n)
    {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("Child " + std::to_string(i), parent->gameObject(), {0, 0}, {10, 10}));
        return out;
    }
};

TEST_F(LayoutTest, GridPlacesCellsInCreationOrderWithPaddingAndSpacing)
{
    // The field arithmetic: 800 x 800, margins 10, spacing 4, 8 columns: side (800 - 20 - 28) / 8 = 94.
    RectTransform* field = MakeRect("Field", nullptr, {0, 0}, {800, 800});
    auto* grid = field->gameObject()->AddComponent<GridLayoutGroup>();
    grid->padding = {10, 10, 10, 10};
    grid->spacing = {4, 4};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 8;
    grid->cellSize = {94, 94};
    auto cells = Children(field, 64);
    LayoutRebuilder::RebuildAll();
    struct Case
    {
        int index;
        Placed expected;
    };
    // Cells are 94 + 4 = 98 apart. Index 7 ends the first row and 8 starts the second. Index 63 is
    // in row 7, column 7, at 10 + 7 * 98 = 696, and ends at 790, leaving the margin of 10.
    const Case cases[] = {
        {0, {10, 10, 94, 94}},  {1, {108, 10, 94, 94}},   {7, {10 + 7 * 98, 10, 94, 94}},
        {8, {10, 108, 94, 94}}, {63, {696, 696, 94, 94}},
    };
    for (const Case& c : cases)
    {
        const Placed p = PlacedIn(field, cells[static_cast<size_t>(c.index)]);
        EXPECT_NEAR(p.left, c.expected.left, 1e-3f) << c.index;
        EXPECT_NEAR(p.top, c.expected.top, 1e-3f) << c.index;
        EXPECT_NEAR(p.width, c.expected.width, 1e-3f) << c.index;
        EXPECT_NEAR(p.height, c.expected.height, 1e-3f) << c.index;
    }
    // An inactive child is skipped: the next one takes its cell.
    cells[0]->gameObject()->SetActive(false);
    LayoutRebuilder::RebuildAll();
    EXPECT_NEAR(PlacedIn(field, cells[1]).left, 10, 1e-3f);
    // The ninth child moves up from the start of the second row to the end of the first.
    EXPECT_NEAR(PlacedIn(field, cells[8]).left, 10 + 7 * 98, 1e-3f);
}

TEST_F(LayoutTest, GridStartCornerAndAlignment)
{
    RectTransform* field = MakeRect("Field", nullptr, {0, 0}, {300, 300});
    auto* grid = field->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->cellSize = {100, 100};
    auto cells = Children(field, 3);

    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    LayoutRebuilder::RebuildAll();
    // Two rows of two: the first child in the lower-right cell, the third in the upper-right.
    EXPECT_NEAR(PlacedIn(field, cells[0]).left, 100, 1e-3f);
    // The 200 x 200 block itself stays at the field's upper left, so its lower-right cell starts
    // at 100, 100 and not at 200, 200.
    EXPECT_NEAR(PlacedIn(field, cells[0]).top, 100, 1e-3f);
    // Filling runs leftwards and then up, so the third child starts the upper row at its right
    // end.
    EXPECT_NEAR(PlacedIn(field, cells[2]).left, 100, 1e-3f);
    EXPECT_NEAR(PlacedIn(field, cells[2]).top, 0, 1e-3f);

    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    // (300 - 200) / 2 = 50 is left on each side, so the second column starts at 50 + 100 = 150.
    grid->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::RebuildAll();
    // The 200 x 200 block is centred in 300 x 300.
    EXPECT_NEAR(PlacedIn(field, cells[0]).left, 50, 1e-3f);
    EXPECT_NEAR(PlacedIn(field, cells[0]).top, 50, 1e-3f);
    EXPECT_NEAR(PlacedIn(field, cells[1]).left, 150, 1e-3f);
}

TEST_F(LayoutTest, HorizontalRowSharesSpareRoomByFlexibleSize)
{
    RectTransform* row = MakeRect("Row", nullptr, {0, 0}, {620, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 20;
    // Switched off so that only the flexible widths decide who gets the spare room.
    h->childForceExpandWidth = false;
    auto kids = Children(row, 3);
    for (auto* k : kids)
    {
        auto* le = k->gameObject()->AddComponent<LayoutElement>();
        le->preferredWidth = 100;
    }
    kids[1]->gameObject()->GetComponent<LayoutElement>()->flexibleWidth = 1;
    LayoutRebuilder::RebuildAll();
    // 620 - 20 padding - 40 spacing = 560; 300 preferred; the one flexible child takes the 260 left.
    EXPECT_NEAR(PlacedIn(row, kids[0]).left, 10, 1e-3f);
    EXPECT_NEAR(PlacedIn(row, kids[0]).width, 100, 1e-3f);
    // The second child starts at 10 + 100 + 20 = 130 and is 100 + 260 = 360 wide. The third then
    // starts at 130 + 360 + 20 = 510 and ends at 610, the right padding's edge.
    EXPECT_NEAR(PlacedIn(row, kids[1]).left, 130, 1e-3f);
    EXPECT_NEAR(PlacedIn(row, kids[1]).width, 360, 1e-3f);
    EXPECT_NEAR(PlacedIn(row, kids[2]).left, 510, 1e-3f);
    // Height is controlled and expanded: the inner height.
    EXPECT_NEAR(PlacedIn(row, kids[0]).height, 90, 1e-3f);
    EXPECT_NEAR(PlacedIn(row, kids[0]).top, 5, 1e-3f);

    // Force-expand gives every child an equal share instead.
    h->childForceExpandWidth = true;
    // The flexible width is taken back, so that force-expand alone sets the shares: 100 preferred
    // plus a third of the spare 260, about 186.67 each.
    kids[1]->gameObject()->GetComponent<LayoutElement>()->flexibleWidth = -1;
    LayoutRebuilder::RebuildAll();
    for (auto* k : kids)
        EXPECT_NEAR(PlacedIn(row, k).width, 560.0f / 3, 1e-3f);
    // An ignored child is left where it is and takes no room.
    kids[2]->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::RebuildAll();
    // Two children are left with one gap between them: (600 - 20) / 2 = 290.
    EXPECT_NEAR(PlacedIn(row, kids[0]).width, (600 - 20) / 2.0f, 1e-3f);
}

TEST_F(LayoutTest, VerticalContentSizeFitterHugsItsRows)
{
    // The height starts at 0, so the height found below is the fitter's work.
    RectTransform* content = MakeRect("Content", nullptr, {0, 0}, {400, 0});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 10, 10};
    v->spacing = 8;
    v->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto rows = Children(content, 20);
    for (auto* r : rows)
        r->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;
    LayoutRebuilder::RebuildAll();
    // 20 of padding, 1200 of rows and 152 of gaps make 1372.
    EXPECT_NEAR(content->rect().height, 20 + 20 * 60 + 19 * 8, 1e-3f);
    // Nineteen rows of 60 + 8 lie above the last one, which starts at 1302 and ends at 1362, with
    // the bottom padding of 10 after it.
    EXPECT_NEAR(PlacedIn(content, rows[19]).top, 10 + 19 * 68, 1e-3f);
    EXPECT_NEAR(PlacedIn(content, rows[0]).width, 400, 1e-3f);
}

// The frame's pass runs only after a change, and every kind of change a row can see brings it back.
TEST_F(LayoutTest, TheFramesPassFollowsEveryChangeAndNothingElse)
{
    RectTransform* row = MakeRect("Row", nullptr, {0, 0}, {600, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = true;
    auto kids = Children(row, 2);
    auto* image = row->gameObject()->AddComponent<Image>();
    auto* group = row->gameObject()->AddComponent<CanvasGroup>();
    Frames(1);
    EXPECT_NEAR(PlacedIn(row, kids[0]).width, 300, 1e-3f);

    // A field set by hand and not announced is not seen: the pass did not run again.
    h->spacing = 100;
    // The new spacing stays pending from here on. If a pass ran by mistake, in this frame or after
    // one of the changes below, the width would drop to (600 - 100) / 2 = 250 and give it away.
    Frames(1);
    EXPECT_NEAR(PlacedIn(row, kids[0]).width, 300, 1e-3f);
    // Nor after changes the layout does not read: moves, turns, scales, colours and opacity.
    const std::vector<std::pair<const char*, std::function<void()>>> unseen = {
        {"moved",
         [&] {
             row->SetAnchoredPosition({40, 10});
         }},
        {"moved in world space",
         [&] {
             row->SetPosition({5, 5, 0});
         }},
        {"turned",
         [&] {
             row->SetLocalEulerAngles({0, 0, 10});
         }},
        {"scaled",
         [&] {
             row->SetLocalScale({2, 2, 1});
         }},
        {"recoloured",
         [&] {
             image->SetColor(Color{1, 0, 0, 0.5f});
         }},
        {"faded", [&] { group->SetAlpha(0.3f); }},
    };
    for (const auto& [what, change] : unseen)
    {
        change();
        Frames(1);
        // The child's own rectangle is read here and not PlacedIn, because the row is turned and
        // scaled along the way and its world corners no longer give plain widths.
        EXPECT_NEAR(kids[0]->rect().width, 300, 1e-3f) << what;
    }

    // The widths follow from the state each step leaves: (600 - 100) / 2 = 250 once the spacing is
    // announced, (800 - 100) / 2 = 350 after the resize, the full 800 for a child alone with no
    // gap, and 350 again with a second active child.
    const std::vector<std::tuple<const char*, std::function<void()>, float>> changes = {
        {"the group announces its fields", [&] { h->SetDirty(); }, 250},
        {"the row is resized",
         [&] {
             row->SetSizeDelta({800, 100});
         },
         350},
        {"a child is hidden", [&] { kids[1]->gameObject()->SetActive(false); }, 800},
        {"a child is added", [&] { Children(row, 1); }, 350},
    };
    for (const auto& [what, change, width] : changes)
    {
        change();
        // A single frame has to be enough for the change to reach the children.
        Frames(1);
        EXPECT_NEAR(kids[0]->rect().width, width, 1e-3f) << what;
    }
}
