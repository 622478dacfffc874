// Writes a real preferences store for the prefs target's seed corpus: keys the game keeps, and a saved game
// built from a shipped level.
#include "engine/prefs/PlayerPrefs.h"
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " OUT_FILE SAVED_GAME_FILE\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out(argv[1]);
    std::ifstream in(argv[2], std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const fs::path dir = out.parent_path() / (out.filename().string() + ".store");
    fs::remove_all(dir);
    if (!engine::PlayerPrefs::Open(dir)) return 1;
    engine::PlayerPrefs::SetInt("Level", 4);
    engine::PlayerPrefs::SetInt("GameMode", 2);
    engine::PlayerPrefs::SetInt("Coins", 150);
    engine::PlayerPrefs::SetFloat("VibrationLevel", 0.5f);
    engine::PlayerPrefs::SetString("LastPlayedMode", "Timed");
    engine::PlayerPrefs::SetString("GameState_Timed", saved);
    engine::PlayerPrefs::Close();
    fs::copy_file(dir / engine::PlayerPrefs::kFileName, out, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
    return 0;
}
