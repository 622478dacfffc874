/*
 * Plays line bursts on a real 8 × 8 field and checks their orientation, size, colour and particle
 * count as the animation advances. The tests fill whole rows or columns, ask the field for its
 * filled lines, measure those cells and hand both to Play. Expected times are derived from the
 * burst's own AnimationDuration, so they follow changes to it. Filling and measuring must come
 * before Play, and the cells must already be laid out.
 */
#include "Scripts/Gameplay/FX/LineExplosion.h"
#include "../BoardFixture.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using Tessel::Scripts::Gameplay::FX::FxPrefabs;
using Tessel::Scripts::Gameplay::FX::LineExplosion;
using Tessel::Scripts::Gameplay::FX::LineMeasurement;
using Tessel::Scripts::Gameplay::Managers::HighlightManager;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// An 8 × 8 grid whose lines are measured in the field's own rectangle, with the bursts under it, as the level
// manager measures them in the game canvas and plays them under its pool.
class LineExplosionTest : public BoardFixture
{
protected:
    FieldManager* field = nullptr;
    std::shared_ptr<ItemTemplate> kind = Kind("Items/Test", engine::Color(0.9f, 0.3f, 0.5f, 1));

    void SetUp() override
    {
        BoardFixture::SetUp();
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        field = MakeField({800, 800}, 10, 4);
        field->transform()->SetParent(canvas->transform(), false);
        field->GenerateField(8, 8);
        Frames(2); // lays the cells out
    }

    void FillRow(int row)
    {
        for (int c = 0; c < field->Columns(); ++c)
            field->GetCell(row, c)->FillCell(kind);
    }
    void FillColumn(int column)
    {
        for (int r = 0; r < field->Rows(); ++r)
            field->GetCell(r, column)->FillCell(kind);
    }

    // The bounds run between cell centres in the field's units. Take puts the burst under the same
    // field, so these numbers apply to it without conversion.
    LineMeasurement Measure(const std::vector<Cell*>& cells) const
    {
        const auto* root = static_cast<const engine::RectTransform*>(field->transform());
        const auto b = HighlightManager::GetMinMaxAndSizeForCanvas(cells, root);
        return {{b.min.x, b.min.y, 0}, {b.max.x, b.max.y, 0}, b.size, b.center};
    }

    // Builds a new burst on each call; reuse is tested by calling Play again on the same one.
    LineExplosion* Take() { return FxPrefabs::BuildLineExplosion(field->gameObject()); }

    static engine::Vector2 StripSize(const LineExplosion* e)
    {
        return static_cast<const engine::RectTransform*>(e->transform())->sizeDelta();
    }
    // Sums the living particles over all of the burst's systems, including those that outlast its
    // emission.
    static int Particles(const LineExplosion* e)
    {
        int n = 0;
        for (const auto& ps : e->particleSystems())
            n += ps->particleCount();
        return n;
    }
};
} // namespace

TEST_F(LineExplosionTest, TwoRowsAndAColumnPlayThreeBurstsOnlyTheColumnTurned)
{
    FillRow(1);
    FillRow(5);
    FillColumn(3);
    const auto lines = field->GetFilledLines(false, false);
    ASSERT_EQ(lines.size(), 3u) << "rows first, then the column";

    std::vector<LineExplosion*> bursts;
    for (const auto& line : lines)
    {
        LineExplosion* e = Take();
        // The number of lines cleared together goes to every burst and sets its strength, so all
        // three play at strength 3.
        e->Play(line, nullptr, Measure(line), kind->overlayColor, static_cast<int>(lines.size()));
        bursts.push_back(e);
    }
    Frames(1);
    for (size_t i = 0; i < bursts.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bursts[i]->turned(), i == 2);
        EXPECT_TRUE(bursts[i]->isPlaying());
        // The strip's image is made opaque, whereas the particles keep the overlay colour with its
        // own alpha.
        EXPECT_EQ(bursts[i]->image->color(), kind->overlayColor.WithAlpha(1));
        for (const auto& ps : bursts[i]->particleSystems())
            EXPECT_EQ(ps->main.startColor.color(), kind->overlayColor);
        EXPECT_EQ(Particles(bursts[i]), 0) << "no particles before the strip has opened";
        EXPECT_NEAR(StripSize(bursts[i]).y, 0, 20) << "opens from nothing";
    }

    // Opened: a thin strip along the line, and the burst out.
    Frames(static_cast<int>(bursts[0]->AnimationDuration / kFrame) + 2);
    for (LineExplosion* e : bursts)
    {
        // The total covers every particle system, so the count for three lines is a lower bound
        // and not an exact value.
        EXPECT_GE(Particles(e), LineExplosion::BurstCount(3));
        EXPECT_GT(StripSize(e).y, LineExplosion::kStripHeight);
    }

    // Swollen over the whole line, then faded; the particles run out on their own.
    Frames(static_cast<int>(2 * bursts[0]->AnimationDuration / kFrame) + 2);
    const float lineLength = 800 - 20; // the grid without its margins
    for (size_t i = 0; i < bursts.size(); ++i)
    {
        SCOPED_TRACE(i);
        const engine::Vector2 size = StripSize(bursts[i]);
        // A turned burst keeps its length in y and its thickness in x, so the axes swap for the
        // column at index 2.
        const float along = i == 2 ? size.y : size.x;
        const float across = i == 2 ? size.x : size.y;
        // The measured bounds stop at the end cells' centres, so the burst has to add a cell size
        // to reach 800 - 20 = 780, and the padding on top.
        EXPECT_NEAR(along, lineLength + LineExplosion::kPadding, 2) << "covers the cells edge to edge";
        EXPECT_NEAR(across, field->GetCellSize() + LineExplosion::kPadding, 2);
        // The waits so far add up to three animation durations and a few frames, which is the
        // whole sequence. Emission has ended, but particles already out may still be alive, hence
        // the further second below.
        EXPECT_FALSE(bursts[i]->isPlaying());
        for (const auto& img : bursts[i]->allImages())
            EXPECT_EQ(img->color().a, 0);
        for (const auto& ps : bursts[i]->particleSystems())
            EXPECT_FALSE(ps->isEmitting());
    }
    Frames(60);
    for (LineExplosion* e : bursts)
        EXPECT_EQ(Particles(e), 0) << "every particle dies before the level manager takes the burst back";
}

