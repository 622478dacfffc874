#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine
{
class AnimationClip;

// A named state of a layer: a clip played at a speed, and the behaviours attached to it.
struct AnimatorState
{
    // A behaviour by registered type name, with the fields the controller gives it.
    struct Behaviour
    {
        std::string type;
        std::shared_ptr<const nlohmann::json> fields; // none when the controller gives no fields
    };

    std::string name;
    std::shared_ptr<const AnimationClip> clip; // none: an empty state
    float speed = 1.0f;
    bool loop = false;
    std::vector<Behaviour> behaviours;
};
} // namespace engine
