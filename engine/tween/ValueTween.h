/*
 * Fixes a start and an end value once, then writes an eased blend of them at each render.
 * ReadStart has to run before Render, because it settles relative and from tweens into plain
 * absolute ends.
 */
#pragma once
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenMath.h"
#include <functional>

namespace engine
{
// A tween of one value read and written through a getter and a setter.
template <class T> class ValueTween : public TweenCore
{
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end)
    {
    }

    void Release() override
    {
        // Emptying the functions frees whatever they captured; Set tests the setter, so a later
        // render writes nothing.
        TweenCore::Release();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    void ReadStart() override
    {
        const T current = _getter();
        const T end = relative ? TweenMath<T>::Add(current, _end) : _end;
        // A from tween swaps the ends and writes at once: current 10 with relative 5 starts at 15
        // and returns to 10.
        if (from)
        {
            _start = end;
            _end = current;
            Set(_start);
        }
        else
        {
            _start = current;
            _end = end;
        }
    }

    void Render(float, float toPos, int loopIndex, bool) override
    {
        // A zero duration counts as finished, which avoids dividing by zero.
        const float t = duration > 0 ? toPos / duration : 1.0f;
        T value = TweenMath<T>::Lerp(_start, _end, Eased(t));
        // From 0 to 10, loop index 2 adds 20, so a linear halfway point gives 25.
        if (loopType == LoopType::Incremental && loopIndex > 0)
            value = TweenMath<T>::Add(value, TweenMath<T>::Step(_start, _end, loopIndex));
        Set(value);
    }

private:
    void Set(const T& value)
    {
        if (_setter && !TargetDead()) _setter(value);
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};
} // namespace engine
