#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <atomic>
#include <memory>
#include <thread>

namespace engine
{
namespace
{
std::unique_ptr<AudioBackend>& Current()
{
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("audio backend", [] { Audio::UseSilent(); });
    return backend;
}

// A device being opened on a thread of its own: opening can take tens of milliseconds, and a failed one
// waits for SDL's device threads as it shuts down.
struct Opening
{
    int pollSystem = 0;
    std::thread thread;
    std::atomic<bool> done{false};
    std::unique_ptr<SdlAudioBackend> device;
    std::string error;
};

std::unique_ptr<Opening>& Pending()
{
    static std::unique_ptr<Opening> pending;
    return pending;
}

// Waits for a device still being opened and drops it (the caller chooses another backend).
void AbandonPending()
{
    if (auto& p = Pending())
    {
        FrameLoop::Instance().RemoveSystem(p->pollSystem);
        p->thread.join();
        p.reset();
    }
}

// The opened device takes over; what loops on the silent backend (the music) starts again on it.
void AdoptPending()
{
    auto& p = Pending();
    FrameLoop::Instance().RemoveSystem(p->pollSystem);
    p->thread.join();
    std::unique_ptr<Opening> opened = std::move(p);
    if (!opened->device)
    {
        Log::Warning("Audio device could not be opened, playing silently: " + opened->error);
        return;
    }
    AudioSource::ReplayLoopsOnNewBackend([&] { Current() = std::move(opened->device); });
}
} // namespace

bool Audio::UseDevice()
{
    AbandonPending();
    if (dynamic_cast<SdlAudioBackend*>(Current().get())) return true;
    std::string error;
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(error);
    if (!sdl)
    {
        Log::Warning("Audio device could not be opened, playing silently: " + error);
        return false;
    }
    // As from the background: what loops on the silent backend (the music) starts again on the device.
    AudioSource::ReplayLoopsOnNewBackend([&] { Current() = std::move(sdl); });
    return true;
}

void Audio::UseDeviceInBackground()
{
    if (Pending() || dynamic_cast<SdlAudioBackend*>(Current().get())) return;
    auto opening = std::make_unique<Opening>();
    Opening* o = opening.get();
    o->thread = std::thread(
        [o]
        {
            o->device = SdlAudioBackend::Open(o->error);
            SdlAudioBackend::ReleaseThread();
            o->done = true;
        });
    // Looked at once a frame, so the music moves to the device even while nothing new plays.
    o->pollSystem = FrameLoop::Instance().AddSystem(FrameLoop::Phase::Input, [] { Audio::Backend(); });
    Pending() = std::move(opening);
}

bool Audio::deviceOpening()
{
    return Pending() != nullptr;
}

void Audio::UseSilent()
{
    AbandonPending();
    Current().reset();
    Current() = std::make_unique<SilentAudioBackend>();
}

void Audio::Shutdown()
{
    UseSilent();
}

AudioBackend& Audio::Backend()
{
    if (auto& p = Pending(); p && p->done) AdoptPending();
    return *Current();
}

SilentAudioBackend* Audio::Silent()
{
    return dynamic_cast<SilentAudioBackend*>(&Backend());
}
} // namespace engine
