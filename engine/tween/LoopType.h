#pragma once

namespace engine
{
// How a tween repeats, numbered as the content stores them.
enum class LoopType
{
    Restart = 0,     // every run starts again from the start value
    Yoyo = 1,        // runs forwards, then backwards
    Incremental = 2, // every run continues from the previous end (start + n × change)
};
} // namespace engine
