#pragma once
#include "engine/core/Rect.h"
#include <functional>

namespace engine
{
// The engine's own orientation; the game keeps a separate enum of the same meaning.
enum class Orientation
{
    Portrait,
    Landscape
};

const char* OrientationName(Orientation orientation);

// The output surface as the game sees it: pixels, origin bottom-left, y up.
// The platform sets the size; the safe area is the whole screen unless overridden.
class Screen
{
public:
    using OrientationListener = std::function<void(Orientation)>;
    using SizeListener = std::function<void(int width, int height)>;

    static int width();
    static int height();
    static float dpi();
    // Landscape exactly when the height is less than the width; a square counts as portrait.
    static Orientation orientation();
    static Orientation OrientationFor(int width, int height);

    // Raises the size listeners when the size changes, then the orientation listeners when it flips.
    static void SetSize(int width, int height, float dpi = 96.0f);

    // Engine screen space (origin bottom-left). Without an override it follows the screen size.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    // For a rectangle given from the top-left, as a window or the command line gives it.
    static void SetSafeAreaFromTopLeft(const Rect& topLeftArea);
    static void ClearSafeArea();
    static bool hasSafeAreaOverride();

    // Listeners are keyed by an id; an owner lets one object drop all of its listeners at once.
    static int AddOrientationListener(OrientationListener listener, const void* owner = nullptr);
    static int AddSizeListener(SizeListener listener, const void* owner = nullptr);
    static void RemoveListener(int id);
    static void RemoveListeners(const void* owner);

    // Back to 1080 x 1920 at 96 dpi, no override, no listeners (tests, a fresh run).
    static void Reset();
};
} // namespace engine
