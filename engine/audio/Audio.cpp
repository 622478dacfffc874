#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <memory>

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
} // namespace

bool Audio::UseDevice()
{
    if (dynamic_cast<SdlAudioBackend*>(Current().get())) return true;
    std::string error;
    Current().reset(); // close the old one before the device opens
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(error);
    if (!sdl)
    {
        Log::Warning("Audio device could not be opened, playing silently: " + error);
        Current() = std::make_unique<SilentAudioBackend>();
        return false;
    }
    Current() = std::move(sdl);
    return true;
}

void Audio::UseSilent()
{
    Current().reset();
    Current() = std::make_unique<SilentAudioBackend>();
}

void Audio::Shutdown()
{
    UseSilent();
}

AudioBackend& Audio::Backend()
{
    return *Current();
}

SilentAudioBackend* Audio::Silent()
{
    return dynamic_cast<SilentAudioBackend*>(Current().get());
}
} // namespace engine
