/*
 * Pins down when the engine calls a component's hooks as objects are made, switched on and off,
 * copied, queried and destroyed. Test components append "label.Hook" strings to one shared event
 * list, and a test compares that list with the order it expects after running some frames. Tests
 * often clear the list again after their own set-up, so that the comparison covers just the step
 * in question. Two further components destroy objects or clear the scene from inside a hook, to
 * show what a running pass does then.
 */
#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// One list for all recorders, because the order between objects matters as much as the order
// within one.
std::vector<std::string> g_events;

// Logs each hook under its label. The label has to be in place before Awake runs, or the first
// events carry the default "r".
class Recorder : public Component
{
public:
    std::string label = "r";
    // Read in Start, so a test may still set it after Make returns: Start waits for the next
    // frame.
    bool deactivateSelfOnStart = false;

protected:
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override
    {
        g_events.push_back(label + ".Start");
        if (deactivateSelfOnStart) gameObject()->SetActive(false);
    }
    void Update() override { g_events.push_back(label + ".Update"); }
    void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { g_events.push_back(label + ".FixedUpdate"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

// Updates only: the passes learn that its class has no LateUpdate or FixedUpdate and skip it for those.
class UpdateOnly : public Component
{
public:
    std::string label = "u";

protected:
    void Update() override { g_events.push_back(label + ".Update"); }
};

class LifecycleTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The list is a global and outlives a test; events left by an earlier one would stand at
        // its front.
        g_events.clear();
    }
    // Awake and OnEnable wait for the scope to end, which happens on return, when the label is
    // already set. Make("a") therefore logs a.Awake and a.OnEnable, not r.Awake. A null parent
    // puts the object at the root of the scene.
    Recorder* Make(const std::string& label, GameObject* parent = nullptr)
    {
        ConstructionScope scope;
        auto* go = GameObject::Create(label, parent);
        auto* r = go->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};
} // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossTheFirstFrames)
{
    Make("a");
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_events.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}))
        << "FixedUpdate waits until Start has run";
    g_events.clear();
    // Same length as the first frame, but Start is now behind it, so the fixed step reaches the
    // object, ahead of Update.
    Frames(1, 0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ClassesWithoutAHookAreSkippedWithoutChangingWhoIsCalled)
{
    const auto makeUpdateOnly = [](const std::string& label)
    {
        ConstructionScope scope;
        GameObject::Create(label)->AddComponent<UpdateOnly>()->label = label;
    };
    Make("a");
    makeUpdateOnly("u");
    Make("b");
    // Takes the objects past Start and lets the passes find out which classes lack a hook, so the
    // next frame shows the settled order.
    Frames(3, 0.02f);
    g_events.clear();
    Frames(1, 0.02f);
    // A pass goes through the whole scene before the next one begins: u stands between a and b in
    // Update and is missing from the other two.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "u.Update",
                                                  "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    // Objects made once the passes have learnt: each class is called as before, in hierarchy order.
    makeUpdateOnly("u2");
    Make("c");
    g_events.clear();
    Frames(2, 0.02f);
    // Eleven events a frame. In the first, c gets Start but no FixedUpdate, as it had not started
    // when the fixed step ran: 2 + 1 + 5 + 3. In the second it joins a and b there: 3 + 5 + 3.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.Start",      "a.Update",
                                        "u.Update",      "b.Update",      "u2.Update",    "c.Update",
                                        "a.LateUpdate",  "b.LateUpdate",  "c.LateUpdate", "a.FixedUpdate",
                                        "b.FixedUpdate", "c.FixedUpdate", "a.Update",     "u.Update",
                                        "b.Update",      "u2.Update",     "c.Update",     "a.LateUpdate",
                                        "b.LateUpdate",  "c.LateUpdate"}));
}

