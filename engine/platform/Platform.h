#pragma once
#include "engine/automation/ScriptHost.h"
#include "engine/core/Math.h"

namespace engine
{
class Renderer;

// Where frames come from and go to: a desktop window, or nothing at all (headless).
class Platform
{
public:
    virtual ~Platform() = default;

    // Hands this frame's window, input and application events to Input, Screen and Application.
    virtual void PumpEvents() = 0;
    // The backend that draws frames (never none: headless falls back to a NullRenderer).
    virtual Renderer* renderer() const = 0;
    // Pixels of the drawing surface; scripts address these from the top-left.
    virtual Vector2Int windowSize() const = 0;
    virtual bool headless() const = 0;
    // Changes the drawing surface to `size` pixels and tells the Screen; false when it could not.
    virtual bool Resize(Vector2Int size) = 0;
    // Asked every frame: opens the sound device once the platform may (a window at once, a browser page
    // after the player's first touch; headless runs stay silent).
    virtual void StartAudio() {}
    // A platform that lets its surroundings drive the game (a browser page's automation entry) keeps the
    // host; the others ignore it.
    virtual void OfferScripts(ScriptHost /*host*/) {}
};
} // namespace engine
