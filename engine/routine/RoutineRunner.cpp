/*
 * Runs started routines from one shared list of states. Launch adds a state and runs it to its
 * first wait; StepFrame and StepFixed later resume those whose wait is over. Finish ends a routine
 * and wakes its waiting parent, while StopState ends one early together with its child. Routines
 * may start or stop others in the middle of a pass, so passes walk a copy of the list and ended
 * states are pruned afterwards.
 */
#include "engine/routine/RoutineRunner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include <algorithm>
#include <vector>

namespace engine
{
int64_t RoutineFixedStepCount();
void RoutineAdvanceFixedStep();

namespace
{
using StatePtr = std::shared_ptr<RoutineState>;
using WK = RoutineState::WaitKind;

std::vector<StatePtr>& All()
{
    static std::vector<StatePtr> all;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("routines", [] { RoutineRunner::Clear(); });
    return all;
}

// Declared ahead because Resume and Finish call each other.
void Finish(const StatePtr& st);

void StopState(const StatePtr& st)
{
    if (!st || st->done) return;
    // Set before anything is destroyed, so a stop that comes back to this state returns at once.
    st->done = true;
    if (st->child) StopState(st->child);
    st->child.reset();
    // A frame cannot be destroyed while its body executes. For a running routine only `done` is
    // set, and Resume destroys the frame once control returns.
    if (!st->running && st->handle)
    {
        st->handle.destroy();
        st->handle = {};
    }
}

void Resume(const StatePtr& st)
{
    if (st->done || !st->handle) return;
    // The old wait is cleared first, because the body writes its next one while it runs.
    st->wait = WK::None;
    st->predicate = nullptr;
    st->running = true;
    st->handle.resume();
    st->running = false;
    if (st->done)
    { // stopped from inside its own body
        if (st->handle)
        {
            st->handle.destroy();
            st->handle = {};
        }
        return;
    }
    if (st->handle.done()) Finish(st);
}

void Finish(const StatePtr& st)
{
    st->done = true;
    if (st->handle)
    {
        st->handle.destroy();
        st->handle = {};
    }
    // The parent resumes only if it still waits on this very child. It goes on within this call,
    // not a frame later, and may itself finish and wake its own parent.
    if (auto parent = st->parent.lock();
        parent && !parent->done && parent->wait == WK::Child && parent->child == st)
    {
        parent->child.reset();
        Resume(parent);
    }
}

bool OwnerActive(const RoutineState& st)
{
    const Component* c = st.owner.Get();
    return c && c->gameObject() && c->gameObject()->activeInHierarchy();
}

void Prune()
{
    std::erase_if(All(), [](const StatePtr& s) { return s->done; });
}

StatePtr Launch(Component* owner, Routine& routine)
{
    auto h = routine.Release();
    if (!h) return nullptr;
    auto st = std::make_shared<RoutineState>();
    st->handle = h;
    st->owner = owner;
    // Must come before Resume: the body's first co_await reads this pointer.
    h.promise().state = st.get();
    // Listed before its first run, so StopAll or Clear called from the body can find it.
    All().push_back(st);
    Resume(st);
    return st;
}
} // namespace

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine)
{
    if (!Alive(owner) || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())
    {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
                     "' is inactive!");
        // The routine was passed by value, so its unstarted frame is destroyed on return.
        return {};
    }
    return RoutineHandle(Launch(owner, routine));
}

std::shared_ptr<RoutineState> RoutineRunner::StartChild(RoutineState& parent, Routine& child)
{
    // A child shares its parent's owner, so both stop when that owner's object goes inactive.
    return Launch(parent.owner.Get(), child);
}

void RoutineRunner::Stop(const RoutineHandle& handle)
{
    StopState(handle.state());
}

void RoutineRunner::StopAll(Component* owner)
{
    // Stopping destroys frames, and destructors of their locals may change the list, so a copy is
    // walked.
    for (auto& st : std::vector<StatePtr>(All()))
        if (st->owner.Get() == owner) StopState(st);
}

void RoutineRunner::StopAll(GameObject* object)
{
    // Routines whose owner no longer exists are stopped too, whichever object they were on.
    for (auto& st : std::vector<StatePtr>(All()))
        if (Component* c = st->owner.Get(); !c || c->gameObject() == object) StopState(st);
}

void RoutineRunner::StopInactive()
{
    for (auto& st : std::vector<StatePtr>(All()))
        if (!st->done && !OwnerActive(*st)) StopState(st);
}

void RoutineRunner::StepFrame()
{
    const int64_t frame = Time::frameCount();
    for (auto& st : std::vector<StatePtr>(All()))
    {
        // An earlier routine in this pass may have stopped it.
        if (st->done) continue;
        if (!OwnerActive(*st))
        {
            StopState(st);
            continue;
        }
        bool ready = false;
        switch (st->wait)
        {
        case WK::Frame:
            ready = frame > st->waitFrame;
            break;
        case WK::Seconds:
            // The frame test makes even a zero wait last until a later frame. The margin absorbs
            // rounding: for a deadline of 10.5, a time of 10.4999995 is enough.
            ready = frame > st->waitFrame && Time::time() + 1e-6 >= st->until;
            break;
        case WK::Realtime:
            ready = frame > st->waitFrame && Time::unscaledTime() + 1e-6 >= st->until;
            break;
        case WK::Until:
            ready = frame > st->waitFrame && (!st->predicate || st->predicate());
            break;
        // Fixed waits belong to StepFixed, and a parent waiting on a child is resumed by Finish.
        default:
            break;
        }
        if (ready) Resume(st);
    }
    Prune();
}

void RoutineRunner::StepFixed()
{
    const int64_t step = RoutineFixedStepCount();
    for (auto& st : std::vector<StatePtr>(All()))
    {
        // The count moves on only after the loop. A wait begun at count 7 is resumed by the next
        // pass made at that count, since 7 >= 8 is false.
        if (st->done || st->wait != WK::Fixed || st->waitFrame >= step + 1) continue;
        if (!OwnerActive(*st))
        {
            StopState(st);
            continue;
        }
        Resume(st);
    }
    RoutineAdvanceFixedStep();
    Prune();
}

int RoutineRunner::RunningCount()
{
    // Ended states can stay listed until the next Prune, so the list's size would count too many.
    return static_cast<int>(
        std::count_if(All().begin(), All().end(), [](const StatePtr& s) { return !s->done; }));
}

void RoutineRunner::Clear()
{
    // Each state is stopped before the list is emptied, as handles held elsewhere would otherwise
    // keep routines marked as running.
    for (auto& st : std::vector<StatePtr>(All()))
        StopState(st);
    All().clear();
}

// Defined here because the header only declares RoutineState and cannot look inside it.
bool RoutineHandle::IsRunning() const
{
    return _state && !_state->done;
}
} // namespace engine
