#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
// Shared between an object and every weak reference to it; cleared when the object is destroyed.
struct Lifeline
{
    bool alive = true;
};

// Base of everything with identity: scene objects, components and data assets.
class Object
{
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return _id; }
    const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    // True once destruction has happened (end of the frame of a Destroy call).
    bool IsDestroyed() const { return !_lifeline->alive; }
    const std::shared_ptr<Lifeline>& lifeline() const { return _lifeline; }

    // Deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    // At once; for tests, tools and teardown. Prefer Destroy during play.
    static void DestroyImmediate(Object* object);

protected:
    void MarkDead() { _lifeline->alive = false; }
    virtual void RequestDestroy() {}
    virtual void DestroyNow() {}

private:
    uint64_t _id;
    std::string _name;
    std::shared_ptr<Lifeline> _lifeline;
};

// "Is this object there": false for none and for destroyed objects.
inline bool Alive(const Object* o)
{
    return o && !o->IsDestroyed();
}
} // namespace engine
