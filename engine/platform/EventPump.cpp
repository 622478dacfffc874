/*
 * Drains SDL's event queue and passes each event on to Application, Screen, Renderer or Input.
 * Poll feeds Handle, which picks the target by event type and leaves the work that needs memory to
 * Impl: the open gamepads, the fingers now down and the last stick position. Mouse and touch
 * points are scaled to drawing pixels and flipped, because SDL counts y from the top and the
 * engine from the bottom. Quit events only raise a request, so the rest of the queue is still
 * handled.
 */
#include "engine/platform/EventPump.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include <SDL.h>
#include <algorithm>
#include <map>
#include <optional>

namespace engine
{
namespace
{
std::optional<KeyCode> KeyFor(SDL_Keycode k)
{
    // Letters, digits and F1 to F12 are mapped by their distance from the first of the run: SDLK_c
    // is 2 past SDLK_a and becomes KeyCode::A + 2. This needs KeyCode to keep each run unbroken
    // and in the same order.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k)
    {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape; // a phone's back key reads as Escape
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return std::nullopt;
    }
}

// SDL numbers the middle button before the right one, so the engine's order needs a table. Other
// buttons give -1, which Handle drops.
int MouseButtonFor(Uint8 b)
{
    switch (b)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

struct EventPump::Impl
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Keyed by instance id, because a removal event carries that id while an added event carries a
    // device index.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_FingerID, int> fingers; // SDL's finger ids → small stable ids
    // Kept between events, since an axis event reports one axis and Input is given both.
    Vector2 stick{0, 0};

    // The renderer's output in pixels, which can exceed the window's own units on a high-density
    // display. Without a renderer, or when the query fails or gives an empty size, the size Screen
    // already holds is used.
    Vector2Int OutputSize() const
    {
        int w = 0, h = 0;
        if (renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) return {w, h};
        return {Screen::width(), Screen::height()};
    }

    // A window point (top-left origin, window units) to engine screen pixels.
    Vector2 FromWindow(float x, float y) const
    {
        const Vector2Int out = OutputSize();
        int ww = out.x, wh = out.y;
        if (window) SDL_GetWindowSize(window, &ww, &wh);
        // With a 540x960 window and a 1080x1920 output both scales are 2, so the window point
        // (100, 200) becomes (200, 1920 - 400) = (200, 1520). A zero window side falls back to a
        // scale of 1 instead of dividing by zero.
        const float sx = ww > 0 ? static_cast<float>(out.x) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(out.y) / static_cast<float>(wh) : 1.0f;
        return {x * sx, static_cast<float>(out.y) - y * sy};
    }

    // A touch point (0..1 of the window, top-left origin) to engine screen pixels.
    Vector2 FromTouch(float x, float y) const
    {
        const Vector2Int out = OutputSize();
        // On a 1080x1920 output the touch (0.25, 0.25) becomes (270, 1440).
        return {x * static_cast<float>(out.x), (1.0f - y) * static_cast<float>(out.y)};
    }

    // Gives a known finger its id; an unknown one gets a new id if create is set, else -1. With
    // fingers 0 and 1 down, lifting 0 frees that id, and the next finger to land takes it while
    // the other stays 1.
    int FingerId(SDL_FingerID id, bool create)
    {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        if (!create) return -1;
        int next = 0;
        // The lowest id not in use, as a phone numbers its fingers.
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == next; }))
            ++next;
        fingers[id] = next;
        return next;
    }

    void UpdateScreenSize()
    {
        const Vector2Int out = OutputSize();
        // Stays at 96 when there is no window, or when the display's density is unknown or
        // reported as 0.
        float dpi = 96.0f;
        if (window)
        {
            float ddpi = 0;
            if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 &&
                ddpi > 0)
                dpi = ddpi;
        }
        Screen::SetSize(out.x, out.y, dpi);
    }

    void Pause(bool paused)
    {
        // Comes before the pause broadcast, and also runs on a repeated pause, which SetPaused
        // ignores.
        if (paused) Input::ReleaseAll();
        Application::SetPaused(paused);
    }

    void ControllerAdded(int deviceIndex)
    {
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c)
        {
            Log::Warning(std::string("gamepad could not be opened: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // A pad that is already open can be announced again. SDL counts opens, so this close only
        // undoes the extra one and the stored handle stays valid.
        if (controllers.count(id))
        {
            SDL_GameControllerClose(c);
            return;
        }
        // Only the first pad announces a connection; further ones are just opened and kept.
        if (controllers.empty())
        {
            // The cursor appears in the middle of the screen.
            Input::virtualMouse().SetPosition({Screen::width() * 0.5f, Screen::height() * 0.5f});
            Input::PushGamepadConnected(true);
        }
        controllers[id] = c;
        Log::Info(std::string("gamepad connected: ") +
                  (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
    }

    void ControllerRemoved(SDL_JoystickID id)
    {
        auto it = controllers.find(id);
        if (it == controllers.end()) return;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
        // When the last pad goes, the stick is centred and the button let go before the disconnect
        // is reported, as no further event would undo a push that was held at that moment.
        if (controllers.empty())
        {
            stick = {0, 0};
            Input::PushGamepadStick(stick);
            Input::PushGamepadButton(false);
            Input::PushGamepadConnected(false);
        }
    }
};

EventPump::EventPump(SDL_Window* window, SDL_Renderer* renderer) : _impl(std::make_unique<Impl>())
{
    _impl->window = window;
    _impl->renderer = renderer;
}

// Closes the pads this object opened; the window and renderer are borrowed and stay with their
// owner.
EventPump::~EventPump()
{
    for (auto& [id, c] : _impl->controllers)
        SDL_GameControllerClose(c);
}

void EventPump::Poll()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
}

void EventPump::Handle(const SDL_Event& e)
{
    Impl& m = *_impl;
    switch (e.type)
    {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        m.Pause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        m.Pause(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.UpdateScreenSize();
            if (Renderer* r = Renderer::Current()) r->Invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (Renderer* r = Renderer::Current()) r->Invalidate();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m.Pause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            m.Pause(false);
            if (Renderer* r = Renderer::Current()) r->Invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys held while the window loses focus never see their release.
            Input::ReleaseAll();
            Application::SetFocused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) // touches arrive as touches
            Input::PushMouseMove(
                m.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID)
            if (const int b = MouseButtonFor(e.button.button); b >= 0)
                Input::PushMouseButton(
                    b, e.type == SDL_MOUSEBUTTONDOWN,
                    m.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
        {
            // A flipped wheel (natural scrolling) reports both axes reversed; the factor turns
            // them back, so Input gets one sign convention.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::PushWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        }
        break;
    case SDL_FINGERDOWN:
        Input::SetTouchSupported(true);
        Input::PushTouch(m.FingerId(e.tfinger.fingerId, true), TouchPhase::Began,
                         m.FromTouch(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        // A move for a finger whose press was not seen has no id and is dropped.
        if (const int id = m.FingerId(e.tfinger.fingerId, false); id >= 0)
            Input::PushTouch(id, TouchPhase::Moved, m.FromTouch(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (const int id = m.FingerId(e.tfinger.fingerId, false); id >= 0)
        {
            Input::PushTouch(id, TouchPhase::Ended, m.FromTouch(e.tfinger.x, e.tfinger.y));
            // Erased only after Ended has gone out under the old id, which the next finger may
            // then reuse.
            m.fingers.erase(e.tfinger.fingerId);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key gives one press and one release.
        if (e.key.repeat == 0)
            if (auto k = KeyFor(e.key.keysym.sym)) Input::PushKey(*k, e.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        m.ControllerAdded(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        m.ControllerRemoved(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
    {
        // The axis runs from -32768 to 32767, so full left divides to just below -1 and is
        // clamped.
        const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            m.stick.x = v;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            m.stick.y = -v; // SDL's stick points down for positive values
        else
            break;
        Input::PushGamepadStick(m.stick);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Button A is the one pad button passed on.
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
            Input::PushGamepadButton(e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}
} // namespace engine
