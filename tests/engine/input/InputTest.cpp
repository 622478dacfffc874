/*
 * Feeds raw input events to the static Input class and checks what game code reads back on each
 * frame. Pushed events wait until a frame runs and takes the snapshot, so most tests keep one
 * rhythm: push, step with Frame(), read the getters. Down and up edges last a single frame while
 * held states persist, and a press and release pushed together are spread over two frames so that
 * neither is lost. The virtual mouse tests do the same with gamepad events. The key name test
 * needs no engine and runs without the fixture.
 */
#include "engine/input/Input.h"
#include "engine/input/VirtualMouseInput.h"
#include "tests/engine/core/EngineFixture.h"
#include <string>
#include <vector>

using namespace engine;

namespace
{
class InputTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // This override hides the base set-up, so it has to be called by hand.
        EngineFixture::SetUp();
        Input::Install();
    }
    void Frame() { Frames(1); }

    // Holds the two edges and the held state together, so that one comparison checks all three and
    // a stray edge can't slip by.
    struct MouseFlags
    {
        bool down, held, up;
        bool operator==(const MouseFlags&) const = default;
    };
    static MouseFlags Left()
    {
        // Filled by position: the order must stay down, held, up to match the struct's fields.
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }

    // Lists the phases in the order of Input::touches(), so one comparison checks how many touches
    // there are, their order and their phases.
    static std::vector<TouchPhase> Phases()
    {
        std::vector<TouchPhase> out;
        for (const auto& t : Input::touches())
            out.push_back(t.phase);
        return out;
    }
};

