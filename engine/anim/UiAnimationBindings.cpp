/*
 * Builds the named get and set accessors through which clips drive UI components, and passes each
 * one to the caller's `put` function. Every accessor looks its component up on the object at call
 * time, so one binding serves all objects. A getter returns false when the component is missing,
 * and a setter then does nothing.
 */
#include "engine/anim/UiAnimationBindings.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include <string>

namespace engine
{
namespace
{
// Makes two bindings from one Vector2 property, so "RectTransform.sizeDelta" gives
// "RectTransform.sizeDelta.x" and ".y". The lambdas capture the member pointers and the axis by
// value because they outlive this call.
void AddRectAxes(void (*put)(AnimationBinding), const std::string& prefix,
                 Vector2 (RectTransform::*get)() const, void (RectTransform::*set)(const Vector2&))
{
    static const char* axes[] = {"x", "y"};
    for (int axis = 0; axis < 2; ++axis)
    {
        AnimationBinding b;
        b.name = prefix + "." + axes[axis];
        b.get = [get, axis](GameObject& go, float& out)
        {
            auto* rt = RectTransform::Of(&go);
            if (!rt) return false;
            out = (rt->*get)()[axis];
            return true;
        };
        b.set = [get, set, axis](GameObject& go, float value)
        {
            auto* rt = RectTransform::Of(&go);
            if (!rt) return;
            // The setter takes the whole vector, so the current one is read first and the other
            // axis is written back unchanged.
            Vector2 v = (rt->*get)();
            // An exact compare skips the setter when a curve holds its value.
            if (v[axis] == value) return;
            v[axis] = value;
            (rt->*set)(v);
        };
        put(std::move(b));
    }
}

// `field` points to the one Color member this binding reads and writes, so a clip can animate
// alpha and leave red, green and blue alone.
void AddColorChannel(void (*put)(AnimationBinding), const char* channel, float Color::*field)
{
    AnimationBinding b;
    b.name = std::string("Graphic.color.") + channel;
    b.get = [field](GameObject& go, float& out)
    {
        auto* g = go.GetComponent<Graphic>();
        if (!g) return false;
        out = g->color().*field;
        return true;
    };
    b.set = [field](GameObject& go, float value)
    {
        auto* g = go.GetComponent<Graphic>();
        // Skips SetColor when the channel already has this value.
        if (!g || g->color().*field == value) return;
        Color c = g->color();
        c.*field = value;
        g->SetColor(c);
    };
    put(std::move(b));
}
} // namespace

void RegisterUiAnimationBindings(void (*put)(AnimationBinding))
{
    AddRectAxes(put, "RectTransform.anchoredPosition", &RectTransform::anchoredPosition,
                &RectTransform::SetAnchoredPosition);
    AddRectAxes(put, "RectTransform.sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);

    AnimationBinding alpha;
    alpha.name = "CanvasGroup.alpha";
    alpha.get = [](GameObject& go, float& out)
    {
        auto* g = go.GetComponent<CanvasGroup>();
        if (!g) return false;
        out = g->alpha();
        return true;
    };
    alpha.set = [](GameObject& go, float value)
    {
        // Like the other setters, this calls SetAlpha only on a real change.
        if (auto* g = go.GetComponent<CanvasGroup>(); g && g->alpha() != value) g->SetAlpha(value);
    };
    put(std::move(alpha));

    AddColorChannel(put, "r", &Color::r);
    AddColorChannel(put, "g", &Color::g);
    AddColorChannel(put, "b", &Color::b);
    AddColorChannel(put, "a", &Color::a);
}
} // namespace engine