// Make assigns the label after AddComponent, so an Awake run straight from AddComponent would log
// r.Awake here.
TEST_F(LifecycleTest, FieldsSetInsideAConstructionScopeAreSeenByAwake)
{
    Make("named");
    // Must end the test on failure, since front() on an empty vector is undefined.
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.front(), "named.Awake");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation)
{
    GameObject* go = nullptr;
    {
        ConstructionScope scope;
        go = GameObject::Create("x");
        // Switched off before the recorder is added, so the end of the scope finds no active
        // component to wake.
        go->SetActive(false);
        go->AddComponent<Recorder>()->label = "x";
    }
    EXPECT_TRUE(g_events.empty());
    go->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    g_events.clear();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"x.OnDisable", "x.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, AncestorActivationReachesDescendants)
{
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->gameObject());
    g_events.clear();
    // An object's own flag and its state in the hierarchy are separate. Switching off p leaves the
    // flag of c on, yet c becomes inactive and gets its OnDisable, after the parent's.
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    g_events.clear();
    // Already off through its parent, c logs nothing here. Its own flag is now off too, and that
    // keeps it out when p comes back.
    child->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable"}))
        << "a child inactive by itself stays asleep";
}

// Neither Update nor LateUpdate follows, although the object was active when the frame began.
TEST_F(LifecycleTest, DeactivationDuringStartStopsUpdateThatFrame)
{
    Recorder* r = Make("d");
    r->deactivateSelfOnStart = true;
    g_events.clear();
    Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"d.Start", "d.OnDisable"}));
}

// A destroyed object still gets Update and LateUpdate in the coming frame. The teardown hooks come
// after LateUpdate, and the child has both of its own before the parent gets its first.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst)
{
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->gameObject());
    // Uses up Start, so the frame compared below holds just the regular passes and the teardown.
    Frames(1);
    // Weak references read as empty once their target is gone, so they can still be asked after
    // the destruction, when the raw pointers must not be used.
    WeakRef<GameObject> weakParent(parent->gameObject());
    WeakRef<Recorder> weakChild(child);
    g_events.clear();
    Object::Destroy(parent->gameObject());
    EXPECT_TRUE(weakParent) << "still there until the frame ends";
    EXPECT_TRUE(g_events.empty());
    Frames(1, 0.001f); // short enough for no fixed step
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                                        "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(weakParent);
    EXPECT_FALSE(weakChild);
    EXPECT_TRUE(scene->roots().empty());
    g_events.clear();
    Frames(2);
    EXPECT_TRUE(g_events.empty()) << "no hook on a destroyed object";
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameTime)
{
    Recorder* r = Make("t");
    WeakRef<GameObject> w(r->gameObject());
    Object::Destroy(r->gameObject(), 0.5f);
    // 29 frames of 1/60 s make 0.483 s, short of the delay, and 31 make 0.517 s. Frame 30 falls on
    // the limit itself, where float rounding could decide, so nothing is checked there.
    Frames(29);
    EXPECT_TRUE(w);
    Frames(2);
    EXPECT_FALSE(w);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsObjectActive)
{
    Recorder* r = Make("e");
    Frames(1);
    g_events.clear();
    r->SetEnabled(false);
    Frames(1);
    // The one event comes from the switch itself; the frame after it adds no Update or LateUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string>{"e.OnDisable"}));
}

