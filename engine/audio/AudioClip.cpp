/*
 * Finds sound files by path, tells WAV from Ogg by their first bytes and works out their length
 * without decoding them. Load tries the table of known paths, then resolves the path on disk, then
 * looks in the cache by canonical file name, and only then calls Open. The cache owns the clips
 * and the path table holds bare pointers to them, so the two must be cleared together.
 */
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
    // Being a static local, this registers the reset once, on the first call of Cache.
    [[maybe_unused]] static const bool registered = GlobalState::Register("audio clips",
                                                                          []
                                                                          {
                                                                              // Clearing the cache destroys the clips, so the
                                                                              // pointers to them go first. Pointers that Load gave
                                                                              // out earlier dangle after this.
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

// Little-endian: the bytes 44 AC 00 00 (hex) give 44100. The top byte is widened before its shift,
// as 0x80 or more shifted by 24 would not fit an int.
uint32_t U32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// The bytes [at, at + count) of a file, fewer at its end.
std::vector<unsigned char> ReadAt(std::ifstream& in, uint64_t at, size_t count)
{
    std::vector<unsigned char> out(count);
    // A previous read that ran past the end leaves the stream failed, and later seeks and reads
    // would do nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    out.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return out;
}

// Seconds of sound in a RIFF/WAVE file; 0 when the chunks do not say. Only the chunk headers are read: the
// samples stay on disk until the sound plays.
float WavLength(std::ifstream& in, uint64_t fileSize)
{
    uint32_t rate = 0, blockAlign = 0;
    // Chunks start after the 12-byte RIFF header: the id, the size and "WAVE".
    uint64_t at = 12;
    while (at + 8 <= fileSize)
    {
        const std::vector<unsigned char> head = ReadAt(in, at, 8);
        if (head.size() < 8) return 0;
        const uint32_t size = U32(&head[4]);
        if (std::memcmp(head.data(), "fmt ", 4) == 0 && at + 8 + 16 <= fileSize)
        {
            const std::vector<unsigned char> fmt = ReadAt(in, at + 8, 16);
            if (fmt.size() < 16) return 0;
            // Within the format chunk the sample rate is at offset 4 and the bytes per sample
            // frame at offset 12.
            rate = U32(&fmt[4]);
            blockAlign = U16(&fmt[12]);
        }
        else if (std::memcmp(head.data(), "data", 4) == 0)
        {
            // The size is cut to what the file really holds. For example, 176400 bytes at 4 per
            // frame and 44100 frames per second give 1 second; without an earlier format chunk the
            // result is 0.
            const uint64_t bytes = std::min<uint64_t>(size, fileSize - at - 8);
            return rate && blockAlign ? float(bytes) / float(blockAlign) / float(rate) : 0.0f;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14. The 64-bit sum
        // keeps a huge size from wrapping, so the walk moves forward every time.
        at += 8 + uint64_t(size) + (size & 1);
    }
    return 0;
}

// Seconds of an Ogg Vorbis stream: the last page's granule position over the identification header's rate.
// The last page starts within the file's last 64 KiB (a page is at most 65307 bytes), so only that is read.
float OggLength(std::ifstream& in, uint64_t fileSize)
{
    // Enough for the longest page header (27 bytes plus 255 segment entries) and the packet's
    // first 16 bytes, which end with the rate.
    const std::vector<unsigned char> first = ReadAt(in, 0, 27 + 255 + 16);
    if (first.size() < 28) return 0;
    const size_t segments = first[26];
    const size_t packet = 27 + segments;
    // An Ogg file with another codec ends here with length 0.
    if (packet + 16 > first.size() || first[packet] != 1 || std::memcmp(&first[packet + 1], "vorbis", 6) != 0)
        return 0;
    const uint32_t rate = U32(&first[packet + 12]);
    if (rate == 0 || fileSize < 28) return 0;
    constexpr uint64_t kTail = 65536;
    const uint64_t start = fileSize > kTail ? fileSize - kTail : 0;
    const std::vector<unsigned char> tail = ReadAt(in, start, static_cast<size_t>(fileSize - start));
    // The search starts 14 bytes before the end, because the granule position fills bytes 6 to 13
    // of a page header and must lie inside the tail.
    if (tail.size() < 14) return 0;
    // A page header is 27 bytes: one found in the tail is whole.
    for (size_t i = tail.size() - 14; start + i > 0; --i)
    {
        if (std::memcmp(&tail[i], "OggS", 4) == 0)
        {
            // Stored little-endian, so it is built from the highest byte down. A position of 88200
            // at a rate of 44100 gives 2 seconds.
            uint64_t granule = 0;
            for (int b = 7; b >= 0; --b)
                granule = (granule << 8) | tail[i + 6 + b];
            return float(double(granule) / rate);
        }
        // Stops before the unsigned index wraps below zero when the tail begins partway into the
        // file.
        if (i == 0) break;
    }
    return 0;
}

std::string Resolve(std::string_view path)
{
    namespace fs = std::filesystem;
    const fs::path p(path);
    std::vector<fs::path> tries;
    // A path with an extension is tried as given before the content root; one without is tried
    // under the root first, .wav before .ogg. A name like "Theme.2" counts as having an extension,
    // so nothing is appended.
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

// Bypasses the cache: each call builds a new clip that the caller owns. A length of 0 does not
// fail the open.
std::unique_ptr<AudioClip> AudioClip::Open(const std::string& file)
{
    std::error_code ec;
    const uint64_t fileSize =
        std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    std::ifstream in(file, std::ios::binary);
    if (ec || fileSize == 0 || !in)
    {
        Log::Warning("Audio clip not found: " + file);
        return nullptr;
    }
    const std::vector<unsigned char> magic = ReadAt(in, 0, 12);
    const std::string name = std::filesystem::path(file).stem().string();
    // The content decides the format, so Ogg data in a file named .wav still opens as Ogg.
    if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
        std::memcmp(&magic[8], "WAVE", 4) == 0)
        return std::unique_ptr<AudioClip>(new AudioClip(name, file, Format::Wav, WavLength(in, fileSize)));
    if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0)
        return std::unique_ptr<AudioClip>(new AudioClip(name, file, Format::Ogg, OggLength(in, fileSize)));
    Log::Warning("Audio clip is neither WAV nor OGG: " + file);
    return nullptr;
}

AudioClip* AudioClip::Load(std::string_view path)
{
    // Only successes are remembered, so a missing path is searched for, and warned about, on every
    // call.
    if (auto it = ByPath().find(path); it != ByPath().end()) return it->second;
    const std::string found = Resolve(path);
    if (found.empty())
    {
        Log::Warning("Audio clip not found: " + std::string(path));
        return nullptr;
    }
    std::error_code ec;
    // Different spellings of one file, such as "a/../b.wav" and "b.wav", should meet at one cache
    // key; if this fails, the path as found serves as the key.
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
    // The clips themselves stay cached, so pointers from Load remain valid.
    for (auto& [path, clip] : Cache())
        clip->_native.reset();
}
} // namespace engine
