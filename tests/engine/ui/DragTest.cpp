#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"
#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace
{
const Vector2 kCentre{540, 960};

// Writes every event it takes, in order, as "<kind>" (begin, drag, end, down, up, click, enter, exit).
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler
{
public:
    std::vector<std::string> log;
    std::vector<Vector2> dragPositions;
    std::vector<bool> dragHasCamera; // whether each drag step still knew the press's camera
    Vector2 pressPosition{0, 0};

    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData& d) override
    {
        log.push_back("begin");
        pressPosition = d.pressPosition;
    }
    void OnDrag(PointerEventData& d) override
    {
        log.push_back("drag");
        dragPositions.push_back(d.position);
        dragHasCamera.push_back(d.pressEventCamera.Get() != nullptr);
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }

    // The log without enter and exit.
    std::vector<std::string> Presses() const
    {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e != "enter" && e != "exit") out.push_back(e);
        return out;
    }
    int Count(const std::string& kind) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), kind));
    }
};

using Log = std::vector<std::string>;
} // namespace

class DragTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        piece = MakeImage("Piece", nullptr, {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    }
    Recorder* piece = nullptr;
};

TEST_F(DragTest, PressedObjectTakesTheWholeDragWhereverThePointerGoes)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2> moves; // after the press at the centre; released at the last one
        Log expected;
    };
    const Case cases[] = {
        {"within the threshold: a click", {kCentre + Vector2(9, 0)}, {"down", "up", "click"}},
        {"past the threshold",
         {kCentre + Vector2(10, 0), kCentre + Vector2(40, 0)},
         {"down", "begin", "drag", "drag", "up", "end"}},
        // Off the piece and released over nothing: still its drag, and no click.
        {"leaves the piece",
         {kCentre + Vector2(50, 0), kCentre + Vector2(500, 700)},
         {"down", "begin", "drag", "drag", "up", "end"}},
        {"leaves and comes back",
         {kCentre + Vector2(400, 0), kCentre},
         {"down", "begin", "drag", "drag", "up", "end"}},
        // A still pointer sends no drag step.
        {"pauses",
         {kCentre + Vector2(30, 0), kCentre + Vector2(30, 0), kCentre + Vector2(60, 0)},
         {"down", "begin", "drag", "drag", "up", "end"}},
    };
    for (const Case& c : cases)
    {
        piece->log.clear();
        piece->dragPositions.clear();
        Press(kCentre);
        for (const Vector2& p : c.moves)
            Move(p);
        Release(c.moves.back());
        EXPECT_EQ(piece->Presses(), c.expected) << c.name;
    }
    // The drag steps carry the pointer's positions; begin-drag knows where the press was.
    piece->dragPositions.clear();
    Drag(kCentre, kCentre + Vector2(0, 300), 3);
    ASSERT_EQ(piece->dragPositions.size(), 3u);
    EXPECT_EQ(piece->dragPositions.back(), kCentre + Vector2(0, 300));
    EXPECT_EQ(piece->pressPosition, kCentre);
}

TEST_F(DragTest, TwoPointersDragTwoPiecesApart)
{
    Recorder* other =
        MakeImage("Other", nullptr, {0, 400}, {200, 200})->gameObject()->AddComponent<Recorder>();
    Press(kCentre, 1);
    Press(kCentre + Vector2(0, 400), 2);
    Move(kCentre + Vector2(100, 0), 1);
    Move(kCentre + Vector2(0, 600), 2);
    Release(kCentre + Vector2(100, 0), 1);
    EXPECT_EQ(piece->Presses(), (Log{"down", "begin", "drag", "up", "end"}));
    EXPECT_EQ(other->Presses(), (Log{"down", "begin", "drag"}));
    Release(kCentre + Vector2(0, 600), 2);
    EXPECT_EQ(other->Count("end"), 1);
}

TEST_F(DragTest, SiblingOrderDecidesDrawingAndHitsAtOnce)
{
    // Two pieces overlapping at the centre; the later one is on top.
    Recorder* second =
        MakeImage("Second", nullptr, {50, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    Image* firstImage = piece->GetComponent<Image>();
    EXPECT_EQ(UiSystem::RaycastAll(kCentre).front().graphic, second->GetComponent<Image>());

    // Moved to the end of its parent's children, the first is drawn last and hit first, in the same frame.
    piece->transform()->SetAsLastSibling();
    EXPECT_EQ(UiSystem::RaycastAll(kCentre).front().graphic, firstImage);
    std::vector<Graphic*> drawn;
    UiSystem::Walk(canvas,
                   [&](Graphic* g, const UiDrawContext&, const CanvasGroup::Effect&) { drawn.push_back(g); });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), firstImage);
    Click(kCentre);
    EXPECT_EQ(piece->Count("click"), 1);
    EXPECT_EQ(second->Count("click"), 0);
}

