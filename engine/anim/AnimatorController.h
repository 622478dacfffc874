#pragma once
#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/assets/DataAsset.h"
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine
{
class AnimationClip;

// The shared description of a state machine: parameters and layers of states and transitions.
// Many animators can run one controller; each keeps its own state, parameters and behaviours.
//
// JSON form:
//   { "parameters": [ { "name": "Pressed", "type": "trigger" }, { "name": "Level", "type": "int", "default":
//   2 } ],
//     "layers": [ { "name": "Base Layer", "weight": 1, "defaultState": "Normal",
//       "states": [ { "name": "Normal", "clip": "Animations/ButtonIdle", "speed": 1, "loop": true,
//                     "behaviours": [ { "type": "DelayBeforeStart", "delayMax": 1.5 } ] },
//                   { "name": "Pressed", "clip": { ...inline clip... } } ],
//       "transitions": [ { "from": "Normal", "to": "Pressed", "duration": 0.1,
//                          "conditions": [ { "parameter": "Pressed", "mode": "if" } ] },
//                        { "from": "Pressed", "to": "Normal", "hasExitTime": true, "exitTime": 1 },
//                        { "from": "Any State", "to": "Normal", "canTransitionToSelf": false,
//                          "conditions": [ { "parameter": "Level", "mode": "greater", "threshold": 3 } ] } ]
//                          } ] }
// Parameter types: trigger, bool, int, float. Condition modes: if, ifNot, greater, less, equals, notEqual.
// A state's "loop" defaults to its clip's.
class AnimatorController : public DataAsset
{
public:
    static constexpr std::string_view AnyStateName = "Any State";
    // Finds a clip named by asset path inside a controller.
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

    AnimatorController() = default;
    explicit AnimatorController(std::string name) { SetName(std::move(name)); }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // -1 when missing.
    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    // Parses the JSON form; none and an error line when it is malformed. Clips given by path go through
    // `resolveClip` (by default the clip loader set with SetDefaultClipResolver).
    static std::shared_ptr<AnimatorController>
    FromJson(const nlohmann::json& json, std::string_view name = {}, const ClipResolver& resolveClip = {});
    // As a data asset ("Animations/Button"); a malformed file fails the load.
    void Read(const nlohmann::json& json) override;
    // Fills this controller from the JSON form; false with the reason in `error` (and nothing kept).
    bool Parse(const nlohmann::json& json, std::string& error, const ClipResolver& resolveClip = {});

    // Clips by path come from the asset database (AnimationClip data assets) unless a resolver is set.
    static void SetDefaultClipResolver(ClipResolver resolver);
    static std::shared_ptr<const AnimationClip> ResolveClip(std::string_view path);

    struct Reader;

private:
    bool ParseInto(Reader& r, const nlohmann::json& json, const ClipResolver& resolveClip);
};
} // namespace engine
