// The preferences store's reader: any file where the store lives opens as a store (the file's own, or a
// fresh one with the bad file moved aside), never a crash.
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
std::filesystem::path g_dir;

// Each input closes the store it opened, so only the folder is left.
void RemoveDir()
{
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetConsoleEnabled(false);
    g_dir = std::filesystem::temp_directory_path() / ("tessel-fuzz-prefs-" + std::to_string(getpid()));
    std::atexit(RemoveDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    std::filesystem::create_directories(g_dir, ec);
    {
        std::ofstream out(g_dir / engine::PlayerPrefs::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::Open(g_dir);
    std::size_t total = 0;
    for (const auto& entry : engine::PlayerPrefs::AllEntries())
        total += entry.key.size() + engine::PlayerPrefs::GetString(entry.key).size();
    // What was read must write back and read again.
    engine::PlayerPrefs::SetInt("fuzz", static_cast<int>(total));
    engine::PlayerPrefs::Close();
    return 0;
}
