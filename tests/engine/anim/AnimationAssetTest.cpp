/*
 * Checks that animation assets load correctly from JSON files on disk. The fixture gives a test
 * its own empty content folder, the test writes its files there, and AssetDatabase is then asked
 * for them by path without the ".json" ending. One test follows a controller's references to its
 * clips, the other gives files that parse as JSON but hold the wrong content. Log lines are
 * checked beside the returned pointers, since a missing clip and a malformed file are reported at
 * different levels.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace engine;

// Controllers, clips and timelines as files under a scratch content folder.
class AnimationAssets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One folder per process and test: ctest runs the cases of this file side by side.
        root = std::filesystem::path(TESSEL_BINARY_DIR) /
               ("anim-test-content-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Animations");
        // The reset comes before SetContentRoot, so the root chosen here is the last setting made.
        engine::GlobalState::ResetAll();
        AssetDatabase::SetContentRoot(root);
    }
    void TearDown() override
    {
        engine::GlobalState::ResetAll();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text)
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and a Load right after it reads the whole text.
        std::ofstream(root / (path + ".json")) << text;
    }
    std::filesystem::path root;
};

TEST_F(AnimationAssets, ControllerStatesFindTheirClipsByPath)
{
    Write(
        "Animations/Press",
        R"({ "length": 0.3, "curves": [ { "property": "Transform.localScale.x", "keys": [[0, 1], [0.3, 0.9]] } ] })");
    // "Animations/Missing" is never written, yet the controller itself must still load.
    Write("Animations/Button",
          R"({ "layers": [ { "states": [ { "name": "Pressed", "clip": "Animations/Press" },
                                                             { "name": "Lost", "clip": "Animations/Missing" } ] } ] })");
    LogCapture log;
    auto controller = AssetDatabase::Load<AnimatorController>("Animations/Button");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->name(), "Button");
    const auto& states = controller->layers[0].states;
    ASSERT_TRUE(states[0].clip);
    EXPECT_FLOAT_EQ(states[0].clip->length(), 0.3f);
    EXPECT_EQ(states[0].clip, AssetDatabase::Load<AnimationClip>("Animations/Press"))
        << "one shared clip per path";
    EXPECT_FALSE(states[1].clip) << "a missing clip leaves an empty state";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator controller 'Button': clip 'Animations/Missing' of "
                                                "state 'Lost' not found; the state is empty"));
}

TEST_F(AnimationAssets, MalformedFilesFailTheLoad)
{
    Write("Animations/Broken", R"({ "layers": [ { "states": [ { "name": "A" } ], "defaultState": "Z" } ] })");
    Write("Animations/BadTimeline", R"({ "tracks": 3 })");
    LogCapture log;
    EXPECT_FALSE(AssetDatabase::Load<AnimatorController>("Animations/Broken"));
    EXPECT_FALSE(AssetDatabase::Load<TimelineAsset>("Animations/BadTimeline"));
    // The flag gathers over all captured lines, because the timeline's failure may log lines of
    // its own beside the one looked for.
    bool mentioned = false;
    for (const auto& line : log.Lines())
        mentioned |=
            line.level == LogLevel::Error && line.text.find("unknown default state 'Z'") != std::string::npos;
    EXPECT_TRUE(mentioned);
}
