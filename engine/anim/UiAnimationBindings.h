#pragma once

namespace engine
{
struct AnimationBinding;

// The UI properties clips can animate: anchored position, size, opacity group alpha, graphic colour.
// Internal to the animation module; AnimationBindings calls it once with its own registration function.
void RegisterUiAnimationBindings(void (*put)(AnimationBinding));
} // namespace engine
