#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace Tessel::Scripts::System
{
// A callback identified by its owner and the operation it calls: two callbacks built separately for the same
// owner and member function compare equal, so a component unsubscribes by building the same callback again.
template <class... Args> class Callback
{
public:
    template <class C>
    Callback(C* owner, void (C::*method)(Args...))
        : _owner(owner), _operation(Bytes(method)),
          _call([owner, method](Args... a) { (owner->*method)(a...); })
    {
    }
    // A free function or lambda: identity is the owner plus an explicit operation name.
    Callback(const void* owner, std::string operation, std::function<void(Args...)> call)
        : _owner(owner), _operation("fn:" + std::move(operation)), _call(std::move(call))
    {
    }

    void operator()(Args... args) const { _call(args...); }
    bool operator==(const Callback& o) const { return _owner == o._owner && _operation == o._operation; }
    const void* owner() const { return _owner; }

private:
    template <class M> static std::string Bytes(M method)
    {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }
    const void* _owner;
    std::string _operation;
    std::function<void(Args...)> _call;
};
} // namespace Tessel::Scripts::System
