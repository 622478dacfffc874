#pragma once
#include <string>

namespace engine
{
class AudioBackend;
class SilentAudioBackend;

// Picks the audio backend at start-up. Silent until UseDevice succeeds.
class Audio
{
public:
    // Opens the sound card through SDL_mixer; on failure logs and stays silent. True when the device opened.
    static bool UseDevice();
    static void UseSilent();
    // Stops every voice and closes the device.
    static void Shutdown();

    static AudioBackend& Backend();
    // The silent backend when it is the one in use, else none.
    static SilentAudioBackend* Silent();
};
} // namespace engine
