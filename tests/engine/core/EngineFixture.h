#pragma once
#include "engine/core/FrameLoop.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Scene.h"
#include <gtest/gtest.h>
#include <memory>

// A fresh process for every test (every module's state reset in one call), with a scene of its own; frames
// are 1/60 s unless a test says otherwise.
class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::GlobalState::ResetAll();
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetActive(scene.get());
    }
    void TearDown() override
    {
        scene.reset();
        engine::GlobalState::ResetAll();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine::FrameLoop::Instance().StepFrames(n, dt); }

    std::unique_ptr<engine::Scene> scene;
};
