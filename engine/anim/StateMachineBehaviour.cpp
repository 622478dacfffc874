/*
 * Maps type names to factories and builds state behaviours from them on request. Register fills
 * one process-wide map, which Create and IsRegistered read, so a type must be registered before a
 * controller's behaviour can be created by name.
 */
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <map>

namespace engine
{
namespace
{
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Registry()
{
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> registry;
    // Hooks the clearing function into GlobalState once, on the first use of the registry.
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("state behaviours", [] { registry.clear(); });
    return registry;
}
} // namespace

void StateMachineBehaviour::Register(std::string typeName, Factory factory)
{
    Registry()[std::move(typeName)] = std::move(factory);
}

bool StateMachineBehaviour::IsRegistered(std::string_view typeName)
{
    return Registry().contains(typeName);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName)
{
    auto it = Registry().find(typeName);
    // A name registered with an empty factory counts as unknown.
    if (it == Registry().end() || !it->second)
    {
        Log::Warning("Unknown state behaviour '" + std::string(typeName) + "'");
        return nullptr;
    }
    auto b = it->second();
    if (b) b->_typeName = std::string(typeName);
    return b;
}
} // namespace engine
