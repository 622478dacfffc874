#pragma once
#include "engine/anim/AnimatedValue.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class AnimatorController;
struct AnimatorStateTransition;
class StateMachineBehaviour;

// Runs a controller's state machine on its object: advances each layer's state by the frame's game time
// times `speed`, takes transitions, calls the states' behaviours and writes the clips' values.
// Each layer does at most one transition per update. Play and transitions made inside a behaviour hook take
// effect on the next update. Disabling the object resets states and parameters to the controller's defaults
// unless keepStateOnDisable is set; behaviours (and their fields) live as long as the animator and
// controller.
class Animator : public Component
{
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    // A new controller starts from its defaults, with fresh behaviours.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // 0 freezes the states (behaviours still get their updates); 1 plays normally.
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool keepStateOnDisable = false;

    // Enters `stateName` at `normalizedTime` on the next update (re-entering it when it is the current
    // state). layer -1: the first layer that has the state. An unknown state logs a warning and changes
    // nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // The controller's parameters (name and type); empty without a controller.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    bool HasParameter(std::string_view name) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, std::string_view stateName) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Advances by `deltaTime` seconds (before `speed`) and writes the values now. Update calls it with the
    // frame's time; tools and tests may call it directly.
    void Evaluate(float deltaTime);
    // Back to the default states and parameter values.
    void Rebind();

    // The behaviour instances of one state (layer 0 by default); empty when the state has none.
    std::vector<StateMachineBehaviour*> GetBehaviours(std::string_view stateName, int layer = 0) const;
    // The first behaviour of type T in any state.
    template <class T> T* GetBehaviour() const
    {
        for (const auto& layer : _behaviours)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct ParameterValue
    {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun
    {
        int state = -1;
        double time = 0;    // seconds into the clip (state speed applied)
        int fromState = -1; // the state fading out while a transition runs
        double fromTime = 0;
        float fade = 0;
        float fadeDuration = 0;
        int pendingState = -1;
        float pendingNormalizedTime = 0;
        float weight = 1;
    };

    void EnsureRuntime();
    void ResetRuntime();
    int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* op) const;
    float StateLength(int layer, int state) const;
    AnimatorStateInfo Info(int layer, int state, double time) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, int layer, double before, double after) const;
    // Each returns false when the animator did not survive the hooks.
    bool UpdateLayer(int layer, float dt);
    bool EnterState(int layer, int state, double time, const AnimatorStateTransition* via);
    bool CallHooks(int layer, int state, double time, int hook);
    void Apply();
    void SampleLayer(int layer, std::vector<AnimatedValue>& out);

    std::shared_ptr<const AnimatorController> _controller;
    float _speed = 1;
    bool _runtimeReady = false;
    std::vector<ParameterValue> _values;
    std::vector<LayerRun> _layers;
    // [layer][state][i]: made once per controller and kept for the animator's life.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> _behaviours;
    bool _behavioursMade = false;
    std::vector<AnimatedValue> _scratchA, _scratchB;
};
} // namespace engine
