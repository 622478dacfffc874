/*
 * The building side of a sequence handle. Create makes the core and registers it with the manager;
 * the adding methods then ask Building for that core, turn their position into a time in seconds
 * and pass it on. When Building refuses, they change nothing and still return the handle, so a
 * chain keeps going.
 */
#include "engine/tween/Sequence.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine
{
Sequence Sequence::Create()
{
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Register(core);
    return Sequence(std::move(core));
}

// A handle with no live core gives null silently, while a started one also logs a warning. The
// cast relies on Create being the place that supplies a Sequence with its core.
SequenceCore* Sequence::Building() const
{
    TweenCore* c = Live();
    if (!c) return nullptr;
    if (c->startFired)
    {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return nullptr;
    }
    return static_cast<SequenceCore*>(c);
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (auto* s = Building()) s->Add(s->end(), tween.core());
    return *this;
}

// If a 1 second tween starts at 0 and a 2 second one joins it, both start at 0 and the next Append
// lands at 2.
Sequence& Sequence::Join(const Tween& tween)
{
    if (auto* s = Building()) s->Add(s->lastStart(), tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween)
{
    if (auto* s = Building()) s->Add(atTime, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // Zero and negative lengths are ignored, so an interval cannot pull the end back.
    if (auto* s = Building(); s && seconds > 0) s->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (auto* s = Building()) s->Prepend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback)
{
    if (auto* s = Building()) s->AddCallback(s->end(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback)
{
    if (auto* s = Building()) s->AddCallback(atTime, std::move(callback));
    return *this;
}
} // namespace engine