TEST_F(LifecycleTest, InstantiateBuildsAFreshCopyUnderTheParent)
{
    // The builder runs anew for each Instantiate, so two copies share no objects. It opens no
    // ConstructionScope, yet Awake sees labels set after AddComponent, so the hooks are held back
    // while the builder works.
    Prefab prefab("Piece",
                  [](GameObject* parent)
                  {
                      auto* root = GameObject::Create("Piece", parent);
                      root->AddComponent<Recorder>()->label = "root";
                      GameObject::Create("Block", root)->AddComponent<Recorder>()->label = "block";
                      return root;
                  });
    auto* holder = GameObject::Create("Holder");
    GameObject* a = Instantiate(prefab, holder);
    GameObject* b = Instantiate(prefab, holder);
    EXPECT_EQ(a->name(), "Piece(Clone)");
    EXPECT_NE(a, b);
    EXPECT_EQ(holder->childCount(), 2);
    EXPECT_EQ(a->Find("Block")->parent(), a);
    // A template named by a path gives its copy the last part, so object paths still reach the copy.
    const Prefab byPath("Popups/Piece",
                        [](GameObject* parent) { return GameObject::Create("Piece", parent); });
    GameObject* c = Instantiate(byPath, holder);
    EXPECT_EQ(c->name(), "Piece(Clone)");
    // Three children bear this name by now, and Find returns the first of them.
    EXPECT_EQ(holder->Find("Piece(Clone)"), a);
    // This copy carries no recorder, so removing it leaves the event list as the first two copies
    // wrote it.
    Object::DestroyImmediate(c);
    // Waking goes object by object: root gets both Awake and OnEnable before block gets its Awake.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "block.Awake", "block.OnEnable",
                                        "root.Awake", "root.OnEnable", "block.Awake", "block.OnEnable"}));
}

TEST_F(LifecycleTest, QueriesFollowHierarchyOrderAndActivity)
{
    Recorder* a = Make("a");
    Recorder* b = Make("b", a->gameObject());
    Recorder* c = Make("c");
    // Off, but still in the tree: the plain type search passes over b, while the search with the
    // flag set and the search by path reach it.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, c}));
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, b, c}));
    // Searches down and up begin with the object itself, so a finds its own recorder and b finds
    // its own.
    EXPECT_EQ(a->gameObject()->GetComponentInChildren<Recorder>(), a);
    EXPECT_EQ(b->gameObject()->GetComponentInParent<Recorder>(true), b);
    EXPECT_EQ(FindObjectOfType<Recorder>(), a);
    EXPECT_EQ(scene->Find("a/b"), b->gameObject());
    EXPECT_EQ(b->gameObject()->Path(), "a/b");
}

TEST_F(LifecycleTest, SiblingOrderAndReparentingKeepWorldPlacement)
{
    auto* root = GameObject::Create("root");
    auto* x = GameObject::Create("x", root);
    auto* y = GameObject::Create("y", root);
    auto* z = GameObject::Create("z", root);
    // The children go from x, y, z to y, z, x here, and to z, y, x once z is put at index 0.
    x->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(root->GetChild(2), x);
    z->SetSiblingIndex(0);
    EXPECT_EQ(z->GetSiblingIndex(), 0);

    auto* other = GameObject::Create("other");
    other->transform()->SetPosition({10, 5, 0});
    other->transform()->SetLocalScale({2, 2, 1});
    y->transform()->SetPosition({4, 1, 0});
    // Keeps the world placement, so the local values have to change: x becomes (4 - 10) / 2 = -3
    // and the scale 1 / 2 = 0.5.
    y->SetParent(other, true);
    EXPECT_NEAR(y->transform()->position().x, 4.0f, 1e-5);
    EXPECT_NEAR(y->transform()->localPosition().x, -3.0f, 1e-5);
    EXPECT_NEAR(y->transform()->localScale().x, 0.5f, 1e-5);
}

TEST_F(LifecycleTest, EulerAnglesRoundTrip)
{
    auto* go = GameObject::Create("r");
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 1e-3);
    go->transform()->SetLocalEulerAngles({0, 0, -45});
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 315.0f, 1e-3);
    // A turn by -45 degrees takes (1, 0, 0) to (cos 45, -sin 45), about (0.707, -0.707).
    const Vector3 p = go->transform()->TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(p.y, -std::sqrt(0.5f), 1e-5);
}

namespace
{
// Destroys its victim at once, in the middle of the Update pass that is calling it.
class Killer : public Component
{
public:
    WeakRef<GameObject> victim;
    bool removeComponentOnly = false;

protected:
    void Update() override
    {
        // Reads as empty after the whole object has been destroyed, so later Updates do nothing.
        // When just the component is removed, the object lives on and the reference stays set.
        if (!victim) return;
        if (removeComponentOnly)
            Object::DestroyImmediate(victim->GetComponent<Recorder>());
        else
            Object::DestroyImmediate(victim.Get());
    }
};
} // namespace

