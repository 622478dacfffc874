#pragma once
#include "engine/platform/SceneContext.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine
{
// Named scene builders: `tessel --scene NAME` builds one into the active scene.
// The app registers "gallery"; the game registers "game" (the default).
class SceneCatalog
{
public:
    using Builder = std::function<void(const SceneContext&)>;

    // Replaces a builder of the same name.
    void Register(std::string name, Builder builder);
    bool Has(const std::string& name) const;
    // False (and an error naming the known scenes) for an unknown name.
    bool Build(const std::string& name, const SceneContext& context) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Builder> _builders;
};
} // namespace engine
