/*
 * Gives each test its own content and store on disk, so amounts can be followed through a
 * simulated restart. SetUp writes the assets, points the asset database at them and opens the
 * store; a test then calls BuildRegistry, which Get relies on. Restart drops both the registry and
 * the loaded assets, leaving the store as the one place an amount can come from.
 */
#pragma once
// A content folder with the three resources and a settings asset giving new players 7 coins, a
// preferences store on disk in a folder of its own, and a registry built over them.
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/core/EngineFixture.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ResourceFixture : public EngineFixture
{
protected:
    using ResourceManager = Tessel::Scripts::Data::ResourceManager;
    using ResourceObject = Tessel::Scripts::Data::ResourceObject;
    // Differs from the defaults of 0 and 3 below, so a test can tell which source an amount came
    // from.
    static constexpr int kStartCoins = 7;

    std::filesystem::path root;
    ResourceManager* manager = nullptr;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // Process id and test name together keep tests that run side by side apart.
        root = std::filesystem::temp_directory_path() /
               ("tessel-resources-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        Write("Variables/Coins", R"({"$type": "Coins", "sound": ""})");
        Write("Variables/Score", R"({"$type": "ResourceItem", "defaultValue": 0})");
        Write("Variables/TimedBestScore", R"({"$type": "ResourceItem", "defaultValue": 3})");
        Write("Settings/GameSettings", R"({"coins": )" + std::to_string(kStartCoins) + "}");
        engine::AssetDatabase::Reset();
        engine::AssetDatabase::SetContentRoot(root / "content");
        Tessel::Scripts::LevelsData::ContentTypes::Register();
        // The store opened by the base fixture is closed before the one on disk takes its place.
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(root / "data"));
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        // The store is closed before its folder is removed, and a store in memory is left for
        // whatever runs next.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenInMemory();
        engine::AssetDatabase::Reset();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& path, const std::string& json)
    {
        const auto file = root / "content" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of the statement, which writes the file out
        // before it is loaded.
        std::ofstream(file) << json;
    }

    ResourceManager* BuildRegistry()
    {
        manager = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
        return manager;
    }

    // What a restarted app sees: the store read back from disk, the assets loaded afresh, a new registry.
    void Restart()
    {
        if (manager) engine::Object::DestroyImmediate(manager->gameObject());
        manager = nullptr;
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(root / "data"));
        // Assets still loaded would keep their amounts in memory, and a value that was not stored
        // would pass as restored.
        engine::AssetDatabase::UnloadAll();
        BuildRegistry();
    }

    // Returns a reference, so a missing name has to throw; the test then fails with that name
    // instead of using a null pointer.
    ResourceObject& Get(const char* name)
    {
        ResourceObject* resource = manager->GetResource(name);
        if (!resource) throw std::runtime_error(std::string("no resource ") + name);
        return *resource;
    }
};