TEST_F(LifecycleTest, DestroyingAtOnceDuringAPassSkipsTheRestOfItSafely)
{
    for (bool componentOnly : {false, true})
    {
        // Made before the victim, so its Update comes first and the victim's is still ahead in the
        // same pass.
        auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
        Recorder* victim = Make("v");
        killer->victim = victim->gameObject();
        killer->removeComponentOnly = componentOnly;
        Frames(1, 0.001f); // Start for both; the killer strikes in its first Update
        EXPECT_TRUE(std::find(g_events.begin(), g_events.end(), "v.Update") == g_events.end())
            << componentOnly;
        EXPECT_TRUE(std::find(g_events.begin(), g_events.end(), "v.OnDestroy") != g_events.end())
            << componentOnly;
        g_events.clear();
        Frames(2, 0.001f);
        EXPECT_TRUE(g_events.empty()) << componentOnly;
        // Takes away this round's killer, so the next round starts from a bare scene.
        scene->Clear();
    }
}

namespace
{
// Clears the scene from the hook it is told to.
class Clearer : public Component
{
public:
    // Compared with the name each override passes in; a hook that does not match does nothing.
    std::string hook;

protected:
    void FixedUpdate() override { ClearIf("FixedUpdate"); }
    void Update() override { ClearIf("Update"); }
    void LateUpdate() override { ClearIf("LateUpdate"); }
    void OnApplicationPause(bool) override { ClearIf("OnApplicationPause"); }
    void OnApplicationQuit() override { ClearIf("OnApplicationQuit"); }
    void OnDestroy() override { ClearIf("OnDestroy"); }

private:
    void ClearIf(const char* name)
    {
        if (hook == name) Scene::Active()->Clear();
    }
};
} // namespace

// A pass walks raw pointers to the components it collected: a Clear from inside it would free them under the
// pass. It is refused with one error and the pass goes on; outside a pass Clear still works.
TEST_F(LifecycleTest, ClearingTheSceneFromInsideAHookPassIsRefused)
{
    for (const char* hook :
         {"FixedUpdate", "Update", "LateUpdate", "OnApplicationPause", "OnApplicationQuit"})
    {
        SCOPED_TRACE(hook);
        GameObject::Create("clearer")->AddComponent<Clearer>()->hook = hook;
        // Stands behind the clearer in hierarchy order, so a pass that broke off at the refusal
        // would leave out this recorder's event.
        Make("after");
        // Gets Start out of the way, since FixedUpdate waits for it. With Update or LateUpdate
        // chosen, a refused clear already happens in this frame, so the event list is emptied and
        // the log capture begun after it.
        Frames(1, 0.001f);
        g_events.clear();
        LogCapture log;
        Frames(1, 0.03f); // one fixed step
        scene->BroadcastApplicationPause(true);
        scene->BroadcastApplicationQuit();
        // Each of the five hooks runs once after the capture begins, so whichever is chosen asks
        // for one clear and leaves one line.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "clearing the scene from inside a hook pass is refused"));
        EXPECT_EQ(scene->roots().size(), 2u);
        EXPECT_NE(std::find(g_events.begin(), g_events.end(), "after.LateUpdate"), g_events.end());
        // No pass is running now, so the same call goes through, and it empties the scene for the
        // next hook.
        scene->Clear();
        EXPECT_TRUE(scene->roots().empty());
    }
    // Clearing from a hook that Clear itself runs.
    GameObject::Create("clearer")->AddComponent<Clearer>()->hook = "OnDestroy";
    Make("other");
    LogCapture log;
    // This call runs OnDestroy, which calls Clear again. The inner call leaves one log line, and
    // the outer one still empties the scene.
    scene->Clear();
    EXPECT_TRUE(scene->roots().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}
