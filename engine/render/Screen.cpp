/*
 * Holds the size, dpi, safe area and listeners of the output surface in one shared state that the
 * static methods read and change. SetSize stores a new size first and then calls the listeners, so
 * they already read the new values. Both kinds of listener sit in one list, under ids from one
 * counter.
 */
#include "engine/render/Screen.h"
#include "engine/core/GlobalState.h"
#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
struct Listener
{
    int id = 0;
    const void* owner = nullptr;
    Screen::OrientationListener onOrientation;
    Screen::SizeListener onSize;
};

struct State
{
    int width = 1080;
    int height = 1920;
    float dpi = 96.0f;
    bool safeOverride = false;
    Rect safe;
    std::vector<Listener> listeners;
    int nextId = 1;
};

State& S()
{
    // Built on first use; the same first call registers the reset that puts the defaults back.
    static State state;
    [[maybe_unused]] static const bool registered = GlobalState::Register("screen", [] { state = State{}; });
    return state;
}

int Add(Listener l)
{
    // Ids count up from 1 and removal does not free them, so an old id cannot hit a newer listener
    // until the state is reset.
    l.id = S().nextId++;
    S().listeners.push_back(std::move(l));
    return S().listeners.back().id;
}
// A listener may add or remove listeners: walk the ids present at the start and skip the ones removed since.
template <class Call> void Notify(Call call)
{
    std::vector<int> ids;
    for (const Listener& l : S().listeners)
        ids.push_back(l.id);
    for (int id : ids)
    {
        auto it = std::find_if(S().listeners.begin(), S().listeners.end(),
                               [id](const Listener& l) { return l.id == id; });
        // The call runs on a copy, because a listener that removes itself would otherwise destroy
        // the function being run.
        if (it != S().listeners.end()) call(Listener(*it));
    }
}

void NotifySize(int width, int height)
{
    Notify(
        [&](const Listener& l)
        {
            // Orientation listeners are in the same list with onSize empty, and calling an empty
            // std::function throws.
            if (l.onSize) l.onSize(width, height);
        });
}

void NotifyOrientation(Orientation o)
{
    Notify(
        [&](const Listener& l)
        {
            if (l.onOrientation) l.onOrientation(o);
        });
}
} // namespace

const char* OrientationName(Orientation orientation)
{
    return orientation == Orientation::Landscape ? "Landscape" : "Portrait";
}

int Screen::width()
{
    return S().width;
}

int Screen::height()
{
    return S().height;
}

float Screen::dpi()
{
    return S().dpi;
}

Orientation Screen::OrientationFor(int width, int height)
{
    return height < width ? Orientation::Landscape : Orientation::Portrait;
}

Orientation Screen::orientation()
{
    return OrientationFor(S().width, S().height);
}

void Screen::SetSize(int width, int height, float dpi)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // Stored before the early return, so a change of dpi alone is kept but calls no listener.
    S().dpi = dpi > 0 ? dpi : 96.0f;
    if (width == S().width && height == S().height) return;
    // Must be read before the new size is stored. From 1080 x 1920, a change to 1920 x 1080 calls
    // both kinds of listener, while 1200 x 1920 calls only the size listeners.
    const Orientation before = orientation();
    S().width = width;
    S().height = height;
    const Orientation after = orientation();
    NotifySize(width, height);
    if (before != after) NotifyOrientation(after);
}

Rect Screen::safeArea()
{
    if (S().safeOverride) return S().safe;
    return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}

void Screen::SetSafeArea(const Rect& area)
{
    S().safe = area;
    S().safeOverride = true;
}

void Screen::SetSafeAreaFromTopLeft(const Rect& topLeftArea)
{
    // Flips y with the height of this moment: on a 1920 high screen, y 100 and height 1700 give
    // 1920 - 100 - 1700 = 120 from the bottom. A later resize does not recompute it.
    SetSafeArea({topLeftArea.x, static_cast<float>(S().height) - topLeftArea.y - topLeftArea.height,
                 topLeftArea.width, topLeftArea.height});
}

void Screen::ClearSafeArea()
{
    S().safeOverride = false;
    S().safe = {};
}

bool Screen::hasSafeAreaOverride()
{
    return S().safeOverride;
}

int Screen::AddOrientationListener(OrientationListener listener, const void* owner)
{
    Listener l;
    l.owner = owner;
    l.onOrientation = std::move(listener);
    return Add(std::move(l));
}

int Screen::AddSizeListener(SizeListener listener, const void* owner)
{
    Listener l;
    l.owner = owner;
    l.onSize = std::move(listener);
    return Add(std::move(l));
}

void Screen::RemoveListener(int id)
{
    std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

void Screen::RemoveListeners(const void* owner)
{
    // Null is the default owner, so matching it would drop every listener added without one.
    if (owner) std::erase_if(S().listeners, [owner](const Listener& l) { return l.owner == owner; });
}

void Screen::Reset()
{
    S() = State{};
}
} // namespace engine
