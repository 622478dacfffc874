#pragma once
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Builds a controller from JSON text; fails the test when it does not parse.
std::shared_ptr<engine::AnimatorController> MakeController(const std::string& jsonText);

// Counts its hooks; `label` comes from the controller, so two states' instances can be told apart.
class CountingBehaviour : public engine::StateMachineBehaviour
{
public:
    void Read(const nlohmann::json& fields) override { label = fields.value("label", std::string{}); }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++enters; }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++exits; }

    std::string label;
    int enters = 0;
    int updates = 0;
    int exits = 0;
};
