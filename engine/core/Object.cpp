/*
 * Gives objects their unique id and lifeline, and sends live ones to the destruction hooks that
 * subclasses override, at once or through the scene's timer.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include <atomic>

namespace engine
{
namespace
{
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : _id(g_nextId++), _lifeline(std::make_shared<Lifeline>()) {}
Object::Object(std::string name) : Object()
{
    _name = std::move(name);
}
Object::~Object()
{
    // Weak references share the Lifeline and can still read this afterwards.
    _lifeline->alive = false;
}

void Object::Destroy(Object* object, float delay)
{
    if (!Alive(object)) return;
    if (delay > 0.0f)
    {
        Scene::ScheduleDestroy(object, delay);
        return;
    }
    object->RequestDestroy();
}

void Object::DestroyImmediate(Object* object)
{
    if (Alive(object)) object->DestroyNow();
}
} // namespace engine
