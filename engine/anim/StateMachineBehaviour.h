#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Animator;
struct AnimatorStateInfo;

// Code attached to a state of a controller. Each animator makes one instance per state that names the type,
// once, and keeps it for its whole life: fields persist across entries of the state.
// Types are registered by name so controllers can name them:
//   StateMachineBehaviour::Register<DelayBeforeStart>("DelayBeforeStart");
class StateMachineBehaviour
{
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    virtual ~StateMachineBehaviour() = default;

    // Takes the fields the controller gives this state's behaviour (the behaviour's JSON object, with
    // "type").
    virtual void Read(const nlohmann::json& fields) {}

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // Every animator update while the state is the layer's current one, the entering update excepted;
    // also while the animator's speed is 0.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}

    const std::string& typeName() const { return _typeName; }

    static void Register(std::string typeName, Factory factory);
    template <class T> static void Register(std::string typeName)
    {
        Register(std::move(typeName),
                 [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
    }
    static bool IsRegistered(std::string_view typeName);
    // None (and a warning) when the name is not registered.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);

private:
    std::string _typeName;
};
} // namespace engine