TEST_F(DragTest, ReorderingLeavesTheAnchoredPositionAlone)
{
    // Anchored to the lower-left corner, away from the parent's centre, at a position that does not survive a
    // round trip through the parent's coordinates.
    RectTransform* rt = Rect(piece->gameObject());
    MakeImage("Sibling", nullptr, {0, 0}, {10, 10});
    rt->SetAnchors({0, 0}, {0, 0});
    const Vector2 at(123.1f, 456.3f);
    rt->SetAnchoredPosition(at);
    rt->SetAsLastSibling();
    EXPECT_EQ(rt->anchoredPosition(), at);
    rt->SetSiblingIndex(0);
    EXPECT_EQ(rt->anchoredPosition(), at);
}

TEST_F(DragTest, CollapsedGraphicCatchesNoPointer)
{
    // A piece grown from nothing (scale 0) or a rectangle of no size is nowhere on screen.
    struct Case
    {
        const char* name;
        Vector3 scale;
        Vector2 size;
    };
    const Case cases[] = {
        {"zero scale", {0, 0, 1}, {200, 200}},
        {"zero size", {1, 1, 1}, {0, 0}},
    };
    RectTransform* rt = Rect(piece->gameObject());
    for (const Case& c : cases)
    {
        rt->SetLocalScale(c.scale);
        rt->SetSizeDelta(c.size);
        EXPECT_TRUE(UiSystem::RaycastAll(kCentre + Vector2(300, 300)).empty()) << c.name;
        EXPECT_TRUE(UiSystem::RaycastAll(kCentre).empty()) << c.name;
    }
    // Grown back, it is hit again.
    rt->SetLocalScale({1, 1, 1});
    rt->SetSizeDelta({200, 200});
    EXPECT_EQ(UiSystem::RaycastAll(kCentre).size(), 1u);
}

// The camera of a canvas can go while a finger still drags on it (the screen is rebuilt): the drag goes on
// and reads the camera as none instead of a freed one.
TEST_F(DragTest, ADragOutlivesTheCameraItStartedOn)
{
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->transform()->SetPosition({0, 0, -10});
    Camera* camera = cameraGo->AddComponent<Camera>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Press(kCentre);
    Move(kCentre + Vector2(40, 0));
    Object::DestroyImmediate(cameraGo);
    Move(kCentre + Vector2(80, 0));
    Release(kCentre + Vector2(80, 0));
    EXPECT_EQ(piece->Presses(), (Log{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(piece->dragHasCamera, (std::vector<bool>{true, false}));
}

class DragInputTest : public DragTest
{
protected:
    void SetUp() override
    {
        DragTest::SetUp();
        Input::Install();
    }
};

TEST_F(DragInputTest, LiftedFingerLeavesNothingHovered)
{
    int clicks = 0;
    Button* button = MakeImage("Button", nullptr, {0, 500}, {300, 120})->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    const Vector2 at = kCentre + Vector2(0, 500);
    Input::PushTouch(0, TouchPhase::Began, at);
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Input::PushTouch(0, TouchPhase::Ended, at);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // A finger does not hover: once lifted the button is back to normal, and the piece got enter and exit in
    // pairs.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));

    Input::PushTouch(1, TouchPhase::Began, kCentre);
    Frames(1);
    Input::PushTouch(1, TouchPhase::Moved, kCentre + Vector2(80, 0));
    Frames(1);
    Input::PushTouch(1, TouchPhase::Canceled, kCentre + Vector2(80, 0));
    Frames(1);
    EXPECT_EQ(piece->log, (Log{"enter", "down", "begin", "drag", "up", "end", "exit"}));
}

TEST_F(DragInputTest, CursorThatDisappearsMidDragEndsTheDrag)
{
    // The gamepad cursor starts at the screen's centre; the stick moves it right.
    Input::PushGamepadConnected(true);
    Frames(1);
    ASSERT_TRUE(Input::virtualMouse().exists());
    Input::virtualMouse().SetPosition(kCentre);
    Input::PushGamepadButton(true);
    Frames(1);
    Input::virtualMouse().SetPosition(kCentre + Vector2(60, 0));
    Frames(1);
    EXPECT_EQ(piece->Presses(), (Log{"down", "begin", "drag"}));
    // Unplugged with the button held: the drag ends where the cursor was.
    Input::PushGamepadConnected(false);
    Frames(2);
    EXPECT_EQ(piece->Presses(), (Log{"down", "begin", "drag", "up", "end"}));
}

TEST_F(DragInputTest, OnlyOneEventSystemDeliversInput)
{
    // A second event system (one from a kept-alive popup surface, one from the scene) must not double every
    // click.
    GameObject::Create("EventSystem 2")->AddComponent<EventSystem>();
    Input::SetMousePresent(true);
    Input::PushMouseButton(0, true, kCentre);
    Frames(1);
    Input::PushMouseButton(0, false, kCentre);
    Frames(1);
    EXPECT_EQ(piece->Presses(), (Log{"down", "up", "click"}));
    // With the first one switched off the other takes over.
    events->SetEnabled(false);
    Input::PushMouseButton(0, true, kCentre);
    Frames(1);
    Input::PushMouseButton(0, false, kCentre);
    Frames(1);
    EXPECT_EQ(piece->Count("click"), 2);
}
