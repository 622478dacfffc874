#pragma once
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{
namespace pool_detail
{
// Elements that can tell they are gone (weak references) are dropped instead of handed out again.
template <class T> bool IsGone(const T&)
{
    return false;
}
template <class U> bool IsGone(const WeakRef<U>& ref)
{
    return !ref;
}
} // namespace pool_detail

// A stack of reusable elements with create, take, release and destroy actions.
// T is a handle: a pointer, or a WeakRef<U> when the scene may destroy a pooled object behind the
// pool's back (a weak element that reads none is skipped on Get and forgotten).
// The pool never owns more than the handles: dropping a pool leaves its idle objects where they are.
template <class T> class ObjectPool
{
public:
    using Action = std::function<void(T&)>;

    static constexpr const char* kDoubleReleaseText =
        "Trying to release an object that has already been released to the pool.";

    explicit ObjectPool(std::function<T()> createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
                        Action actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
                        int maxSize = 10000)
        : _create(std::move(createFunc)), _onGet(std::move(actionOnGet)),
          _onRelease(std::move(actionOnRelease)), _onDestroy(std::move(actionOnDestroy)),
          _collectionCheck(collectionCheck), _maxSize(std::max(1, maxSize))
    {
        _idle.reserve(static_cast<std::size_t>(std::clamp(defaultCapacity, 0, _maxSize)));
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently released element, or a new one from the create action.
    T Get()
    {
        T element{};
        bool found = false;
        while (!_idle.empty())
        {
            element = std::move(_idle.back());
            _idle.pop_back();
            if (!pool_detail::IsGone(element))
            {
                found = true;
                break;
            }
            --_countAll;
        }
        if (!found)
        {
            element = _create ? _create() : T{};
            ++_countAll;
        }
        if (_onGet) _onGet(element);
        return element;
    }

    // Back into the pool; beyond the maximum size the element goes to the destroy action instead.
    void Release(T element)
    {
        if (pool_detail::IsGone(element))
        {
            --_countAll; // destroyed while out: nothing left to keep or destroy
            return;
        }
        if (_collectionCheck && std::find(_idle.begin(), _idle.end(), element) != _idle.end())
        {
            Log::Error(kDoubleReleaseText);
            return;
        }
        if (_onRelease) _onRelease(element);
        if (static_cast<int>(_idle.size()) < _maxSize)
        {
            _idle.push_back(std::move(element));
            return;
        }
        --_countAll;
        if (_onDestroy) _onDestroy(element);
    }

    // Destroys every idle element. Elements that are out stay counted and may still be released.
    void Clear()
    {
        std::vector<T> idle;
        idle.swap(_idle);
        _countAll -= static_cast<int>(idle.size());
        if (_onDestroy)
            for (T& element : idle)
                _onDestroy(element);
    }

    int CountAll() const { return _countAll; }
    int CountInactive() const { return static_cast<int>(_idle.size()); }
    int CountActive() const { return _countAll - CountInactive(); }
    int MaxSize() const { return _maxSize; }
    std::size_t Capacity() const { return _idle.capacity(); }

private:
    std::function<T()> _create;
    Action _onGet;
    Action _onRelease;
    Action _onDestroy;
    bool _collectionCheck;
    int _maxSize;
    int _countAll = 0;
    std::vector<T> _idle;
};
} // namespace engine
