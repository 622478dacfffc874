#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include <functional>
#include <tuple>

using namespace engine;

namespace
{
// Screen centre of the fixture's 1080 x 1920 overlay canvas.
const Vector2 kCentre{540, 960};
} // namespace

class PointerTest : public UiFixture
{
protected:
    Button* MakeButton(const std::string& name, Vector2 center, Vector2 size, int* clicks)
    {
        Image* img = MakeImage(name, nullptr, center, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerTest, TopmostGraphicWinsAcrossSiblingsAndCanvases)
{
    Image* below = MakeImage("Below", nullptr, {0, 0}, {400, 400});
    Image* above = MakeImage("Above", nullptr, {100, 0}, {400, 400});
    auto hits = UiSystem::RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, above);
    EXPECT_EQ(hits[1].graphic, below);
    // Off the upper one, only the lower is hit.
    const auto left = UiSystem::RaycastAll(kCentre + Vector2(-150, 0));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].graphic, below);
    // Not a raycast target: looked through.
    above->SetRaycastTarget(false);
    EXPECT_EQ(UiSystem::RaycastAll(kCentre).front().graphic, below);
    above->SetRaycastTarget(true);

    // A second canvas with a higher sorting order is on top even though it comes first in the scene.
    GameObject* popupCanvas = GameObject::CreateWith<RectTransform>("PopupCanvas");
    popupCanvas->SetSiblingIndex(0);
    popupCanvas->AddComponent<Canvas>()->SetSortingOrder(10);
    Image* popup = MakeImage("Popup", popupCanvas, {0, 0}, {100, 100});
    EXPECT_EQ(UiSystem::RaycastAll(kCentre).front().graphic, popup);
    popupCanvas->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(UiSystem::RaycastAll(kCentre).front().graphic, above);
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameObjectWithoutDrag)
{
    int clicks = 0, other = 0;
    MakeButton("A", {0, 0}, {300, 120}, &clicks);
    MakeButton("B", {0, 400}, {300, 120}, &other);
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
    // Released over another button: neither clicks.
    Press(kCentre);
    Release(kCentre + Vector2(0, 400));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
    // Moved within the drag threshold: still a click; past it (no drag handler here): no click.
    Press(kCentre);
    Move(kCentre + Vector2(6, 0));
    Release(kCentre + Vector2(6, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, FaderBlocksWhatLiesUnderIt)
{
    int clicks = 0;
    MakeButton("Play", {0, 0}, {300, 120}, &clicks);
    Image* fader = MakeImage("Fader", nullptr, {0, 0}, {0, 0});
    Rect(fader->gameObject())->SetAnchors({0, 0}, {1, 1});
    fader->SetColor(Color{0, 0, 0, 0.6f});
    Click(kCentre);
    EXPECT_EQ(clicks, 0);
    // Switched off, the button takes clicks again.
    fader->gameObject()->SetActive(false);
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, OpacityGroupsLetClicksThroughOrSwitchInputOff)
{
    int under = 0, top = 0;
    MakeButton("Under", {0, 0}, {300, 120}, &under);
    Button* popupButton = MakeButton("Top", {0, 0}, {300, 120}, &top);
    auto* group = popupButton->gameObject()->AddComponent<CanvasGroup>();

    Click(kCentre);
    EXPECT_EQ(top, 1);
    // blocksRaycasts off: the popup is looked through and the button under it clicks.
    group->SetBlocksRaycasts(false);
    Click(kCentre);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(under, 1);
    // interactable off but still blocking: nothing clicks.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    Click(kCentre);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(under, 1);
    EXPECT_FALSE(popupButton->IsInteractable());
    // A parent group's settings reach the child; ignoreParentGroups cuts them off.
    group->SetInteractable(true);
    auto* parentGroup = canvasGo->AddComponent<CanvasGroup>();
    parentGroup->SetAlpha(0.5f);
    group->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(popupButton->gameObject()).alpha, 0.25f);
    parentGroup->SetInteractable(false);
    EXPECT_FALSE(popupButton->IsInteractable());
    group->SetIgnoreParentGroups(true);
    EXPECT_TRUE(popupButton->IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(popupButton->gameObject()).alpha, 0.5f);
}

// A widget keeps its groups' answer between frames, so each change that can turn it must be seen at once.
TEST_F(PointerTest, InteractableFollowsEachChangeOfTheGroupsAbove)
{
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, {300, 120}, &clicks);
    GameObject* locked = MakeRect("Locked", nullptr, {0, 0}, {10, 10})->gameObject();
    locked->AddComponent<CanvasGroup>()->SetInteractable(false);
    CanvasGroup* own = button->gameObject()->AddComponent<CanvasGroup>();
    const std::vector<std::tuple<const char*, std::function<void()>, bool>> steps = {
        {"own group off", [&] { own->SetInteractable(false); }, false},
        {"own group disabled", [&] { own->SetEnabled(false); }, true},
        {"own group enabled", [&] { own->SetEnabled(true); }, false},
        {"own group gone", [&] { Object::DestroyImmediate(own); }, true},
        {"moved under a locked group", [&] { button->gameObject()->SetParent(locked); }, false},
        {"moved out", [&] { button->gameObject()->SetParent(canvasGo); }, true},
        {"its own switch", [&] { button->SetInteractable(false); }, false},
    };
    for (const auto& [what, change, interactable] : steps)
    {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(button->IsInteractable(), interactable);
        Frames(1);
        EXPECT_EQ(button->IsInteractable(), interactable) << "a frame later";
    }
}

