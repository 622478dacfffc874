#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Writes a mono 16-bit sine tone of `seconds` as a WAV file under the build tree and returns its path.
inline std::string WriteTone(const std::string& name, float seconds, int rate = 8000)
{
    const std::filesystem::path dir = std::filesystem::path(TESSEL_BINARY_DIR) / "test-sounds";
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