TEST_F(LineExplosionTest, MoreLinesInOneMoveMakeABiggerBurst)
{
    // The same row serves every case, so the line count passed to Play is the only thing that
    // varies.
    FillRow(0);
    const auto line = field->GetFilledLines(false, false).front();
    struct Case
    {
        int lines;
        bool flash;
    };
    // Starting at 0 makes the single-line case prove that it emits at all. The cases must ascend,
    // because each count is compared with the one before: larger up to kMaxStrength, equal beyond
    // it.
    int previous = 0;
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}, Case{9, true}})
    {
        SCOPED_TRACE(c.lines);
        LineExplosion* e = Take();
        e->Play(line, nullptr, Measure(line), kind->overlayColor, c.lines);
        Frames(static_cast<int>(e->AnimationDuration / kFrame) + 2);
        EXPECT_EQ(e->flashImage->gameObject()->activeSelf(), c.flash);
        const int count = Particles(e);
        if (c.lines <= LineExplosion::kMaxStrength)
            EXPECT_GT(count, previous);
        else
            EXPECT_EQ(count, previous) << "strength stops growing at " << LineExplosion::kMaxStrength;
        previous = count;
    }
}

TEST_F(LineExplosionTest, ATakenBackBurstReplaysFromTheStartForItsNewLine)
{
    FillRow(2);
    FillColumn(6);
    const auto lines = field->GetFilledLines(false, false);
    ASSERT_EQ(lines.size(), 2u);
    LineExplosion* e = Take();
    // The column goes first, so that the second Play has a turn to undo as well as particles and a
    // running sequence.
    e->Play(lines[1], nullptr, Measure(lines[1]), kind->overlayColor);
    Frames(40); // mid-swell, particles out
    ASSERT_TRUE(e->turned());
    ASSERT_GT(Particles(e), 0);

    const engine::Color other{0.2f, 0.8f, 0.4f, 1};
    // No frame runs between this call and the three checks after it, so Play itself must do the
    // resetting.
    e->Play(lines[0], nullptr, Measure(lines[0]), other);
    EXPECT_FALSE(e->turned()) << "a row after a column lies flat again";
    EXPECT_EQ(Particles(e), 0) << "the old line's particles are gone";
    EXPECT_EQ(StripSize(e), engine::Vector2(0, 0));
    Frames(static_cast<int>(3 * e->AnimationDuration / kFrame) + 2);
    const engine::Vector2 size = StripSize(e);
    EXPECT_GT(size.x, size.y) << "the old sequence no longer pulls it into a column";
    // Only the colour is compared, with alpha forced to 1, because the strip has faded out by now.
    EXPECT_EQ(e->image->color().WithAlpha(1), other);

    // An empty line plays nothing.
    LineExplosion* idle = Take();
    // The measurement is a valid one, so it is the empty cell list alone that keeps the burst from
    // playing.
    idle->Play({}, nullptr, Measure(lines[0]), other);
    EXPECT_FALSE(idle->isPlaying());
}
