/*
 * Gives asset tests small asset kinds to load and a fixture with a content directory of its own.
 * SetUp empties the directory, resets global state and only then points AssetDatabase at it; a
 * test adds files with Write, and TearDown resets the state before deleting them.
 */
#pragma once
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Data asset kinds shaped like the game's: a colour record, a record with references, a family.
struct ItemKind : engine::DataAsset
{
    engine::Color topColor = engine::Color::White();
    bool isTower = false;
    std::shared_ptr<ItemKind> next;
    void Read(const nlohmann::json& json) override;
};

struct LevelKind : engine::DataAsset
{
    int number = 0;
    void Read(const nlohmann::json& json) override;
};

struct LevelAsset : engine::DataAsset
{
    int rows = 8;
    int columns = 8;
    int timerDuration = 120;
    bool enableTimer = false;
    std::vector<std::shared_ptr<ItemKind>> cells;
    std::shared_ptr<LevelKind> levelType;
    void Read(const nlohmann::json& json) override;
};

struct ResourceAsset : engine::DataAsset
{
    virtual int DefaultValue() const = 0;
};

struct CoinsAsset : ResourceAsset
{
    int DefaultValue() const override { return 50; }
};

struct ResourceItemAsset : ResourceAsset
{
    int defaultValue = 0;
    int DefaultValue() const override { return defaultValue; }
    void Read(const nlohmann::json& json) override;
};

// A content directory of its own per test.
class AssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter tells apart the tests of one process, the process id those of processes
        // running side by side: process 41 gets names ending in 41-0, then 41-1.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("tessel-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids recur, so an earlier run may have left files under this name.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::GlobalState::ResetAll();
        engine::AssetDatabase::SetContentRoot(root);
    }
    void TearDown() override
    {
        engine::GlobalState::ResetAll();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& relative, const std::string& text)
    {
        const auto file = root / relative;
        // An ofstream creates no directories, so without this a nested path would silently write
        // nothing.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root;
};
