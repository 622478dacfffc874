/*
 * Keeps the table that turns a property name into a getter and a setter for one float on an
 * object. Each public call first makes sure the built-in transform, active-flag and UI entries
 * exist, then searches or changes that one table. Entries sit in their own heap blocks, so a
 * pointer handed out by a lookup stays good while the table grows.
 */
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/UiAnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <memory>

namespace engine
{
namespace
{
// Stable addresses: clips keep pointers to bindings.
std::vector<std::unique_ptr<AnimationBinding>>& Table()
{
    static std::vector<std::unique_ptr<AnimationBinding>> table;
    return table;
}

void Put(AnimationBinding binding)
{
    auto& table = Table();
    // Overwrites in place, so a clip that already holds a pointer to this name gets the new
    // functions.
    for (auto& b : table)
        if (b->name == binding.name)
        {
            *b = std::move(binding);
            return;
        }
    table.push_back(std::make_unique<AnimationBinding>(std::move(binding)));
}

// A Vector3 property of Transform, one axis per binding.
void AddTransformAxes(const std::string& prefix, Vector3 (Transform::*get)() const,
                      void (Transform::*set)(const Vector3&))
{
    static const char* axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        AnimationBinding b;
        b.name = prefix + "." + axes[axis];
        b.get = [get, axis](GameObject& go, float& out)
        {
            out = (go.transform()->*get)()[axis];
            return true;
        };
        b.set = [get, set, axis](GameObject& go, float value)
        {
            // The setter takes a whole vector, so the other two axes are read back first: y = 9 on
            // (3, 4, 5) writes (3, 9, 5). An unchanged axis writes nothing.
            Vector3 v = (go.transform()->*get)();
            if (v[axis] == value) return;
            v[axis] = value;
            (go.transform()->*set)(v);
        };
        Put(std::move(b));
    }
}

void RegisterBuiltIns()
{
    AddTransformAxes("Transform.localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    AddTransformAxes("Transform.localScale", &Transform::localScale, &Transform::SetLocalScale);
    AddTransformAxes("Transform.localEulerAngles", &Transform::localEulerAngles,
                     &Transform::SetLocalEulerAngles);

    AnimationBinding active;
    active.name = "GameObject.active";
    active.discrete = true;
    active.get = [](GameObject& go, float& out)
    {
        out = go.activeSelf() ? 1.0f : 0.0f;
        return true;
    };
    active.set = [](GameObject& go, float value)
    {
        // Only values above 0.5 mean on; 0.5 itself is off.
        const bool on = value > 0.5f;
        if (go.activeSelf() != on) go.SetActive(on);
    };
    Put(std::move(active));

    // Put is passed rather than Register, which would re-enter EnsureBuiltIns while its static is
    // still being initialised.
    RegisterUiAnimationBindings(&Put);
}

void EnsureBuiltIns()
{
    static const bool done = []
    {
        RegisterBuiltIns();
        return true;
    }();
    (void)done;
    [[maybe_unused]] static const bool registered = GlobalState::Register("animation bindings",
                                                                          []
                                                                          {
                                                                              // Back to the built-ins alone; names added through
                                                                              // Register have to be registered again.
                                                                              Table().clear();
                                                                              RegisterBuiltIns();
                                                                          });
}
} // namespace

void AnimationBindings::Register(AnimationBinding binding)
{
    // Built-ins go in first, so a caller's binding of the same name replaces the built-in instead
    // of being overwritten by it later.
    EnsureBuiltIns();
    Put(std::move(binding));
}

const AnimationBinding* AnimationBindings::Find(std::string_view name)
{
    EnsureBuiltIns();
    for (const auto& b : Table())
        if (b->name == name) return b.get();
    return nullptr;
}

std::vector<std::string> AnimationBindings::Names()
{
    EnsureBuiltIns();
    std::vector<std::string> out;
    for (const auto& b : Table())
        out.push_back(b->name);
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace engine
