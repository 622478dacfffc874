#include "engine/core/GlobalState.h"
#include <algorithm>
#include <cassert>

namespace engine
{
namespace
{
struct Entry
{
    std::string name;
    GlobalState::Reset reset;
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

bool g_resetting = false;
} // namespace

bool GlobalState::Register(std::string_view name, Reset reset)
{
    auto& entries = Entries();
    if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; }))
        entries.push_back({std::string(name), std::move(reset)});
    return true;
}

void GlobalState::ResetAll()
{
    // A reset that resets everything again is a bug in that module, not a runtime condition.
    assert(!g_resetting);
    g_resetting = true;
    // By index: a reset may touch a module that registers itself only now; that module is fresh already.
    auto& entries = Entries();
    for (std::size_t i = entries.size(); i-- > 0;)
    {
        Reset reset = entries[i].reset;
        reset();
    }
    g_resetting = false;
}

std::vector<std::string> GlobalState::Modules()
{
    std::vector<std::string> names;
    for (const Entry& e : Entries())
        names.push_back(e.name);
    return names;
}
} // namespace engine
