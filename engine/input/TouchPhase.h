/*
 * Says what a finger did this frame; a default Touch reads Began.
 */
#pragma once

namespace engine
{
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};
} // namespace engine
