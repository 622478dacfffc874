/*
 * Gives automation tests a small scene and a way to run a script against it. SetUp builds a root
 * with a recorder and a child with a click target; Run parses the text and hands the commands to a
 * runner, whose host comes from Host unless a test passes its own. The frames the runner steps
 * reach both components through Update, and tests then read the results through the recorder and
 * target pointers. Those pointers refer to objects in the fixture's scene, so they must not be
 * used after TearDown.
 */
#pragma once
#include "engine/automation/SceneDump.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// A tiny scene driven by scripts: a recorder that sees every frame's input, and a button-like object with a
// rectangle in screen space (bottom-left origin) that counts clicks made inside it.
class InputRecorder : public engine::Component
{
public:
    // One entry is added per Update, so the number of entries is also the number of frames a
    // script ran.
    struct FrameInput
    {
        engine::Vector2 mouse;
        bool down, held, up;
        bool keyDown, keyHeld, keyUp; // Space
        std::vector<engine::Touch> touches;
    };
    std::vector<FrameInput> frames;
    std::vector<bool> pauses;

    void Update() override
    {
        using engine::Input;
        frames.push_back({Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                          Input::GetMouseButtonUp(0), Input::GetKeyDown(engine::KeyCode::Space),
                          Input::GetKey(engine::KeyCode::Space), Input::GetKeyUp(engine::KeyCode::Space),
                          Input::touches()});
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class ClickTarget : public engine::Component
{
public:
    engine::Rect rect; // engine screen pixels
    int clicks = 0;

    void Update() override
    {
        using engine::Input;
        const engine::Vector2 m = Input::mousePosition();
        // The press is judged where it lands and remembered, because the release usually comes in
        // a later frame. Handling it before the release lets both count when they fall in one
        // frame.
        if (Input::GetMouseButtonDown(0)) _pressedInside = rect.Contains(m);
        if (Input::GetMouseButtonUp(0))
        {
            if (_pressedInside && rect.Contains(m)) ++clicks;
            // Cleared on every release, inside or not, so a later release cannot count on an old
            // press.
            _pressedInside = false;
        }
    }
    void DumpState(nlohmann::json& state) const override { state["clicks"] = clicks; }

private:
    bool _pressedInside = false;
};

class AutomationFixture : public EngineFixture
{
protected:
    // Scripts address a 200 x 100 window.
    static constexpr float kWidth = 200, kHeight = 100;

    void SetUp() override
    {
        // The base resets all module state and makes the scene active, so input and objects have
        // to be set up after it.
        EngineFixture::SetUp();
        engine::Input::Install();
        auto* root = engine::GameObject::Create("Root");
        recorder = root->AddComponent<InputRecorder>();
        auto* button = engine::GameObject::Create("Play Button", root);
        target = button->AddComponent<ClickTarget>();
        // Covers x 50 to 90 and y 10 to 30 from the bottom, with its centre at (70, 20).
        target->rect = {50, 10, 40, 20};
        engine::SceneDump::SetScreenRectProvider(
            [](engine::GameObject* go) -> std::optional<engine::Rect>
            {
                if (auto* t = go->GetComponent<ClickTarget>()) return t->rect;
                return std::nullopt;
            });
    }
    void TearDown() override
    {
        // The provider is set statically rather than on the scene, so it is taken away before the
        // scene goes.
        engine::SceneDump::SetScreenRectProvider({});
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    engine::ScriptHost Host(float dt = 1.0f / 60.0f)
    {
        engine::ScriptHost h;
        h.fixedDt = dt;
        h.windowSize = [] { return engine::Vector2(kWidth, kHeight); };
        return h;
    }

    // Parses and runs; fails the test on a parse error.
    int Run(const std::string& script, engine::ScriptHost host)
    {
        // EXPECT_TRUE records a parse error without leaving the function, so the runner is still
        // built from whatever commands came back.
        auto parsed = engine::ScriptParser::Parse(script);
        EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error->Message());
        engine::ScriptRunner runner(parsed.commands, std::move(host));
        return runner.Run();
    }
    int Run(const std::string& script) { return Run(script, Host()); }

    InputRecorder* recorder = nullptr;
    ClickTarget* target = nullptr;
};
