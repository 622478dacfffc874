#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// The continue offer's title: new pieces, or extra seconds when the level's countdown has run out.
class PreFailedTitleManager : public engine::Component
{
public:
    static constexpr std::string_view kNewShapesKey = "REVIVEWITHNEWSHAPES";
    static constexpr std::string_view kExtraSecondsKey = "CONTINUEWITHEXTRASECONDS";

    engine::WeakRef<engine::Text> titleText;

    void UpdateTitleText();
    const std::string& key() const { return _key; }
    // The text a title key shows when the language tables have none.
    static std::string_view TextOf(std::string_view key);

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    std::string _key;
};
} // namespace Tessel::Scripts::Popups
