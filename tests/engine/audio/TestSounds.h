#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// The folder (under the build tree) this test process writes its sounds into. One per process: ctest runs the
// cases side by side, and a file rewritten while another process reads it would read back truncated.
inline std::string TestSoundsFolder()
{
    return "test-sounds-" + std::to_string(getpid());
}

// Removes this process's sound folder; fixtures that write tones call it when they end.
inline void RemoveTestSounds()
{
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(TESSEL_BINARY_DIR) / TestSoundsFolder(), ec);
}

// Writes a mono 16-bit sine tone of `seconds` as a WAV file under the build tree and returns its path.
inline std::string WriteTone(const std::string& name, float seconds, int rate = 8000)
{
    const std::filesystem::path dir = std::filesystem::path(TESSEL_BINARY_DIR) / TestSoundsFolder();
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".wav");
    const uint32_t samples = uint32_t(seconds * float(rate));
    const uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t(8000 * std::sin(6.2831853f * 440.0f * float(i) / float(rate)))));
    return file.string();
}

// Just the parts of an Ogg Vorbis stream a length reader looks at: the identification header on the first
// page and the granule position (samples) of the last page, `filler` bytes apart. Not decodable; the silent
// backend needs no more.
inline std::string WriteOggHeaders(const std::string& name, uint32_t rate, uint64_t samples,
                                   size_t filler = 0)
{
    const std::filesystem::path dir = std::filesystem::path(TESSEL_BINARY_DIR) / TestSoundsFolder();
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".ogg");
    std::ofstream out(file, std::ios::binary);
    auto put = [&](uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.put(char((v >> (8 * i)) & 0xff));
    };
    auto page = [&](uint64_t granule, int seq, const std::string& packet)
    {
        out.write("OggS", 4);
        put(0, 1);           // version
        put(seq ? 4 : 2, 1); // last page / first page
        put(granule, 8);
        put(1, 4); // serial
        put(uint64_t(seq), 4);
        put(0, 4); // checksum (not checked by readers of the length)
        put(1, 1); // one segment
        put(packet.size(), 1);
        out.write(packet.data(), std::streamsize(packet.size()));
    };
    std::string id("\x01vorbis", 7);
    id += std::string(4, '\0'); // vorbis version
    id += char(1);              // channels
    for (int i = 0; i < 4; ++i) // sample rate
        id += char((rate >> (8 * i)) & 0xff);
    id += std::string(13, '\0'); // bitrates, block sizes, framing
    page(0, 0, id);
    out.write(std::string(filler, '\x55').data(), std::streamsize(filler));
    page(samples, 1, std::string(10, '\0'));
    return file.string();
}
