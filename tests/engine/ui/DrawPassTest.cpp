#include "UiFixture.h"
#include "engine/core/ChangeSerial.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

using namespace engine;

namespace
{
bool SameLists(const DrawList& a, const DrawList& b)
{
    if (a.commands().size() != b.commands().size() || a.indices() != b.indices() ||
        a.vertices().size() != b.vertices().size())
        return false;
    for (size_t i = 0; i < a.commands().size(); ++i)
    {
        const DrawCommand& x = a.commands()[i];
        const DrawCommand& y = b.commands()[i];
        if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            x.clipped != y.clipped || (x.clipped && !(x.clip == y.clip)))
            return false;
    }
    return std::memcmp(a.vertices().data(), b.vertices().data(), a.vertices().size() * sizeof(Vertex)) == 0;
}
} // namespace

using DrawPassTest = UiFixture;

// Quads kept from an earlier pass, for what only moved or changed colour, make the same list as a pass that
// makes every graphic afresh, whichever kind of change came between.
TEST_F(DrawPassTest, KeptQuadsMatchAListMadeAfresh)
{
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
             inside->rectTransform()->SetAnchoredPosition({120, 0});
         }},
        {"the mask moved",
         [&] {
             window->SetAnchoredPosition({50, 450});
         }},
        {"the masked one slid out",
         [&] {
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
    UiSystem::BuildDrawList(kept);
    for (const auto& [what, change] : changes)
    {
        change();
        UiSystem::BuildDrawList(kept);
        // A change that reaches the layout drops every kept quad.
        ChangeSerial::Bump();
        UiSystem::BuildDrawList(fresh);
        EXPECT_TRUE(SameLists(kept, fresh)) << what;
        EXPECT_FALSE(kept.vertices().empty()) << what;
    }
}
