#pragma once

namespace engine
{
class GameObject;
}

// The gallery's moving and sounding pieces: a wheel spun by a torque, an animated button that bursts
// particles, and a music toggle.
class GalleryMedia
{
public:
    // Positions are in the frame's top-left placement units.
    static void BuildWheel(engine::GameObject* frame, float x, float y, float size);
    static void BuildControls(engine::GameObject* frame, float y);
};
