#pragma once
#include "engine/core/Object.h"
#include <memory>

namespace engine
{
// A reference that reads as none once its target is destroyed.
// Keep these, not raw pointers, in fields that outlive a call.
template <class T> class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) { Reset(target); }

    void Reset(T* target = nullptr)
    {
        _target = target;
        _life = target ? static_cast<const Object*>(target)->lifeline() : nullptr;
    }
    T* Get() const { return _life && _life->alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* _target = nullptr;
    std::shared_ptr<Lifeline> _life;
};
} // namespace engine
