// The scene keeps its list of active components between frames; every kind of change must reach the next
// pass.
#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace
{
std::string g_updates;

class Ticker : public Component
{
public:
    std::string label;
    std::function<void()> onUpdate;

protected:
    void Update() override
    {
        g_updates += label;
        if (onUpdate) std::exchange(onUpdate, {})();
    }
    void LateUpdate() override { g_updates += "."; }
};

class SceneActiveListTest : public EngineFixture
{
protected:
    // a (with child b) and c, at the root; one frame run so the list is made.
    void SetUp() override
    {
        EngineFixture::SetUp();
        a = Make("a", nullptr);
        b = Make("b", a->gameObject());
        c = Make("c", nullptr);
        Frames(1);
    }
    static Ticker* Make(const std::string& label, GameObject* parent)
    {
        auto* t = GameObject::Create(label, parent)->AddComponent<Ticker>();
        t->label = label;
        return t;
    }
    // Who updated in one frame, in order (a "." per late update).
    std::string Frame()
    {
        g_updates.clear();
        Frames(1);
        return g_updates;
    }

    Ticker* a = nullptr;
    Ticker* b = nullptr;
    Ticker* c = nullptr;
};
} // namespace

TEST_F(SceneActiveListTest, EveryKindOfChangeReachesTheNextFrame)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        const char* frame; // the frame after the change
    };
    const Case cases[] = {
        {"nothing", [] {}, "abc..."},
        {"object created", [] { Make("d", nullptr); }, "abcd...."},
        {"object destroyed", [this] { Object::DestroyImmediate(c->gameObject()); }, "ab.."},
        {"parent deactivated", [this] { a->gameObject()->SetActive(false); }, "c."},
        {"component disabled", [this] { b->SetEnabled(false); }, "ac.."},
        {"component added", [this] { c->gameObject()->AddComponent<Ticker>()->label = "e"; }, "abce...."},
        {"component removed", [this] { Object::DestroyImmediate(b); }, "ac.."},
        {"reparented", [this] { b->transform()->SetParent(c->transform()); }, "acb..."},
        {"sibling order", [this] { c->transform()->SetAsFirstSibling(); }, "cab..."},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        // The same scene each time, from a frame that made its list.
        scene.reset();
        SetUp();
        k.change();
        EXPECT_EQ(Frame(), k.frame);
    }
}

TEST_F(SceneActiveListTest, ChangesUndoneComeBackInTheirPlace)
{
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(Frame(), "c.");
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Frame(), "ac..");
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), "abc...");
    EXPECT_EQ(Frame(), "abc...");
}

TEST_F(SceneActiveListTest, APassWalksWhatWasActiveWhenItBegan)
{
    // Added during an update: not updated in the pass that made it, but its late update comes and its first
    // update is the next frame's.
    a->onUpdate = [this] { Make("n", c->gameObject()); };
    // Disabled during an update: skipped for the rest of the frame.
    b->onUpdate = [this] { c->SetEnabled(false); };
    EXPECT_EQ(Frame(), "ab..");
    EXPECT_EQ(Frame(), "abn...");
}
