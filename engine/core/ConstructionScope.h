#pragma once

namespace engine
{
// While one of these lives, new objects and components get no hooks; when the last one closes,
// every object built meanwhile wakes (Awake, OnEnable) in hierarchy order, so fields set after
// AddComponent are in place before Awake runs, as authored content would be.
class ConstructionScope
{
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};
} // namespace engine
