#pragma once
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include <gtest/gtest.h>
#include <memory>

// A fresh scene and clock for every test; frames are 1/60 s unless a test says otherwise.
class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::FrameLoop::Instance().Reset();
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetActive(scene.get());
    }
    void TearDown() override
    {
        scene.reset();
        engine::FrameLoop::Instance().Reset();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine::FrameLoop::Instance().StepFrames(n, dt); }

    std::unique_ptr<engine::Scene> scene;
};
