#pragma once
#include "engine/core/Math.h"
#include <string>

namespace engine
{
// What a scene builder knows of the run.
struct SceneContext
{
    std::string level;      // --level PATH (empty when not given)
    std::string contentDir; // the content directory in use
    Vector2Int screenSize{0, 0};
    bool headless = false;
    bool developerKeys = false; // --dev-keys
};
} // namespace engine
