#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <string>

// A scene with a 1080 x 1920 screen, an overlay canvas (scale 1) and an event system.
class UiFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    static engine::RectTransform* Rect(engine::GameObject* go) { return engine::RectTransform::Of(go); }

    // A rectangle centred at `center` (relative to the parent's centre) of `size`.
    engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                    engine::Vector2 center, engine::Vector2 size)
    {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : canvasGo);
        auto* rt = Rect(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return rt;
    }
    engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                             engine::Vector2 size)
    {
        return MakeRect(name, parent, center, size)->gameObject()->AddComponent<engine::Image>();
    }

    // Pointer steps straight to the event system (screen pixels from the bottom-left), as a pointer of its
    // own so the input layer's mouse does not mix in.
    static constexpr int kTestPointer = 100;
    void Press(engine::Vector2 p, int id = kTestPointer)
    {
        events->ProcessPointer({id, p, true, false, {0, 0}});
    }
    void Move(engine::Vector2 p, int id = kTestPointer)
    {
        events->ProcessPointer({id, p, false, false, {0, 0}});
    }
    void Release(engine::Vector2 p, int id = kTestPointer)
    {
        events->ProcessPointer({id, p, false, true, {0, 0}});
    }
    void Click(engine::Vector2 p)
    {
        Press(p);
        Release(p);
    }
    // Press at `from`, move to `to` in `steps`, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};
