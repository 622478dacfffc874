#include "engine/audio/MixerLibrary.h"
#include <SDL_mixer.h>
#include <type_traits>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine
{
namespace
{
// The linked function in the browser build; on the desktop nothing may refer to it, or the linker would
// want the library after all.
#if defined(__EMSCRIPTEN__)
#define TESSEL_LINKED(function) &function
#else
#define TESSEL_LINKED(function) nullptr
#endif

// Fills the table by `find(field, linked function or null, its name)`; the types are checked against the
// header here, so a table that drifts from the mixer does not compile.
template <typename Find> bool FillTable(MixerLibrary& m, Find&& find)
{
#define TESSEL_MIX(field, function)                                                                          \
    static_assert(std::is_same_v<decltype(m.field), decltype(&function)>, #function " changed its type");    \
    if (!find(m.field, static_cast<decltype(m.field)>(TESSEL_LINKED(function)), #function)) return false;
    TESSEL_MIX(Init, Mix_Init)
    TESSEL_MIX(Quit, Mix_Quit)
    TESSEL_MIX(OpenAudio, Mix_OpenAudio)
    TESSEL_MIX(CloseAudio, Mix_CloseAudio)
    TESSEL_MIX(AllocateChannels, Mix_AllocateChannels)
    TESSEL_MIX(LoadWAV_RW, Mix_LoadWAV_RW)
    TESSEL_MIX(FreeChunk, Mix_FreeChunk)
    TESSEL_MIX(PlayChannelTimed, Mix_PlayChannelTimed)
    TESSEL_MIX(HaltChannel, Mix_HaltChannel)
    TESSEL_MIX(Volume, Mix_Volume)
    TESSEL_MIX(Playing, Mix_Playing)
#undef TESSEL_MIX
    return true;
}
#undef TESSEL_LINKED
} // namespace

#if defined(__EMSCRIPTEN__)
std::unique_ptr<MixerLibrary> MixerLibrary::Load(std::string&, const char*)
{
    std::unique_ptr<MixerLibrary> m(new MixerLibrary());
    FillTable(*m,
              [](auto& field, auto linked, const char*)
              {
                  field = linked;
                  return true;
              });
    return m;
}

MixerLibrary::~MixerLibrary() = default;
#else
std::unique_ptr<MixerLibrary> MixerLibrary::Load(std::string& error, const char* file)
{
    std::unique_ptr<MixerLibrary> m(new MixerLibrary());
    m->_handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!m->_handle)
    {
        const char* why = dlerror();
        error = std::string("cannot load ") + file + (why ? std::string(" (") + why + ")" : std::string());
        return nullptr;
    }
    const bool complete = FillTable(*m,
                                    [&](auto& field, auto, const char* name)
                                    {
                                        using Fn = std::remove_reference_t<decltype(field)>;
                                        field = reinterpret_cast<Fn>(dlsym(m->_handle, name));
                                        if (!field) error = std::string(file) + " has no " + name;
                                        return field != nullptr;
                                    });
    if (!complete)
    {
        dlclose(m->_handle);
        return nullptr;
    }
    return m;
}

// The library stays loaded for the life of the process: the sound libraries under it start threads and keep
// caches that a close would pull from under them, and memory a closed library kept cannot be traced to it.
MixerLibrary::~MixerLibrary() = default;
#endif
} // namespace engine