TEST_F(PointerTest, MaskedOutPartsTakeNoPointer)
{
    RectTransform* view = MakeRect("View", nullptr, {0, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask>();
    int clicks = 0;
    Image* inner = MakeImage("Inner", view->gameObject(), {0, 0}, {600, 100});
    inner->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Click(kCentre + Vector2(50, 0));
    EXPECT_EQ(clicks, 1);
    Click(kCentre + Vector2(250, 0)); // on the image, outside the mask
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, MouseThroughTheInputLayer)
{
    Input::Install();
    Input::SetMousePresent(true);
    int clicks = 0;
    MakeButton("Play", {0, 0}, {300, 120}, &clicks);
    Input::PushMouseButton(0, true, kCentre);
    Input::PushMouseButton(0, false, kCentre);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

class SliderTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // A 400-wide track centred on the screen, a fill and a 40-wide handle.
        RectTransform* root = MakeRect("Slider", nullptr, {0, 0}, {400, 40});
        slider = root->gameObject()->AddComponent<Slider>();
        RectTransform* fillArea = MakeRect("Fill Area", root->gameObject(), {0, 0}, {0, 0});
        fillArea->SetAnchors({0, 0}, {1, 1});
        fill = MakeRect("Fill", fillArea->gameObject(), {0, 0}, {0, 0});
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handleArea = MakeRect("Handle Slide Area", root->gameObject(), {0, 0}, {0, 0});
        handleArea->SetAnchors({0, 0}, {1, 1});
        handle = MakeRect("Handle", handleArea->gameObject(), {0, 0}, {40, 40});
        handle->SetAnchors({0, 0}, {0, 1});
        handle->SetSizeDelta({40, 0});
        handle->gameObject()->AddComponent<Image>();
        // The track itself takes the pointer.
        root->gameObject()->AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    // Screen x of a fraction along the track.
    static float X(float t) { return 340 + 400 * t; }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ClickOnTheTrackSetsTheValue)
{
    Click({X(0.75f), 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.75f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(handle->anchorMin().x, 0.75f, 1e-4f);

    // Whole numbers round; the same value again raises nothing.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    Click({X(0.76f), 960});
    EXPECT_EQ(slider->value(), 8.0f);
    const size_t n = changes.size();
    slider->SetValue(8);
    EXPECT_EQ(changes.size(), n);
    // Outside the range clamps.
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(changes.back(), 10.0f);
}

TEST_F(SliderTest, DraggingTheHandleKeepsTheGrip)
{
    slider->SetValue(0.5f);
    changes.clear();
    // Grab the handle 10 px right of its centre and drag 100 px right: 0.5 + 100/400.
    Drag({X(0.5f) + 10, 960}, {X(0.5f) + 110, 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_FALSE(changes.empty());
    // Dragging past the end clamps at the maximum.
    Drag({X(0.75f), 960}, {X(0.75f) + 600, 960});
    EXPECT_NEAR(slider->value(), 1.0f, 1e-5f);
    // Not interactable: nothing moves.
    slider->SetInteractable(false);
    Click({X(0.1f), 960});
    EXPECT_NEAR(slider->value(), 1.0f, 1e-5f);
}

TEST_F(PointerTest, TogglesFlipAndGroupsKeepOneOn)
{
    auto* group = canvasGo->AddComponent<ToggleGroup>();
    Toggle* a = MakeImage("A", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
    Toggle* b = MakeImage("B", nullptr, {0, 200}, {100, 100})->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("Check", a->gameObject(), {0, 0}, {50, 50});
    a->SetGraphic(check);
    a->SetGroup(group);
    b->SetIsOn(false);
    b->SetGroup(group);
    int changes = 0;
    a->onValueChanged.AddListener([&](bool) { ++changes; });
    EXPECT_TRUE(check->enabled());
    Click(kCentre + Vector2(0, 200));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(changes, 1);
    // The last one on stays on in a group that does not allow switching off.
    Click(kCentre + Vector2(0, 200));
    EXPECT_TRUE(b->isOn());
}

class ScrollTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // A 400 x 400 view on 1000 units of content, anchored to the view's top.
        view = MakeRect("Scroll View", nullptr, {0, 0}, {400, 400});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeRect("Content", view->gameObject(), {0, 0}, {0, 1000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DraggedPastItsEndItStretchesAndSettlesBack)
{
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // Pull the top of the content down by 300 px: it follows with resistance.
    Drag(kCentre, kCentre - Vector2(0, 300), 20);
    const float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, -20.0f);
    EXPECT_GT(stretched, -300.0f);
    // Released, it springs back to the top within a second.
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollTest, InsideItsRangeItFollowsTheDragAndCoasts)
{
    // Drag up 200 px: the content moves up exactly as far.
    Press(kCentre);
    for (int i = 1; i <= 10; ++i)
    {
        Move(kCentre + Vector2(0, 20.0f * static_cast<float>(i)));
        Frames(1);
    }
    Release(kCentre + Vector2(0, 200));
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);
    // Inertia carries it further, slowing down, and never past the bottom end for long.
    Frames(5);
    const float coasting = content->anchoredPosition().y;
    EXPECT_GT(coasting, 200.0f);
    Frames(600);
    EXPECT_LE(content->anchoredPosition().y, 600.0f + 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    // Normalized position: 0 at the bottom end, 1 at the top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollTest, WheelScrollsAndClampedStopsAtTheEnds)
{
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Wheel towards the user (negative) moves down the list: the content goes up.
    events->ProcessPointer({kTestPointer, kCentre, false, false, {0, -2}});
    EXPECT_NEAR(content->anchoredPosition().y, 2 * scroll->scrollSensitivity, 1e-3f);
    events->ProcessPointer({kTestPointer, kCentre, false, false, {0, 5}});
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

namespace
{
class HoverLog : public Component, public IPointerEnterHandler, public IPointerExitHandler
{
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + gameObject()->name()); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit " + gameObject()->name()); }
};
} // namespace

// A pointer that stands still is not raycast again while nothing changes, yet whatever changes under it
// (hidden, moved, scaled, covered, made no target, its group turned off, destroyed) is seen at the next
// frame.
TEST_F(PointerTest, AStillPointerSeesEveryChangeUnderIt)
{
    std::vector<std::string> log;
    auto hover = [&](const char* name, Vector2 center)
    {
        Image* img = MakeImage(name, nullptr, center, {200, 200});
        img->gameObject()->AddComponent<HoverLog>()->log = &log;
        return img;
    };
    Image* a = hover("A", {0, 0});
    Image* b = hover("B", {1000, 0});
    // A holder that takes no hits itself, with one that does inside; and a hand that takes none.
    RectTransform* holder = MakeRect("Holder", nullptr, {0, 700}, {10, 10});
    Image* d = MakeImage("D", holder->gameObject(), {0, 0}, {200, 200});
    d->gameObject()->AddComponent<HoverLog>()->log = &log;
    Image* hand = MakeImage("Hand", nullptr, {0, -700}, {300, 300});
    hand->SetRaycastTarget(false);
    Move(kCentre);
    Move(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));

    const std::vector<std::tuple<const char*, std::function<void()>, std::vector<std::string>>> changes = {
        // An inactive object takes no events, not even its exit; shown again, it is entered again.
        {"hidden", [&] { a->gameObject()->SetActive(false); }, {}},
        {"shown", [&] { a->gameObject()->SetActive(true); }, {"enter A"}},
        {"covered by a moved one",
         [&] {
             b->rectTransform()->SetAnchoredPosition({0, 0});
         },
         {"exit A", "enter B"}},
        {"shrunk to nothing",
         [&] {
             b->rectTransform()->SetLocalScale({0, 0, 1});
         },
         {"exit B", "enter A"}},
        {"grown back",
         [&] {
             b->rectTransform()->SetLocalScale({1, 1, 1});
         },
         {"exit A", "enter B"}},
        {"made no target", [&] { b->SetRaycastTarget(false); }, {"exit B", "enter A"}},
        {"its group blocks no more",
         [&] { a->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"exit A"}},
        {"one is moved over it with what holds it",
         [&] {
             holder->SetAnchoredPosition({0, 0});
         },
         {"enter D"}},
        {"a hand that takes no hits moves over it",
         [&] {
             hand->rectTransform()->SetPosition({540, 960, 0});
         },
         {}},
        {"the holder turns",
         [&] {
             holder->SetLocalEulerAngles({0, 0, 90});
         },
         {}},
        {"the holder takes it away",
         [&] {
             holder->SetAnchoredPosition({0, 700});
         },
         {"exit D"}},
        {"a new one appears",
         [&] {
             hover("C", {0, 0});
         },
         {"enter C"}},
    };
    for (const auto& [what, change, expected] : changes)
    {
        log.clear();
        change();
        Move(kCentre);
        Move(kCentre);
        EXPECT_EQ(log, expected) << what;
    }
}
