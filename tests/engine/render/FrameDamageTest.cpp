/*
 * Checks the pixel boxes FrameDamage reports when a shown frame is replaced by a changed one. A
 * small scene of quads is built into two draw lists, shown, edited, and patched over a copy of the
 * shown lists so that the copy keeps its edit log. One FrameDamage was shown those very lists and
 * can use the log; a second was shown equal lists built separately and has to compare contents,
 * which makes it the reference for the first. Cases alter the fixture's scene and textures, so
 * both are rebuilt for each case.
 */
#include "engine/render/FrameDamage.h"
#include "PatchInPlace.h"
#include "engine/core/GlobalState.h"
#include "engine/render/TextureStore.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{
const Vector2Int kSize{200, 100};

// A frame of two lists: a background, a row of tiles, two tiles under a clip; then letters and a hand.
struct Scene
{
    struct Quad
    {
        Rect rect;
        Color color = Color::White();
        int texture = 0; // into the fixture's textures
        Rect uv{0, 0, 1, 1};
    };
    std::vector<Quad> back, clipped, front;
    Rect clip{100, 0, 50, 50};

    // The order of adding fixes where a quad's vertices lie, four to a quad: in list 0 the four
    // back quads take 0 to 15 and the clipped ones 16 to 23; in list 1 the hand follows four
    // letters, at 16 to 19. Some cases overwrite vertices by these numbers, so a quad added to the
    // scene or moved within it shifts them.
    std::vector<DrawList> Lists(const std::vector<TextureId>& textures) const
    {
        std::vector<DrawList> lists(2);
        for (const Quad& q : back)
            lists[0].AddRect(q.rect, q.color, textures[q.texture], q.uv);
        lists[0].PushClip(clip);
        for (const Quad& q : clipped)
            lists[0].AddRect(q.rect, q.color, textures[q.texture], q.uv);
        lists[0].PopClip();
        for (const Quad& q : front)
            lists[1].AddRect(q.rect, q.color, textures[q.texture], q.uv);
        return lists;
    }
};

class FrameDamageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset before the textures are made, since the loop in the test calls this again for each
        // case.
        GlobalState::ResetAll();
        textures.clear();
        scene = {};
        for (uint32_t i = 0; i < 4; ++i)
            textures.push_back(TextureStore::Create(2, 2, std::vector<uint32_t>(4, 0xFF102030u + i)));
        scene.back = {{{0, 0, 200, 100}, Color::FromRGBA32(30, 40, 50), 0},
                      {{10, 60, 20, 20}, Color::White(), 1},
                      {{40, 60, 20, 20}, Color::White(), 1},
                      {{70, 60, 20, 20}, Color::White(), 1}};
        // Both tiles start wholly inside the clip, x 100 to 150 and y 0 to 50; AddRect would leave
        // out one wholly outside it, and the vertex numbers would change.
        scene.clipped = {{{105, 5, 15, 15}, Color::White(), 2}, {{125, 20, 15, 15}, Color::White(), 2}};
        for (int i = 0; i < 4; ++i)
            scene.front.push_back({{160.0f + 8 * static_cast<float>(i), 80, 7, 12},
                                   Color::White(),
                                   3,
                                   {0.25f * static_cast<float>(i), 0, 0.25f, 1}});
        // The hand's fractional size puts its right and top edges between pixels, at 31.5 and
        // 27.25. It shares texture 2 with the clipped tiles in the other list.
        scene.front.push_back({{20, 10, 11.5f, 17.25f}, Color::White(), 2});
    }
    void TearDown() override { GlobalState::ResetAll(); }

    Scene scene;
    std::vector<TextureId> textures;
};

// Boxes must agree in order as well as in extent.
void ExpectSameBoxes(const std::vector<PixelBox>& got, const std::vector<PixelBox>& want, const char* what)
{
    // A differing count ends only this helper, before the loop can index past the shorter vector;
    // the caller goes on to the next case.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_TRUE(got[i] == want[i])
            << what << ": box " << i << " (" << got[i].x0 << "," << got[i].y0 << ")-(" << got[i].x1 << ","
            << got[i].y1 << ") against (" << want[i].x0 << "," << want[i].y0 << ")-(" << want[i].x1 << ","
            << want[i].y1 << ")";
        EXPECT_EQ(got[i].first, want[i].first) << what << ": box " << i;
    }
}
} // namespace

