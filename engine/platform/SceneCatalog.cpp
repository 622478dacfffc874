/*
 * Maps scene names to builder functions and runs the one asked for, turning an unknown name or a
 * builder's standard exception into a logged error and a false result.
 */
#include "engine/platform/SceneCatalog.h"
#include "engine/core/Log.h"
#include <exception>

namespace engine
{
void SceneCatalog::Register(std::string name, Builder builder)
{
    _builders[std::move(name)] = std::move(builder);
}

bool SceneCatalog::Has(const std::string& name) const
{
    return _builders.count(name) > 0;
}

bool SceneCatalog::Build(const std::string& name, const SceneContext& context) const
{
    const auto it = _builders.find(name);
    if (it == _builders.end())
    {
        std::string known;
        // The map keeps its keys sorted, so the names are listed in order whatever the order of
        // registration.
        for (const auto& n : Names())
            known += (known.empty() ? "" : ", ") + n;
        Log::Error("unknown scene '" + name + "'; known scenes: " + known);
        return false;
    }
    try
    {
        // An empty builder throws std::bad_function_call, which the catch below handles too.
        it->second(context);
    }
    catch (const std::exception& e)
    {
        Log::Error("building scene '" + name + "' failed: " + e.what());
        return false;
    }
    return true;
}

std::vector<std::string> SceneCatalog::Names() const
{
    std::vector<std::string> out;
    for (const auto& [n, b] : _builders)
        out.push_back(n);
    return out;
}
} // namespace engine
