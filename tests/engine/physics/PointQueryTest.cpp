/*
 * Checks which hit area Physics2D finds at a point or along a ray. The fixture builds a small grid
 * of tagged cells under one root and an untagged panel over the middle cell, and the tests then
 * move, resize, switch off or destroy them and query again. Where areas overlap the newest one
 * wins, unless a tag narrows the search. Apart from the destroy test, no frame is run between a
 * change and its query, so changes must show at once.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace
{
// Three cells in a row, one unit apart, plus a larger panel that overlaps the middle one and was made later.
class PointQueryTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        root = GameObject::Create("Grid");
        for (int i = 0; i < 3; ++i)
        {
            // Cells hang under the root, so moving, scaling or switching off the root reaches all
            // three.
            GameObject* go = GameObject::Create("Cell " + std::to_string(i), root);
            go->SetTag("Cell");
            // Cell i is centred on x = i. At its default size it reaches half a unit each way, so
            // cell 1 covers 0.5 to 1.5.
            go->transform()->SetLocalPosition({float(i), 0, 0});
            cells.push_back(go->AddComponent<BoxHitArea>());
        }
        // Has no parent and no tag, so changes to the root and searches for "Cell" pass it by. It
        // covers x from 0.75 to 1.25 and must be made after the cells to count as newest.
        GameObject* p = GameObject::Create("Panel");
        p->transform()->SetLocalPosition({1, 0, 0});
        panel = p->AddComponent<BoxHitArea>();
        panel->SetSize({0.5f, 0.5f});
    }

    GameObject* root = nullptr;
    // Indexed by the cell's x position. These pointers don't own the areas, so an entry is of no
    // use once its object is destroyed.
    std::vector<BoxHitArea*> cells;
    BoxHitArea* panel = nullptr;
};

TEST_F(PointQueryTest, FindsTheAreaContainingThePoint)
{
    struct Case
    {
        Vector2 point;
        int cell; // -1: none
    };
    // Points sit just inside or outside the edges: 2.51 misses cell 2, which ends at 2.5, while
    // (1.4, 0.3) is in cell 1 though off the panel.
    const Case cases[] = {
        {{0, 0}, 0},      {{0.49f, 0.49f}, 0}, {{-0.49f, -0.2f}, 0}, {{2.2f, 0.1f}, 2},
        {{2.51f, 0}, -1}, {{0, 0.51f}, -1},    {{1.4f, 0.3f}, 1},    {{-3, -3}, -1},
    };
    for (const Case& c : cases)
    {
        BoxHitArea* hit = Physics2D::OverlapPoint(c.point, "Cell");
        EXPECT_EQ(hit, c.cell < 0 ? nullptr : cells[c.cell]) << c.point.x << "," << c.point.y;
    }
}

TEST_F(PointQueryTest, OverlapPrefersTheNewestAreaAndTagFilters)
{
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), panel);
    // The tag is applied before the newest is picked, so the panel on top doesn't hide the cell.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}, "Cell"), cells[1]);
    // All areas under the point come back, newest first.
    const auto all = Physics2D::OverlapPointAll({1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], panel);
    EXPECT_EQ(all[1], cells[1]);
    // The zero-direction ray used by dragging is the same point query.
    const RaycastHit2D hit = Physics2D::Raycast({1.1f, 0.1f}, {0, 0}, 1, "Cell");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, cells[1]);
    EXPECT_EQ(hit.transform(), cells[1]->transform());
}

TEST_F(PointQueryTest, SwitchedOffAreasAreIgnored)
{
    // Covers both ways to switch an area off: disabling the component, or deactivating its object.
    cells[0]->SetEnabled(false);
    cells[2]->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    // With the panel off, the older cell beneath it is found.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), cells[1]);
    EXPECT_FALSE(cells[0]->isSwitchedOn());

    // An inactive parent switches its children off too.
    root->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    // Turning the root on again doesn't touch the children's own flags. Cell 0 needs its component
    // enabled, and cell 2 stays off because its object was deactivated by itself.
    root->SetActive(true);
    cells[0]->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), cells[0]);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}

TEST_F(PointQueryTest, DestroyedAreasLeaveNoTrace)
{
    Object::Destroy(cells[1]->gameObject());
    // The destroy takes effect by the end of this frame, so the queries come after it.
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}, "Cell"), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), panel);
}

TEST_F(PointQueryTest, AreasFollowTheirObjectAndSize)
{
    // Moved by code between physics steps: the query sees the new place at once.
    root->transform()->SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, "Cell"), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, "Cell"), cells[0]);

    // Size in local units, scaled by the object.
    cells[0]->SetSize({3, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({8.7f, 0}, "Cell"), cells[0]);
    // Half scale shrinks the width to 1.5, so the cell now covers 9.25 to 10.75: 9.1 is out and
    // 9.3 is in.
    root->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({9.1f, 0}, "Cell"), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({9.3f, 0}, "Cell"), cells[0]);

    // Rotated a quarter turn, the long side stands upright.
    cells[0]->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0.7f}, "Cell"), cells[0]);
    EXPECT_EQ(Physics2D::OverlapPoint({9.3f, 0}, "Cell"), nullptr);
}

TEST_F(PointQueryTest, AnUnsizedAreaIsNotHit)
{
    // A zero size counts as switched off although the component is still enabled.
    cells[0]->SetSize({0, 0});
    EXPECT_FALSE(cells[0]->isSwitchedOn());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    cells[0]->SetSize({1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), cells[0]);
    EXPECT_FLOAT_EQ(cells[0]->boundsMin().x, -0.5f);
    EXPECT_FLOAT_EQ(cells[0]->boundsMax().y, 0.5f);
}

TEST_F(PointQueryTest, RayAlongADirectionHitsTheNearestArea)
{
    const RaycastHit2D hit = Physics2D::Raycast({-2, 0}, {1, 0}, 10, "Cell");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, cells[0]);
    // The ray starts at x = -2 and meets the left edge of cell 0 at -0.5, a distance of 1.5. A
    // reach of 1, as below, falls short.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {1, 0}, 1, "Cell"));
    EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {-1, 0}, 10));
}
} // namespace
