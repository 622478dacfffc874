/*
 * Queues input events as they are pushed and once a frame folds them into the state that the
 * getters read until the next frame. TakeSnapshot first clears the one-frame flags and drops ended
 * touches, then applies events from the front of the queue until one refuses because its button,
 * key or finger has already changed this frame. The refused event and all behind it wait, which
 * keeps the order of arrival. The state is one static object reached through S() without locking,
 * so pushes and the snapshot belong on one thread.
 */
#include "engine/input/Input.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <array>
#include <deque>

namespace engine
{
namespace
{
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// A two-state button that lets at most one transition through between two calls of Roll, so down
// and up are not both set in one frame.
struct Edge
{
    bool held = false, down = false, up = false, changed = false;
    void Roll() { down = up = changed = false; }
    // False when this state already changed this frame: the change waits for the next one.
    bool Apply(bool press)
    {
        // A repeat, such as a second press of a held key, is consumed without effect: it neither
        // raises down again nor blocks the queue.
        if (press == held) return true;
        if (changed) return false;
        held = press;
        (press ? down : up) = true;
        changed = true;
        return true;
    }
};

struct Event
{
    enum class Kind
    {
        MouseMove,
        MouseButton,
        Wheel,
        Touch,
        Key,
        PadConnected,
        PadStick,
        PadButton,
        ReleaseAll
    } kind;
    int index = 0; // button, finger id or key
    bool flag = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 vec{0, 0};
};

struct TouchState
{
    Touch touch;
    bool changed = false; // began or ended this frame
};

struct State
{
    std::array<Edge, kKeys> keys;
    std::array<Edge, Input::kMouseButtons> mouse;
    Vector2 mousePosition{0, 0};
    Vector2 wheel{0, 0};
    bool mousePresent = true;
    bool touchSupported = false;
    // Working list: an ended finger stays here until the next snapshot, so its last phase can be
    // read for one frame.
    std::vector<TouchState> fingers;
    std::vector<Touch> touches; // the snapshot handed out
    bool padConnected = false;
    Vector2 padStick{0, 0};
    Edge padButton;
    VirtualMouse virtualMouse;
    std::deque<Event> queue;
    // 0 while nothing is registered with the frame loop.
    int systemId = 0;
};

State& S()
{
    static State s;
    // The frame loop forgets its systems on its own reset, so the input system goes with it.
    [[maybe_unused]] static const bool registered = GlobalState::Register("input", [] { s = State{}; });
    return s;
}

// The pointer goes stale once fingers grows or has entries erased.
TouchState* FindFinger(int id)
{
    for (auto& f : S().fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool Ended(TouchPhase p)
{
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Returns false to keep the event queued for the next frame, true when it is used up, even if it
// was ignored.
bool ApplyTouch(const Event& e)
{
    TouchState* f = FindFinger(e.index);
    switch (e.phase)
    {
    case TouchPhase::Began:
        if (f && Ended(f->touch.phase))
            return false; // the same finger lifted this frame: begin again next frame
        if (f) break;     // already down: take it as a move
        S().fingers.push_back({Touch{e.index, TouchPhase::Began, e.vec, {0, 0}}, true});
        return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!f) return true; // a move of a finger we never saw go down
        // Held back until the next snapshot has erased the lifted finger; the move then finds no
        // finger and is dropped.
        if (Ended(f->touch.phase)) return false;
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!f || Ended(f->touch.phase)) return true;
        if (f->changed) return false; // began this frame: it must be seen down for one frame first
        f->touch.deltaPosition += e.vec - f->touch.position;
        f->touch.position = e.vec;
        f->touch.phase = e.phase;
        f->changed = true;
        return true;
    }
    // A move of a finger that is down.
    if (e.vec != f->touch.position)
    {
        // Deltas add up over a frame: from (10, 10), moves to (14, 10) and (20, 10) give (4, 0) +
        // (6, 0) = (10, 0).
        f->touch.deltaPosition += e.vec - f->touch.position;
        f->touch.position = e.vec;
        // A finger that began this frame keeps Began even if it also moved, so readers do not miss
        // the start of the touch.
        if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
    }
    return true;
}

bool AnyChanged()
{
    State& s = S();
    for (const auto& k : s.keys)
        if (k.changed) return true;
    for (const auto& m : s.mouse)
        if (m.changed) return true;
    return std::any_of(s.fingers.begin(), s.fingers.end(), [](const TouchState& f) { return f.changed; });
}

// Waits until no key, mouse button or finger has changed this frame, because an Edge that already
// changed would refuse the release and stay held.
bool ApplyReleaseAll()
{
    State& s = S();
    if (AnyChanged()) return false;
    for (auto& k : s.keys)
        k.Apply(false);
    for (auto& m : s.mouse)
        m.Apply(false);
    for (auto& f : s.fingers)
        if (!Ended(f.touch.phase))
        {
            f.touch.phase = TouchPhase::Canceled;
            f.changed = true;
        }
    return true;
}

bool Apply(const Event& e)
{
    State& s = S();
    switch (e.kind)
    {
    case Event::Kind::MouseMove:
        s.mousePosition = e.vec;
        return true;
    case Event::Kind::MouseButton:
        if (e.index < 0 || e.index >= Input::kMouseButtons) return true;
        // The position is taken only once the change is accepted, so a waiting click does not move
        // the cursor a frame early.
        if (!s.mouse[e.index].Apply(e.flag)) return false;
        s.mousePosition = e.vec;
        return true;
    case Event::Kind::Wheel:
        s.wheel += e.vec;
        return true;
    case Event::Kind::Touch:
        return ApplyTouch(e);
    case Event::Kind::Key:
        // Index 0 is KeyCode::None and is dropped, so that slot never reads as pressed.
        if (e.index <= 0 || e.index >= static_cast<int>(kKeys)) return true;
        return s.keys[e.index].Apply(e.flag);
    case Event::Kind::PadConnected:
        s.padConnected = e.flag;
        return true;
    case Event::Kind::PadStick:
        s.padStick = e.vec;
        return true;
    case Event::Kind::PadButton:
        return s.padButton.Apply(e.flag);
    case Event::Kind::ReleaseAll:
        return ApplyReleaseAll();
    }
    return true;
}

void Push(Event e)
{
    S().queue.push_back(e);
}

bool InRange(int button)
{
    return button >= 0 && button < Input::kMouseButtons;
}
// Folds out-of-range codes onto 0, which the getters turn into false before they touch the array.
size_t KeyIndex(KeyCode k)
{
    const auto i = static_cast<size_t>(k);
    return i < kKeys ? i : 0;
}
} // namespace

int Input::touchCount()
{
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& t = S().touches;
    // A bad index yields a default Touch, which reads as finger 0 in phase Began, so callers
    // should stay below touchCount().
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}

// Refers to the list that the next snapshot refills; copy it to compare frames.
const std::vector<Touch>& Input::touches()
{
    return S().touches;
}
bool Input::touchSupported()
{
    return S().touchSupported;
}
bool Input::mousePresent()
{
    return S().mousePresent;
}
Vector2 Input::mousePosition()
{
    return S().mousePosition;
}
bool Input::GetMouseButtonDown(int b)
{
    return InRange(b) && S().mouse[b].down;
}
bool Input::GetMouseButton(int b)
{
    return InRange(b) && S().mouse[b].held;
}
bool Input::GetMouseButtonUp(int b)
{
    return InRange(b) && S().mouse[b].up;
}
Vector2 Input::mouseScrollDelta()
{
    return S().wheel;
}
bool Input::GetKeyDown(KeyCode k)
{
    return KeyIndex(k) && S().keys[KeyIndex(k)].down;
}
bool Input::GetKey(KeyCode k)
{
    return KeyIndex(k) && S().keys[KeyIndex(k)].held;
}
bool Input::GetKeyUp(KeyCode k)
{
    return KeyIndex(k) && S().keys[KeyIndex(k)].up;
}

bool Input::anyKeyDown()
{
    const auto& k = S().keys;
    return std::any_of(k.begin(), k.end(), [](const Edge& e) { return e.down; });
}

VirtualMouse& Input::virtualMouse()
{
    return S().virtualMouse;
}

void Input::PushMouseMove(const Vector2& p)
{
    Push({Event::Kind::MouseMove, 0, false, TouchPhase::Began, p});
}
void Input::PushMouseButton(int button, bool down, const Vector2& p)
{
    Push({Event::Kind::MouseButton, button, down, TouchPhase::Began, p});
}
void Input::PushWheel(const Vector2& d)
{
    Push({Event::Kind::Wheel, 0, false, TouchPhase::Began, d});
}
void Input::PushTouch(int id, TouchPhase phase, const Vector2& p)
{
    Push({Event::Kind::Touch, id, false, phase, p});
}
void Input::PushKey(KeyCode key, bool down)
{
    Push({Event::Kind::Key, static_cast<int>(key), down, TouchPhase::Began, {0, 0}});
}
void Input::PushGamepadConnected(bool c)
{
    Push({Event::Kind::PadConnected, 0, c, TouchPhase::Began, {0, 0}});
}
void Input::PushGamepadStick(const Vector2& s)
{
    Push({Event::Kind::PadStick, 0, false, TouchPhase::Began, s});
}
void Input::PushGamepadButton(bool down)
{
    Push({Event::Kind::PadButton, 0, down, TouchPhase::Began, {0, 0}});
}
// Takes effect at once, bypassing the queue, as does SetMousePresent.
void Input::SetTouchSupported(bool supported)
{
    S().touchSupported = supported;
}
void Input::SetMousePresent(bool present)
{
    S().mousePresent = present;
}
// Queued like the other events, so presses pushed earlier are applied before the release.
void Input::ReleaseAll()
{
    Push({Event::Kind::ReleaseAll});
}

void Input::TakeSnapshot()
{
    State& s = S();
    for (auto& k : s.keys)
        k.Roll();
    for (auto& m : s.mouse)
        m.Roll();
    s.padButton.Roll();
    s.wheel = {0, 0};
    // Must come before the queue is applied: a waiting Began with the same finger id needs the old
    // entry gone.
    std::erase_if(s.fingers, [](const TouchState& f) { return Ended(f.touch.phase); });
    for (auto& f : s.fingers)
    {
        f.changed = false;
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {0, 0};
    }

    // A down, A up and B down pushed together take two frames: A up is refused in the first, and B
    // down waits behind it, so both land in the second.
    while (!s.queue.empty() && Apply(s.queue.front()))
        s.queue.pop_front();

    s.touches.clear();
    for (const auto& f : s.fingers)
        s.touches.push_back(f.touch);
    // Runs after the queue so that the cursor uses this frame's stick and button. Step gets only
    // the held state and finds the press and release itself.
    s.virtualMouse.Step(s.padConnected, s.padStick, s.padButton.held, Time::unscaledDeltaTime());
}

void Input::Install()
{
    FrameLoop& loop = FrameLoop::Instance();
    // Drops an earlier registration, so a second call does not run the snapshot twice a frame.
    if (S().systemId) loop.RemoveSystem(S().systemId);
    S().systemId = loop.AddSystem(FrameLoop::Phase::Input, [] { TakeSnapshot(); });
}

void Input::Reset()
{
    // The loop still holds the registration, so its id must survive for a later Install to remove
    // it.
    const int id = S().systemId;
    S() = State{};
    S().systemId = id;
}
} // namespace engine
