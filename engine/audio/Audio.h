#pragma once
#include <string>

namespace engine
{
class AudioBackend;
class SilentAudioBackend;

// Picks the audio backend at start-up. Silent until UseDevice succeeds. Main thread only.
class Audio
{
public:
    // Opens the sound card through SDL_mixer, and looping clips (the music) move to it; on failure logs and
    // stays silent. True when the device opened.
    static bool UseDevice();
    // Opens the sound card on a thread of its own, so neither the first frame nor a failing device waits
    // for it; until it is open sound plays silently, and then looping clips (the music) move to it.
    static void UseDeviceInBackground();
    // A device is being opened in the background.
    static bool deviceOpening();
    static void UseSilent();
    // Stops every voice and closes the device.
    static void Shutdown();

    static AudioBackend& Backend();
    // The silent backend when it is the one in use, else none.
    static SilentAudioBackend* Silent();
};
} // namespace engine
