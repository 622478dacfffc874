#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine
{
class GameObject;
class Scene;

// The scene as JSON for scripts, tests and tools:
// {"frame":N,"time":T,"screen":[W,H],"safeArea":[x,y,w,h],"objects":[{"path","name","activeSelf","activeInHierarchy","tag",
//  "components":[...],"screenRect":[x,y,w,h] (only when the object has one),"state":{...}}, ...]}
// Objects come in hierarchy order, inactive ones included. Screen rectangles are window pixels from the
// top-left; `state` is what each component writes in DumpState, merged into one object.
class SceneDump
{
public:
    // Answers an object's rectangle in engine screen pixels (origin bottom-left, y up), or none.
    // The UI module installs one that reads rectangles; without one no object has a rectangle.
    using ScreenRectProvider = std::function<std::optional<Rect>(GameObject*)>;
    static void SetScreenRectProvider(ScreenRectProvider provider);
    // The provider's answer (engine screen space), or none.
    static std::optional<Rect> ScreenRect(GameObject* go);

    // `windowSize`: the size given as "screen", and the height used to flip rectangles to the top-left.
    static void Build(const Scene& scene, const Vector2& windowSize, nlohmann::json& out);
    static std::string ToString(const Scene& scene, const Vector2& windowSize);
    // False (and an error line) when the file cannot be written.
    static bool WriteFile(const Scene& scene, const Vector2& windowSize, const std::string& path);
};
} // namespace engine
