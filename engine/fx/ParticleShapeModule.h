#pragma once

namespace engine
{
enum class ParticleShapeType
{
    Point,  // from the centre, in a random direction of the plane
    Circle, // from a random point of the disc, outwards
    Edge, // from a random point of a segment along x, `radius` each side of the centre, in a random direction
};

// Where particles start and which way they fly, in the system's plane (x, y).
struct ParticleShapeModule
{
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Circle;
    float radius = 1;
    float arc = 360; // degrees of the circle used, from +x counter-clockwise
};
} // namespace engine
