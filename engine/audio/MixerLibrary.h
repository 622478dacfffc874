#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;
struct SDL_RWops;

namespace engine
{
// The few SDL_mixer functions the SDL backend calls, looked up when a device is opened rather than linked:
// the mixer brings dozens of codec and sound-server libraries, whose loading would otherwise come before the
// first frame (and their memory with it) even in runs that never play a sound. In the browser build the
// mixer is linked in and the table points at it.
class MixerLibrary
{
public:
    // The mixer's shared library as Debian installs it.
    static constexpr const char* kFileName = "libSDL2_mixer-2.0.so.0";

    // Loads `file` and finds every function; none when it cannot (the error goes to `error`). A loaded
    // library is never closed.
    static std::unique_ptr<MixerLibrary> Load(std::string& error, const char* file = kFileName);
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    int (*Init)(int flags) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int frequency, unsigned short format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*Playing)(int channel) = nullptr;

private:
    MixerLibrary() = default;
    [[maybe_unused]] void* _handle = nullptr; // the dlopen handle; the browser build links the mixer
};
} // namespace engine
