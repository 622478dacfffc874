#pragma once
#include "Scripts/LevelsData/ContentTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// A throw-away content folder: tests write the few assets they need and load them by path.
class TempContent : public ::testing::Test
{
protected:
    std::filesystem::path root;

    void SetUp() override
    {
        // A parameterised case is named "Name/Param": one folder, not a folder inside another that would
        // stay.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        root = std::filesystem::temp_directory_path() /
               ("tessel-content-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::GlobalState::ResetAll();
        engine::AssetDatabase::SetContentRoot(root);
        Tessel::Scripts::LevelsData::ContentTypes::Register();
    }
    void TearDown() override
    {
        engine::GlobalState::ResetAll();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& json)
    {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
};
