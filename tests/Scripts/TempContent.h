#pragma once
#include "Scripts/LevelsData/ContentTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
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
        root = std::filesystem::temp_directory_path() /
               ("tessel-content-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
