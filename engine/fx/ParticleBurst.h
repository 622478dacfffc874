#pragma once

namespace engine
{
// `count` particles at `time` seconds into each pass of the system, repeated `cycles` times `interval` apart
// (cycles 0: every interval until the pass ends).
struct ParticleBurst
{
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};
} // namespace engine
