/*
 * Connects a component to its object, the scene, the lifecycle and the routine runner, and keeps
 * the shared cast tables behind As. A component finds its class's table once and holds the
 * pointer; look-ups and the idle-hook marks then go through that table, shared by all objects of
 * the class.
 */
#include "engine/core/Component.h"
#include "engine/core/ChangeSerial.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include <cxxabi.h>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine
{
Component::~Component() = default;

Transform* Component::transform() const
{
    return _gameObject ? _gameObject->transform() : nullptr;
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    ChangeSerial::Bump();
    if (_gameObject && _gameObject->_scene) _gameObject->_scene->NoteStructureChanged();
    // A component not yet attached just keeps the flag; AttachComponent syncs it later.
    if (_gameObject) Lifecycle::Sync(*this);
}

bool Component::isActiveAndEnabled() const
{
    return _enabled && !_pendingDestroy && _gameObject && _gameObject->activeInHierarchy();
}

namespace detail
{
namespace
{
std::unordered_map<std::type_index, std::unique_ptr<CastTable>>& Tables()
{
    static std::unordered_map<std::type_index, std::unique_ptr<CastTable>> tables;
    // Components keep pointers to their table: a reset forgets what was learnt, never the tables.
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("component casts",
                              []
                              {
                                  // With no offsets an id is out of range, so As falls back to
                                  // dynamic_cast and learns the answer again.
                                  for (auto& [type, table] : tables)
                                      table->offsets.clear();
                              });
    return tables;
}
} // namespace

uint32_t NextTypeId()
{
    // Type ids are never reset: every class keeps the one it was handed.
    static uint32_t next = 0;
    // Ids are dense from 0, so they serve directly as indexes into CastTable::offsets.
    return next++;
}

CastTable& CastTableOf(const std::type_info& mostDerived)
{
    auto& slot = Tables()[std::type_index(mostDerived)];
    if (!slot) slot = std::make_unique<CastTable>();
    return *slot;
}
} // namespace detail

detail::CastTable& Component::Casts() const
{
    // Must first run on a fully built object: inside a base constructor typeid names that base,
    // and the wrong table would stay cached in _casts.
    if (!_casts) _casts = &detail::CastTableOf(typeid(*this));
    return *_casts;
}

void Component::Update()
{
    // Reached when the class has no override, so one run marks the whole class idle for this hook.
    Casts().idleHooks |= detail::kUpdateHook;
}
void Component::LateUpdate()
{
    Casts().idleHooks |= detail::kLateUpdateHook;
}
void Component::FixedUpdate()
{
    Casts().idleHooks |= detail::kFixedUpdateHook;
}

std::string Component::TypeName() const
{
    const char* raw = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    // Template arguments go first, or the search for the last "::" could land inside them:
    // "engine::Pool<engine::Item>" becomes "engine::Pool<...>", then "Pool<...>".
    if (const auto lt = name.find('<'); lt != std::string::npos) name = name.substr(0, lt) + "<...>";
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    return RoutineRunner::Start(this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& handle)
{
    RoutineRunner::Stop(handle);
}
void Component::StopAllCoroutines()
{
    RoutineRunner::StopAll(this);
}

void Component::RequestDestroy()
{
    if (_pendingDestroy) return;
    // From here isActiveAndEnabled is false, though the component stays attached until it is taken
    // out; the flag also keeps it from being queued twice.
    _pendingDestroy = true;
    Scene::EnqueueDestroy(this);
}

void Component::DestroyNow()
{
    // The object owns the component, so removal has to go through it.
    if (_gameObject) _gameObject->RemoveComponentNow(this);
}
} // namespace engine
