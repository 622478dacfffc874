/*
 * Writes a scene as JSON, to a string or a file. WriteFile calls ToString, which calls Build, and
 * Build visits the objects and adds an entry for each one that is not destroyed. Rectangles come
 * from one shared provider, which has to be installed first; they arrive with y up and are flipped
 * here to count from the top.
 */
#include "engine/automation/SceneDump.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
SceneDump::ScreenRectProvider& Provider()
{
    // Both statics are set up on the first call, so the reset hook is registered once. The hook
    // empties the provider, after which ScreenRect answers none until another is installed.
    static SceneDump::ScreenRectProvider provider;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("scene dump", [] { provider = {}; });
    return provider;
}

nlohmann::json ObjectEntry(GameObject* go, float windowHeight)
{
    nlohmann::json o;
    o["path"] = go->Path();
    o["name"] = go->name();
    o["activeSelf"] = go->activeSelf();
    o["activeInHierarchy"] = go->activeInHierarchy();
    o["tag"] = go->tag();
    auto components = nlohmann::json::array();
    auto state = nlohmann::json::object();
    for (const auto& c : go->components())
    {
        if (c->IsDestroyed()) continue;
        components.push_back(c->TypeName());
        try
        {
            // The type name is already listed, so a component that throws here still shows up, and
            // the rest of the dump goes on without its state.
            c->DumpState(state);
        }
        catch (const std::exception& e)
        {
            Log::Warning("dump: " + c->TypeName() + " on " + go->Path() +
                         " failed to write its state: " + e.what());
        }
    }
    o["components"] = std::move(components);
    // The top edge in window pixels is the height minus the rectangle's upper edge: y 100 and
    // height 50 in a 600 pixel window give 600 - 150 = 450.
    if (auto r = SceneDump::ScreenRect(go))
        o["screenRect"] = {r->x, windowHeight - (r->y + r->height), r->width, r->height};
    o["state"] = std::move(state);
    return o;
}
} // namespace

void SceneDump::SetScreenRectProvider(ScreenRectProvider provider)
{
    Provider() = std::move(provider);
}

std::optional<Rect> SceneDump::ScreenRect(GameObject* go)
{
    if (!go || !Provider()) return std::nullopt;
    return Provider()(go);
}

void SceneDump::Build(const Scene& scene, const Vector2& windowSize, nlohmann::json& out)
{
    out = nlohmann::json::object();
    out["frame"] = Time::frameCount();
    out["time"] = Time::time();
    out["screen"] = {static_cast<int>(windowSize.x), static_cast<int>(windowSize.y)};
    const Rect safe = Screen::safeArea();
    out["safeArea"] = {safe.x, windowSize.y - (safe.y + safe.height), safe.width, safe.height};
    auto objects = nlohmann::json::array();
    scene.VisitAll(
        [&](GameObject* go)
        {
            if (!go->IsDestroyed()) objects.push_back(ObjectEntry(go, windowSize.y));
        });
    out["objects"] = std::move(objects);
}

std::string SceneDump::ToString(const Scene& scene, const Vector2& windowSize)
{
    nlohmann::json j;
    Build(scene, windowSize, j);
    // Replace invalid UTF-8 from a component's strings instead of throwing.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SceneDump::WriteFile(const Scene& scene, const Vector2& windowSize, const std::string& path)
{
    // Opened before the scene is walked, so a bad path fails early. The old content is gone from
    // here on.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        Log::Error("dump: cannot write " + path);
        return false;
    }
    out << ToString(scene, windowSize) << '\n';
    out.close();
    if (!out)
    {
        Log::Error("dump: cannot write " + path);
        return false;
    }
    return true;
}
} // namespace engine
