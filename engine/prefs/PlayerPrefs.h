#pragma once
#include "engine/prefs/PrefEntry.h"
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// The persistent key-value store: ints, floats and strings, one type per key.
// Reads come from memory; Set and Delete mark keys dirty; Save writes every dirty key and deletion
// in one SQLite transaction, so a crash leaves the last saved state whole. Close (at quit) saves.
// A key read with another type's getter gives the default; a Set of another type replaces the key's
// type. Before Open (or after OpenInMemory) the store lives in memory only and Save keeps nothing.
// Main thread only.
class PlayerPrefs
{
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (or creates) <dir>/prefs.sqlite, saving and closing any store already open. A file that
    // cannot be opened or read is moved aside as prefs.sqlite.corrupt-<timestamp> (logged as an
    // error) and a fresh store is used. False only when no file store could be made at all; the
    // store then works in memory.
    static bool Open(const std::filesystem::path& dir);
    static void OpenInMemory();
    // Saves and closes; the store is then empty and in memory. The app calls it at quit, after the
    // quit hooks have run (a write after Close is logged once as lost).
    static void Close();
    static bool IsPersistent();
    static std::filesystem::path FilePath(); // empty in memory

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the pending changes; true when they are on disk (or there were none).
    static bool Save();
    // Runs after every Save that wrote to the file (a browser copies the file to its own storage then).
    static void OnSaved(std::function<void()> handler);

    // Every key, sorted, for tools and the automation dump.
    static std::vector<PrefEntry> AllEntries();
};
} // namespace engine