TEST_F(InputTest, MouseDownAndUpLastExactlyOneFrame)
{
    Input::PushMouseButton(0, true, {10, 20});
    EXPECT_EQ(Left(), (MouseFlags{false, false, false})) << "events wait for the snapshot";
    Frame();
    EXPECT_EQ(Left(), (MouseFlags{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    // With no new event the down edge drops after its one frame, while the button stays held.
    Frame();
    EXPECT_EQ(Left(), (MouseFlags{false, true, false}));
    Input::PushMouseButton(0, false, {12, 22});
    Frame();
    // On the release frame the button already reads as not held; only the up edge is set.
    EXPECT_EQ(Left(), (MouseFlags{false, false, true}));
    Frame();
    EXPECT_EQ(Left(), (MouseFlags{false, false, false}));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(7)) << "buttons out of range read as not pressed";
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames)
{
    // A quick tap between two frames must still read as down, then up; the move after it waits too.
    Input::PushMouseButton(0, true, {5, 5});
    Input::PushMouseButton(0, false, {5, 5});
    Input::PushMouseMove({50, 60});
    Frame();
    // The release is held back for the next frame, so no up edge shows yet. The move queued behind
    // it must not overtake it, and the pointer stays at (5, 5).
    EXPECT_EQ(Left(), (MouseFlags{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
    Frame();
    // The second frame takes the release and the move together.
    EXPECT_EQ(Left(), (MouseFlags{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
}

TEST_F(InputTest, WheelIsPerFrame)
{
    // Wheel steps pushed before one frame add up: 1 + 2 = 3.
    Input::PushWheel({0, 1});
    Input::PushWheel({0, 2});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    // A frame without wheel events reads zero; the last delta doesn't linger.
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, KeyDownHeldUp)
{
    Input::PushKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    // A repeated press of a held key is no new press.
    Input::PushKey(KeyCode::Escape, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // anyKeyDown follows new presses only, so a key that is merely held doesn't count.
    EXPECT_FALSE(Input::anyKeyDown());
    Input::PushKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    // KeyCode::None stands for no key and reads as not pressed.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, TouchPhasesAcrossFrames)
{
    Input::PushTouch(3, TouchPhase::Began, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // A finger with no event in the frame stays in the list as Stationary.
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});

    // Two moves before one frame merge into one touch. The last position wins and the delta spans
    // both: from (100, 200) to (120, 180) is (20, -20).
    Input::PushTouch(3, TouchPhase::Moved, {110, 190});
    Input::PushTouch(3, TouchPhase::Moved, {120, 180});
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Moved});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 180));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -20));

    // A move to the same place is no move.
    Input::PushTouch(3, TouchPhase::Moved, {120, 180});
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // The end event carries its own position. The touch stays listed for this one frame as Ended
    // and is gone on the next.
    Input::PushTouch(3, TouchPhase::Ended, {125, 180});
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(125, 180));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "an index out of range gives an empty touch";
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndATapSpansTwoFrames)
{
    Input::PushTouch(1, TouchPhase::Began, {10, 10});
    Input::PushTouch(2, TouchPhase::Began, {20, 20});
    Input::PushTouch(2, TouchPhase::Ended, {20, 20}); // a tap within one frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    // The end of finger 2 waits, so its first frame still reads Began.
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
    Frame();
    // Finger 1 had no event and is Stationary, while the delayed end of finger 2 arrives now.
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Ended}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, MovesAndEndsOfUnknownFingersAreIgnored)
{
    // Only Began opens a touch, so a move or an end without one must not create an entry.
    Input::PushTouch(9, TouchPhase::Moved, {1, 1});
    Input::PushTouch(9, TouchPhase::Ended, {1, 1});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ReleaseAllCancelsTouchesAndReleasesKeysAndButtons)
{
    Input::PushTouch(1, TouchPhase::Began, {10, 10});
    Input::PushKey(KeyCode::Space, true);
    Input::PushMouseButton(0, true, {0, 0});
    // This frame makes the touch, key and button held, so that there is something to release.
    Frame();
    Input::ReleaseAll();
    Frame();
    // The phase is Canceled rather than Ended, which lets game code tell a forced release from a
    // lifted finger. Keys and buttons still get their normal up edge.
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, VirtualMouseFollowsTheStickOutsideTheDeadzone)
{
    // Must match the time step that Frame() uses, as the expected travel is speed times this
    // value.
    const float dt = 1.0f / 60.0f;
    EXPECT_FALSE(Input::virtualMouse().exists());
    // The position can be set before a gamepad is connected, and connecting keeps it.
    Input::virtualMouse().SetPosition({500, 500});
    Input::PushGamepadConnected(true);
    Input::PushGamepadStick({0.1f, 0.1f}); // inside the deadzone: no drift
    Frame();
    EXPECT_TRUE(Input::virtualMouse().exists());
    EXPECT_EQ(Input::virtualMouse().position(), Vector2(500, 500));

    Input::PushGamepadStick({1, 0});
    Frame();
    // A stick at full travel moves at full speed, kSpeed times one frame's time, along x alone.
    EXPECT_NEAR(Input::virtualMouse().position().x, 500 + VirtualMouse::kSpeed * dt, 1e-3);
    EXPECT_FLOAT_EQ(Input::virtualMouse().position().y, 500);

    // Half-way between the deadzone's edge and full travel moves at half speed; y is up.
    const float mid = VirtualMouse::kDeadzone + (1 - VirtualMouse::kDeadzone) * 0.5f;
    Input::virtualMouse().SetPosition({500, 500});
    Input::PushGamepadStick({0, mid});
    Frame();
    EXPECT_NEAR(Input::virtualMouse().position().y, 500 + VirtualMouse::kSpeed * dt * 0.5f, 1e-3);
}

TEST_F(InputTest, VirtualMouseButtonEdgesAndDisconnect)
{
    Input::PushGamepadConnected(true);
    Input::PushGamepadButton(true);
    Input::PushGamepadButton(false); // pressed and released between frames
    Frame();
    VirtualMouse& vm = Input::virtualMouse();
    // Like the real mouse, a press and release between frames are spread over two frames.
    EXPECT_TRUE(vm.leftButtonDown());
    EXPECT_TRUE(vm.leftButton());
    Frame();
    EXPECT_TRUE(vm.leftButtonUp());
    EXPECT_FALSE(vm.leftButton());

    Input::PushGamepadButton(true);
    Frame();
    Input::PushGamepadConnected(false);
    Frame();
    EXPECT_FALSE(vm.exists());
    EXPECT_TRUE(vm.leftButtonUp()) << "a gamepad pulled out mid-press releases its button";
    // The up edge ends after one frame even though the gamepad is gone.
    Frame();
    EXPECT_FALSE(vm.leftButtonUp());
}

TEST(KeyCodeNames, ScriptNamesMapToKeys)
{
    const struct
    {
        const char* name;
        // Empty when the name stands for no key.
        std::optional<KeyCode> key;
    } cases[] = {
        {"a", KeyCode::A},           {"Z", KeyCode::Z},
        {"0", KeyCode::Alpha0},      {"9", KeyCode::Alpha9},
        {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},
        {"ESC", KeyCode::Escape},    {"enter", KeyCode::Return},
        {"space", KeyCode::Space},   {"left", KeyCode::LeftArrow},
        {"f12", KeyCode::F12},       {"backspace", KeyCode::Backspace},
        {"none", std::nullopt},      {"f13", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    // Each code from 1 up to Count must survive the trip to its name and back. A new key without a
    // readable name, or one that shares its name with another key, fails here.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k));
}
} // namespace

namespace
{
TEST_F(InputTest, VirtualMouseInputGivesTheDeviceOnlyWhileAGamepadIsConnected)
{
    auto* vmi = GameObject::Create("Cursor")->AddComponent<VirtualMouseInput>();
    EXPECT_EQ(vmi->virtualMouse(), nullptr);
    Input::PushGamepadConnected(true);
    Frame();
    ASSERT_NE(vmi->virtualMouse(), nullptr);
    // The pointer leads to the shared device, so a position set through the component shows up in
    // Input::virtualMouse().
    vmi->virtualMouse()->SetPosition({3, 4});
    EXPECT_EQ(Input::virtualMouse().position(), Vector2(3, 4)) << "a clamped position written back sticks";
    Input::PushGamepadConnected(false);
    Frame();
    EXPECT_EQ(vmi->virtualMouse(), nullptr);
}
} // namespace
