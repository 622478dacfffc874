/*
 * Checks that a draw list brought up to date with work kept from earlier passes equals one made
 * with nothing kept. The first test builds the list twice after each change, once with the kept
 * quads and once after ChangeSerial::Bump has dropped them. The second runs whole frames, compares
 * the frame's own list with the one MadeFromScratch walks out, and reads a counter to learn
 * whether the list was patched or rebuilt. Both run a table of named changes over one scene, and a
 * change stays in force for the steps after it, so reordering a table changes what its later steps
 * test.
 */
#include "UiFixture.h"
#include "engine/core/ChangeSerial.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiCube.h"
#include "engine/ui/UiSystem.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace
{
// Every graphic drawn straight into one list, with nothing kept: what the screen shows now.
DrawList MadeFromScratch()
{
    // Walk hands out graphics and clip changes in one sequence, and both callbacks append to the
    // same list, so the order of the walk becomes the order of the list. Quads made between a push
    // and its pop are the clipped ones.
    DrawList list;
    for (Canvas* canvas : Canvas::ActiveRootCanvases())
        UiSystem::Walk(
            canvas,
            [&](Graphic* g, const UiDrawContext& ctx, const CanvasGroup::Effect& effect)
            {
                // A graphic whose groups leave it no opacity adds nothing at all, so fading to
                // zero shortens the list, while fading to 0.4 only changes colours in it.
                if (effect.alpha > 0.0f) g->Populate(list, ctx);
            },
            [&](const Rect* r)
            {
                // A null rectangle marks the end of the current clip.
                if (r)
                    list.PushClip(*r);
                else
                    list.PopClip();
            });
    return list;
}
} // namespace

using DrawPassTest = UiFixture;

// Quads kept from an earlier pass, for what only moved or changed colour, make the same list as a pass that
// makes every graphic afresh, whichever kind of change came between.
TEST_F(DrawPassTest, KeptQuadsMatchAListMadeAfresh)
{
    // The group on the board reaches the cell and the frame, the mask reaches only the image
    // inside the window, and the hand and the last image stand apart. A change to one part
    // therefore leaves others whose quads can be kept.
    RectTransform* board = MakeRect("Board", nullptr, {0, 0}, {600, 600});
    auto* group = board->gameObject()->AddComponent<CanvasGroup>();
    Image* cell = MakeImage("Cell", board->gameObject(), {-100, 0}, {100, 100});
    Image* frame = MakeImage("Frame", board->gameObject(), {100, 0}, {300, 80});
    frame->SetSprite(ProceduralSprites::RoundedRect(64, 64, 16));
    frame->SetType(Image::Type::Sliced);
    RectTransform* window = MakeRect("Window", nullptr, {0, 500}, {200, 100});
    window->gameObject()->AddComponent<RectMask>();
    Image* inside = MakeImage("Inside", window->gameObject(), {0, 0}, {150, 50});
    Image* hand = MakeImage("Hand", nullptr, {0, -400}, {90, 90});
    hand->SetSprite(ProceduralSprites::Ring(128, 14));
    Image* last = MakeImage("Last", nullptr, {300, 300}, {50, 50});

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the hand moved",
         [&] {
             hand->rectTransform()->SetAnchoredPosition({30, -200});
         }},
        {"the hand moved in world space",
         [&] {
             hand->rectTransform()->SetPosition({500, 700, 0});
         }},
        {"the frame pulsed", [&] { frame->SetAlpha(0.5f); }},
        {"the board faded", [&] { group->SetAlpha(0.4f); }},
        {"the board faded out", [&] { group->SetAlpha(0); }},
        {"the board faded in", [&] { group->SetAlpha(1); }},
        {"a cell was tinted",
         [&] {
             cell->SetTint(Color{0.5f, 0.5f, 1, 1});
         }},
        {"the board turned and grew",
         [&]
         {
             board->SetLocalEulerAngles({0, 0, 15});
             board->SetLocalScale({1.5f, 1.5f, 1});
         }},
        {"the masked one slid half out",
         [&] {
             // The mask reaches 100 units to each side of the window's centre. At 120 the image,
             // 150 wide, covers 45 to 195, so 55 units of it stay inside.
             inside->rectTransform()->SetAnchoredPosition({120, 0});
         }},
        {"the mask moved",
         [&] {
             window->SetAnchoredPosition({50, 450});
         }},
        {"the masked one slid out",
         [&] {
             // Now it covers 325 to 475, wholly outside the mask.
             inside->rectTransform()->SetAnchoredPosition({400, 0});
         }},
        {"the cell's sprite changed", [&] { cell->SetSprite(ProceduralSprites::Ring(64, 8)); }},
        {"the cell was hidden", [&] { cell->gameObject()->SetActive(false); }},
        {"the last one was resized",
         [&] {
             last->rectTransform()->SetSizeDelta({80, 20});
         }},
        {"the screen changed", [&] { Screen::SetSize(720, 1280); }},
    };
    DrawList kept, fresh;
    // This first pass gives the first change some earlier quads to reuse.
    UiSystem::BuildDrawList(kept);
    for (const auto& [what, change] : changes)
    {
        change();
        // This build has to come before the bump, while the quads of the earlier pass can still be
        // used. After the bump both lists would be made afresh and the comparison would prove
        // nothing.
        UiSystem::BuildDrawList(kept);
        // A change that reaches the layout drops every kept quad.
        ChangeSerial::Bump();
        // Since the bump has dropped the older quads, what the next change can reuse was made in
        // this pass.
        UiSystem::BuildDrawList(fresh);
        EXPECT_TRUE(DrawList::Same(kept, fresh)) << what;
        // Two empty lists would also be the same, so the list must hold something. Even with the
        // board faded out, the hand and the last image are still drawn.
        EXPECT_FALSE(kept.vertices().empty()) << what;
    }
}