// A frame overwritten in place since it was shown is damaged where its log says, exactly where comparing it
// whole with the shown one finds (the same frame shown, but made afresh, so with no log in common); where the
// log cannot tell, the frame is compared whole.
TEST_F(FrameDamageTest, AFrameOverwrittenInPlaceIsDamagedWhereComparingItWholeFinds)
{
    const struct
    {
        const char* what;
        // Edits the scene before the new lists are built from it, and may update textures too.
        std::function<void(Scene&)> change;
        // Then done to the patched lists.
        std::function<void(std::vector<DrawList>&)> after;
        int fromLog; // lists whose damage comes from their log
        bool damaged = true;
    } cases[] = {
        {"one quad moved", [](Scene& s) { s.back[2].rect.x += 7.5f; }, nullptr, 1},
        {"one quad recoloured", [](Scene& s) { s.back[3].color = Color::White().WithAlpha(0.5f); }, nullptr,
         1},
        {"the hand moved over the letters",
         [](Scene& s) {
             // The hand now spans x 150 to 161.5 and so overlaps the first letter, which starts at
             // 160.
             s.front[4].rect = {150, 75, 11.5f, 17.25f};
         },
         nullptr, 1},
        {"a clipped quad moved partly out of its clip", [](Scene& s) { s.clipped[1].rect.x = 140; }, nullptr,
         1},
        // A list made afresh leaves out a quad wholly outside its clip; one overwritten keeps it.
        {"a clipped quad moved wholly out of its clip", [](Scene&) {},
         [](std::vector<DrawList>& lists)
         {
             // Vertices 20 to 23 are the second clipped tile; moved from x 125 to 185, it is past
             // the clip's right edge at 150.
             std::vector<Vertex> quad(lists[0].vertices().begin() + 20, lists[0].vertices().begin() + 24);
             for (Vertex& v : quad)
                 v.position.x += 60;
             lists[0].OverwriteVertices(20, quad);
         },
         1},
        {"several quads in two commands of two lists",
         [](Scene& s)
         {
             // The tile between these two stays put, so the patch makes two separate runs within
             // one command.
             s.back[1].rect.y -= 3;
             s.back[3].rect.y -= 3;
             s.clipped[0].rect.x += 2;
             s.front[1].uv.x = 0.75f;
         },
         nullptr, 2},
        {"a quad moved and a texture's new pixels",
         [this](Scene& s)
         {
             // The move touches only list 0, but texture 2 is drawn by both lists, so both have
             // damage.
             s.back[2].rect.x += 1;
             TextureStore::Update(textures[2], 2, 2, std::vector<uint32_t>(4, 0xFF00FF00u));
         },
         nullptr, 2},
        {"a texture's new pixels only",
         [this](Scene&) { TextureStore::Update(textures[3], 2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)); },
         nullptr, 1},
        {"a quad overwritten with what it held", [](Scene&) {},
         [](std::vector<DrawList>& lists)
         {
             // The overwrite gives the list a new version though no byte changes, so the log names
             // a run that must yield no box.
             const std::vector<Vertex> same(lists[1].vertices().begin() + 16, lists[1].vertices().end());
             lists[1].OverwriteVertices(16, same);
         },
         1, false},
        {"a quad moved more often than the log keeps", [](Scene& s) { s.front[4].rect.x = 60; },
         [](std::vector<DrawList>& lists)
         {
             std::vector<Vertex> hand(lists[1].vertices().begin() + 16, lists[1].vertices().end());
             // Holds the hand already patched to x 60, so that after the loop only that move
             // remains as a difference from the shown frame.
             const std::vector<Vertex> last = hand;
             for (int i = 0; i < 100; ++i)
             {
                 for (Vertex& v : hand)
                     v.position.y += 1;
                 lists[1].OverwriteVertices(16, hand);
             }
             lists[1].OverwriteVertices(16, last);
         },
         0},
        {"a quad added",
         [](Scene& s) {
             // A new quad changes the commands and indices, so PatchInPlace copies the fresh list
             // whole and no log links it to the shown one.
             s.back.push_back({{120, 70, 10, 10}, Color::White(), 0});
         },
         nullptr, 0},
    };
    const Color clear = Color::Black();
    for (const auto& c : cases)
    {
        // An earlier case may have changed the scene or a texture's pixels, so each case starts
        // afresh. The lambdas read `textures` when called and so get the ids made here.
        SetUp();
        const std::vector<DrawList> shown = scene.Lists(textures);
        FrameDamage fromLog, whole;
        fromLog.Presented(shown, FrameDamage::VersionsOf(shown), clear, kSize, {});
        // Built a second time from the unchanged scene: equal contents, but versions of its own
        // that are not in the patched lists' log.
        whole.Presented(scene.Lists(textures), FrameDamage::VersionsOf(shown), clear, kSize, {});

        // Must come after both Presented calls, so that the versions recorded there predate any
        // texture update made here.
        c.change(scene);
        const std::vector<DrawList> fresh = scene.Lists(textures);
        // A copy keeps the version of the shown list, so the overwrites that follow are logged as
        // edits since that version.
        std::vector<DrawList> patched = shown;
        for (size_t l = 0; l < patched.size(); ++l)
            PatchInPlace(patched[l], fresh[l]);
        if (c.after) c.after(patched);
        // Taken after the last edit, to describe the lists exactly as they are passed to Find.
        const FrameDamage::Versions versions = FrameDamage::VersionsOf(patched);

        std::vector<PixelBox> boxesFromLog, boxesWhole;
        const bool partialFromLog = fromLog.Find(patched, versions, clear, kSize, boxesFromLog);
        EXPECT_EQ(fromLog.listsFoundFromEdits(), c.fromLog) << c.what;
        const bool partialWhole = whole.Find(patched, versions, clear, kSize, boxesWhole);
        EXPECT_EQ(whole.listsFoundFromEdits(), 0) << c.what << ": lists made apart share no log";
        EXPECT_EQ(partialFromLog, partialWhole) << c.what;
        // Shows has to look past versions: rewriting the same vertices still counts as showing the
        // frame, while new texture pixels alone do not.
        EXPECT_EQ(fromLog.Shows(patched, versions, clear), !c.damaged) << c.what;
        EXPECT_EQ(whole.Shows(patched, versions, clear), !c.damaged) << c.what;
        EXPECT_EQ(boxesWhole.empty(), !c.damaged) << c.what;
        ExpectSameBoxes(boxesFromLog, boxesWhole, c.what);
        TearDown();
    }
}
