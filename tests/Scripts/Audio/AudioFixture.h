#pragma once
// The game's two players built as the scene builds them, on the shipped sounds and the silent backend (which
// keeps account of every voice).
#include "Scripts/Audio/AudioPrefabs.h"
#include "Scripts/Audio/MusicBase.h"
#include "Scripts/Audio/SoundBase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/core/EngineFixture.h"
#include <string>
#include <vector>

class AudioFixture : public EngineFixture
{
protected:
    using SoundBase = Tessel::Scripts::Audio::SoundBase;
    using MusicBase = Tessel::Scripts::Audio::MusicBase;
    using AudioPrefabs = Tessel::Scripts::Audio::AudioPrefabs;

    void SetUp() override
    {
        EngineFixture::SetUp(); // the silent backend, a mixer at 0 dB, an empty store in memory
        engine::AudioClip::SetContentRoot(TESSEL_CONTENT_DIR);
        silent = engine::Audio::Silent();
        ASSERT_TRUE(silent);
    }

    // The players, started (one frame run).
    SoundBase* BuildSound()
    {
        players = players ? players : engine::GameObject::Create("Managers");
        SoundBase* sound = AudioPrefabs::AddSoundBase(players);
        Frames(1);
        return sound;
    }
    MusicBase* BuildMusic()
    {
        players = players ? players : engine::GameObject::Create("Managers");
        MusicBase* music = AudioPrefabs::AddMusicBase(players);
        Frames(1);
        return music;
    }

    // Names of the clips started since the last Clear, in order.
    std::vector<std::string> Started() const
    {
        std::vector<std::string> names;
        for (const auto& v : silent->History())
            names.push_back(v.clip);
        return names;
    }
    float Db(const char* parameter) const
    {
        float db = 1;
        EXPECT_TRUE(engine::AudioMixer::Main().GetFloat(parameter, db));
        return db;
    }

    engine::SilentAudioBackend* silent = nullptr;
    engine::GameObject* players = nullptr;
};
