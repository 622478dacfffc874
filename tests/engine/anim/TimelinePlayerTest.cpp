/*
 * Plays a one-second timeline that moves a child object, and checks the player's time, its playing
 * flag and the child's position. The fixture builds the player with automatic start switched off,
 * so a test calls Play itself and then runs frames of 1/60 s. Stop, Pause, SetTime, the wrap modes
 * and removal of the asset are each checked for what they do to time and to the written pose.
 */
#include "engine/anim/TimelinePlayer.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{
// 1 s: the child "Cloud" moves x 0 → 10 from 0.5 s to 1 s.
std::shared_ptr<TimelineAsset> CloudTimeline()
{
    // Curve times count from the track's start: at 0.75 s the clip is at 0.25 s, so x is 5. The
    // duration is the start plus the clip's last key, 0.5 + 0.5 = 1 s.
    auto asset =
        TimelineAsset::FromJson(nlohmann::json::parse(R"({ "tracks": [ { "path": "Cloud", "start": 0.5,
        "clip": { "curves": [ { "property": "Transform.localPosition.x", "keys": [[0, 0], [0.5, 10]] } ] } } ] })"),
                                "Clouds");
    EXPECT_TRUE(asset);
    return asset;
}
} // namespace

class TimelineFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Sky");
        // The name has to match the track's "path", which is looked up below the player's object.
        cloud = GameObject::Create("Cloud", go)->transform();
        player = go->AddComponent<TimelinePlayer>();
        player->playOnAwake = false;
        player->SetPlayableAsset(CloudTimeline());
    }
    TimelinePlayer* player = nullptr;
    Transform* cloud = nullptr;
};

TEST_F(TimelineFixture, PlaysByGameTimeAndStopRewinds)
{
    EXPECT_DOUBLE_EQ(player->duration(), 1.0);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    Frames(45); // 0.75 s
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.75, 1e-4);
    EXPECT_NEAR(cloud->localPosition().x, 5.0f, 1e-2f);
    int stops = 0;
    player->stopped = [&](TimelinePlayer&) { ++stops; };
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_EQ(stops, 1);
    // Further frames must not move the time of a stopped player.
    Frames(10);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST_F(TimelineFixture, PauseKeepsTimeAndSetTimeWritesThatFrame)
{
    player->Play();
    Frames(6);
    player->Pause();
    const double t = player->time();
    Frames(30);
    EXPECT_DOUBLE_EQ(player->time(), t);
    player->SetTime(0.9);
    // No frame runs in between, so SetTime itself writes the pose, even while paused: 0.9 - 0.5 =
    // 0.4 s into the track, 0.4 / 0.5 * 10 = 8.
    EXPECT_NEAR(cloud->localPosition().x, 8.0f, 1e-3f);
    player->SetTime(5);
    EXPECT_DOUBLE_EQ(player->time(), 1.0) << "clamped to the duration";
}

struct WrapCase
{
    TimelinePlayer::WrapMode mode;
    double expectedTime;
    bool stillPlaying;
};

class TimelineWrap : public TimelineFixture, public ::testing::WithParamInterface<WrapCase>
{
};

TEST_P(TimelineWrap, AtTheEnd)
{
    player->wrapMode = GetParam().mode;
    player->Play();
    Frames(75); // 1.25 s
    EXPECT_NEAR(player->time(), GetParam().expectedTime, 1e-4);
    EXPECT_EQ(player->isPlaying(), GetParam().stillPlaying);
    // Left out for Loop, whose time is back at 0.25 s, before the track starts.
    if (GetParam().mode != TimelinePlayer::WrapMode::Loop)
    {
        EXPECT_NEAR(cloud->localPosition().x, 10.0f, 1e-3f) << "the last frame stays";
    }
}

// After 1.25 s Hold stays at the end and still counts as playing, Loop is 0.25 s into its second
// pass, and None has stopped and rewound its time while the cloud keeps its last position.
INSTANTIATE_TEST_SUITE_P(Table, TimelineWrap,
                         ::testing::Values(WrapCase{TimelinePlayer::WrapMode::Hold, 1.0, true},
                                           WrapCase{TimelinePlayer::WrapMode::Loop, 0.25, true},
                                           WrapCase{TimelinePlayer::WrapMode::None, 0.0, false}));

TEST_F(TimelineFixture, RemovingTheAssetLeavesNothingToPlay)
{
    player->Play();
    Frames(3);
    player->SetPlayableAsset(nullptr);
    EXPECT_DOUBLE_EQ(player->duration(), 0.0);
    // The player gets one update to end the playback after its asset is gone; the duration is zero
    // at once.
    Frames(1);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(TimelineFixture, PlayOnAwakeStartsWhenEnabled)
{
    GameObject* go = GameObject::Create("Auto");
    // Inactive while the component and its asset are added, so the player is enabled with
    // everything in place. playOnAwake keeps its default here.
    go->SetActive(false);
    auto* p = go->AddComponent<TimelinePlayer>();
    p->SetPlayableAsset(CloudTimeline());
    go->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}
