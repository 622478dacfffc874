#include "engine/audio/AudioClip.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace engine
{
namespace
{
std::string g_root;
std::map<std::string, AudioClip*, std::less<>>& ByPath();
// Clips by the file they were read from; several paths may name one file and share its clip.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache()
{
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    [[maybe_unused]] static const bool registered = GlobalState::Register("audio clips",
                                                                          []
                                                                          {
                                                                              ByPath().clear();
                                                                              cache.clear();
                                                                              g_root.clear();
                                                                          });
    return cache;
}
// Paths as asked for, so a repeated Load does not touch the disk.
std::map<std::string, AudioClip*, std::less<>>& ByPath()
{
    static std::map<std::string, AudioClip*, std::less<>> byPath;
    return byPath;
}

uint32_t U32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

std::vector<unsigned char> ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Seconds of sound in a RIFF/WAVE file; 0 when the chunks do not say.
float WavLength(const std::vector<unsigned char>& d)
{
    uint32_t rate = 0, blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= d.size())
    {
        const uint32_t size = U32(&d[at + 4]);
        if (std::memcmp(&d[at], "fmt ", 4) == 0 && at + 8 + 16 <= d.size())
        {
            rate = U32(&d[at + 12]);
            blockAlign = U16(&d[at + 20]);
        }
        else if (std::memcmp(&d[at], "data", 4) == 0)
        {
            const size_t bytes = std::min<size_t>(size, d.size() - at - 8);
            return rate && blockAlign ? float(bytes) / float(blockAlign) / float(rate) : 0.0f;
        }
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Seconds of an Ogg Vorbis stream: the last page's granule position over the identification header's rate.
float OggLength(const std::vector<unsigned char>& d)
{
    if (d.size() < 28) return 0;
    const size_t segments = d[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > d.size() || d[packet] != 1 || std::memcmp(&d[packet + 1], "vorbis", 6) != 0) return 0;
    const uint32_t rate = U32(&d[packet + 12]);
    if (rate == 0) return 0;
    for (size_t i = d.size() - 14; i > 0; --i)
        if (std::memcmp(&d[i], "OggS", 4) == 0)
        {
            uint64_t granule = 0;
            for (int b = 7; b >= 0; --b)
                granule = (granule << 8) | d[i + 6 + b];
            return float(double(granule) / rate);
        }
    return 0;
}

std::string Resolve(std::string_view path)
{
    namespace fs = std::filesystem;
    const fs::path p(path);
    std::vector<fs::path> tries;
    if (p.has_extension())
        tries = {p, fs::path(g_root) / p};
    else
        tries = {fs::path(g_root) / (std::string(path) + ".wav"),
                 fs::path(g_root) / (std::string(path) + ".ogg"), fs::path(std::string(path) + ".wav"),
                 fs::path(std::string(path) + ".ogg")};
    std::error_code ec;
    for (const fs::path& t : tries)
        if (!t.empty() && fs::is_regular_file(t, ec)) return t.string();
    return {};
}
} // namespace

AudioClip::AudioClip(std::string name, std::string file, Format format, float length)
    : Object(std::move(name)), _file(std::move(file)), _format(format), _length(length)
{
}

void AudioClip::SetContentRoot(std::string root)
{
    Cache(); // registers the clips' reset, the root's with it
    g_root = std::move(root);
}
const std::string& AudioClip::contentRoot()
{
    return g_root;
}

std::unique_ptr<AudioClip> AudioClip::Open(const std::string& file)
{
    const std::vector<unsigned char> data = ReadAll(file);
    if (data.empty())
    {
        Log::Warning("Audio clip not found: " + file);
        return nullptr;
    }
    const std::string name = std::filesystem::path(file).stem().string();
    if (data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 &&
        std::memcmp(&data[8], "WAVE", 4) == 0)
        return std::unique_ptr<AudioClip>(new AudioClip(name, file, Format::Wav, WavLength(data)));
    if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0)
        return std::unique_ptr<AudioClip>(new AudioClip(name, file, Format::Ogg, OggLength(data)));
    Log::Warning("Audio clip is neither WAV nor OGG: " + file);
    return nullptr;
}

AudioClip* AudioClip::Load(std::string_view path)
{
    if (auto it = ByPath().find(path); it != ByPath().end()) return it->second;
    const std::string found = Resolve(path);
    if (found.empty())
    {
        Log::Warning("Audio clip not found: " + std::string(path));
        return nullptr;
    }
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(found, ec);
    const std::string file = ec ? found : canonical.string();
    auto& cache = Cache();
    auto it = cache.find(file);
    if (it == cache.end())
    {
        std::unique_ptr<AudioClip> clip = Open(file);
        if (!clip) return nullptr;
        it = cache.emplace(file, std::move(clip)).first;
    }
    ByPath()[std::string(path)] = it->second.get();
    return it->second.get();
}

void AudioClip::ReleaseAllNative()
{
    for (auto& [path, clip] : Cache())
        clip->_native.reset();
}
} // namespace engine