// The frame's list brought up to date in place, for changes of looks and placements, holds what a list made
// from scratch holds, byte for byte; what changes its structure builds it whole. Each step runs on the list
// the steps before left, as frames do.
TEST_F(DrawPassTest, AListUpdatedInPlaceMatchesOneMadeFromScratch)
{
    FontLibrary::SetContentRoot(TESSEL_CONTENT_DIR);
    RectTransform* board = MakeRect("Board", nullptr, {0, 0}, {600, 600});
    auto* group = board->gameObject()->AddComponent<CanvasGroup>();
    Image* cell = MakeImage("Cell", board->gameObject(), {-100, 0}, {100, 100});
    Image* frame = MakeImage("Frame", board->gameObject(), {100, 0}, {300, 80});
    frame->SetSprite(ProceduralSprites::RoundedRect(64, 64, 16));
    frame->SetType(Image::Type::Sliced);
    auto* cube =
        MakeRect("Cube", board->gameObject(), {0, -200}, {90, 90})->gameObject()->AddComponent<UiCube>();
    RectTransform* window = MakeRect("Window", nullptr, {0, 500}, {200, 100});
    window->gameObject()->AddComponent<RectMask>();
    // The slider carries both the image and the second cube, so one move takes them through the
    // mask together.
    RectTransform* slider = MakeRect("Slider", window->gameObject(), {0, 0}, {150, 50});
    Image* inside = MakeImage("Inside", slider->gameObject(), {0, 0}, {150, 50});
    // Images keep their quads outside a mask (the renderer clips them); a cube leaves out what falls outside.
    MakeRect("Dice", slider->gameObject(), {0, 0}, {40, 40})->gameObject()->AddComponent<UiCube>();
    auto* label = MakeRect("Label", nullptr, {0, 800}, {400, 100})->gameObject()->AddComponent<Text>();
    label->SetText("Score 120");
    label->SetFontSize(40);
    Image* hand = MakeImage("Hand", nullptr, {0, -400}, {90, 90});
    hand->SetSprite(ProceduralSprites::Ring(128, 14));
    // Forty dots in a row, from x = -500 to 475, are here for the step that moves more than the
    // system keeps track of.
    std::vector<RectTransform*> dots;
    for (int i = 0; i < 40; ++i)
        dots.push_back(MakeImage("Dot " + std::to_string(i), nullptr, {-500.0f + 25.0f * i, -800}, {20, 20})
                           ->rectTransform());

    struct Step
    {
        const char* what;
        std::function<void()> change;
        // Whether the step's frame should patch the list it has instead of building it whole.
        bool inPlace;
    };
    // The flag is false in three cases: nothing changed, so there is nothing to patch; the
    // structure changed, as when a graphic vanishes, returns or is resized, or the clip moves; or
    // too much moved at once.
    const std::vector<Step> steps = {
        {"nothing", [] {}, false},
        {"the hand moved",
         [&] {
             hand->rectTransform()->SetAnchoredPosition({30, -380});
         },
         true},
        {"the hand moved again",
         [&] {
             // A second move in a row patches a list that was itself patched the frame before.
             hand->rectTransform()->SetAnchoredPosition({40, -360});
         },
         true},
        {"the board turned and grew",
         [&]
         {
             board->SetLocalEulerAngles({0, 0, 15});
             board->SetLocalScale({1.5f, 1.5f, 1});
         },
         true},
        {"the frame pulsed", [&] { frame->SetAlpha(0.5f); }, true},
        {"a cell was tinted",
         [&] {
             cell->SetTint(Color{0.5f, 0.5f, 1, 1});
         },
         true},
        {"the cube was recoloured",
         [&] {
             cube->SetColor(Color{1, 0.5f, 0, 1});
         },
         true},
        {"the board faded", [&] { group->SetAlpha(0.4f); }, true},
        {"the board faded out", [&] { group->SetAlpha(0); }, false},
        {"the board faded in", [&] { group->SetAlpha(1); }, false},
        {"the frame was made clear", [&] { frame->SetAlpha(0); }, false},
        {"the frame came back", [&] { frame->SetAlpha(1); }, false},
        {"the label was recoloured",
         [&] {
             label->SetColor(Color{1, 0.8f, 0.2f, 1});
         },
         true},
        {"the label moved",
         [&] {
             label->rectTransform()->SetAnchoredPosition({10, 790});
         },
         true},
        {"the masked ones slid within their mask",
         [&] {
             // The image now covers -55 to 95 across and -15 to 35 upwards, still within the
             // mask's 100 and 50 units each way.
             slider->SetAnchoredPosition({20, 10});
         },
         true},
        {"the masked one was recoloured",
         [&] {
             inside->SetColor(Color{0.9f, 0.1f, 0.1f, 1});
         },
         true},
        {"the masked ones slid half out",
         [&] {
             // The image covers 5 to 155 and hangs over the edge, but the cube's rectangle covers
             // 60 to 100 and just reaches it. Neither drops out of the list, so it can still be
             // patched.
             slider->SetAnchoredPosition({80, 0});
         },
         true},
        {"the masked ones slid out",
         [&] {
             // The cube's rectangle covers 380 to 420, past the mask's edge at 100, so its quads
             // leave the list and the list has to be built whole. The step after this brings them
             // back and needs a whole build too.
             slider->SetAnchoredPosition({400, 0});
         },
         false},
        {"the masked ones slid back",
         [&] {
             slider->SetAnchoredPosition({0, 0});
         },
         false},
        {"the mask moved",
         [&] {
             // The clip rectangle is itself part of the list, so moving the mask is more than
             // moving quads.
             window->SetAnchoredPosition({50, 450});
         },
         false},
        {"a move and a recolour in one frame",
         [&]
         {
             hand->rectTransform()->SetAnchoredPosition({60, -340});
             cell->SetColor(Color{0.2f, 0.9f, 0.3f, 1});
         },
         true},
        {"a parent and its child moved in one frame",
         [&]
         {
             // The cell is affected twice, through its parent and by its own move, and must end
             // where both together put it.
             board->SetAnchoredPosition({0, 20});
             cell->rectTransform()->SetAnchoredPosition({-120, 0});
         },
         true},
        {"a move, then the cell was resized",
         [&]
         {
             // The move alone could be patched, but the resize in the same frame makes the whole
             // list be built.
             hand->rectTransform()->SetAnchoredPosition({70, -330});
             cell->rectTransform()->SetSizeDelta({80, 80});
         },
         false},
        {"more moved than are kept track of",
         [&]
         {
             // Each dot rises by 10 units, forty moves in one frame. If the system came to track
             // that many, this step would need more dots.
             for (size_t i = 0; i < dots.size(); ++i)
                 dots[i]->SetAnchoredPosition({-500.0f + 25.0f * static_cast<float>(i), -790});
         },
         false},
        {"the cell was hidden", [&] { cell->gameObject()->SetActive(false); }, false},
        {"the screen changed", [&] { Screen::SetSize(720, 1280); }, false},
        {"the hand moved on the new screen",
         [&] {
             // Patching has to work again on the list that the new screen size caused to be built.
             hand->rectTransform()->SetAnchoredPosition({0, -300});
         },
         true},
    };
    // The frame loop's draw pass: canvases fitted to the screen, the layout run, the list brought up to date.
    Frames(1);
    // Declared outside the loop, so that each assignment below updates the copy left by the step
    // before instead of filling an empty list.
    DrawList shown;
    for (const auto& [what, change, inPlace] : steps)
    {
        // The counter runs on from frame to frame, so only the difference across this one frame
        // tells how the step was handled.
        const UiSystem::DrawListUpdates before = UiSystem::drawListUpdates();
        change();
        Frames(1);
        const UiSystem::DrawListUpdates after = UiSystem::drawListUpdates();
        EXPECT_EQ(after.inPlace - before.inPlace, inPlace ? 1u : 0u) << what;
        const DrawList& list = UiSystem::lastDrawList();
        // Made after the frame, when the canvases are fitted and the layout has run, so both lists
        // describe the same state.
        const DrawList fresh = MadeFromScratch();
        EXPECT_TRUE(DrawList::Same(list, fresh)) << what;
        // The renderer keeps its copy up to date from the list's log of what was written.
        shown = list;
        EXPECT_TRUE(DrawList::Same(shown, fresh)) << what;
        EXPECT_FALSE(list.vertices().empty()) << what;
    }
}
