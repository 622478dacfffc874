/*
 * Checks the JSON that SceneDump builds from a live scene and the JSON that PrefsDump builds from
 * the preference store. The scene tests change the fixture's scene, take a dump and look objects
 * up by their path. Rectangles in the dump come from the provider the fixture installs, so a test
 * can take it away to see the difference. The preference tests use no fixture, so each one opens,
 * empties and closes the store itself.
 */
#include "AutomationFixture.h"
#include "engine/automation/PrefsDump.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace
{
class Health : public Component
{
public:
    int hp = 3;
    void DumpState(nlohmann::json& s) const override { s["hp"] = hp; }
};
class Label : public Component
{
public:
    void DumpState(nlohmann::json& s) const override { s["text"] = "Play"; }
};
// Added between two working components in the test below, to show that state written before and
// after the exception is kept.
class Throws : public Component
{
public:
    void DumpState(nlohmann::json&) const override { throw std::runtime_error("broken"); }
};

class SceneDumpTest : public AutomationFixture
{
protected:
    nlohmann::json Dump()
    {
        nlohmann::json j;
        SceneDump::Build(*scene, {kWidth, kHeight}, j);
        return j;
    }
    // Returns a pointer into the dump it is given, or null when no object has that path. The dump
    // must outlive the pointer: a temporary one is good only within the same expression. The const
    // operator[] also requires the "objects" and "path" keys to exist.
    static const nlohmann::json* Find(const nlohmann::json& dump, const std::string& path)
    {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
};

TEST_F(SceneDumpTest, TopLevelKeys)
{
    Frames(3);
    const auto j = Dump();
    EXPECT_EQ(j["frame"], 3);
    EXPECT_NEAR(j["time"].get<double>(), Time::time(), 1e-9);
    EXPECT_EQ(j["screen"], nlohmann::json::array({200, 100}));
    ASSERT_TRUE(j["objects"].is_array());
}

// The safe area, as the platform sets it (a phone's notch, a browser's insets), in window pixels from the
// top-left; the whole screen when the platform sets none.
TEST_F(SceneDumpTest, SafeAreaIsInWindowPixelsFromTheTopLeft)
{
    // Gives Screen the same 200 x 100 size that Dump passes to Build, so the default safe area can
    // be compared with the whole window.
    Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
    EXPECT_EQ(Dump()["safeArea"], nlohmann::json::array({0, 0, 200, 100}));
    // The margins above and below differ, 20 and 100 - 20 - 70 = 10, so a y measured from the
    // bottom would give 10 and fail.
    Screen::SetSafeAreaFromTopLeft({10, 20, 180, 70});
    EXPECT_EQ(Dump()["safeArea"], nlohmann::json::array({10, 20, 180, 70}));
}

TEST_F(SceneDumpTest, ObjectsInHierarchyOrderWithPathsFlagsTagsAndComponents)
{
    auto* root = scene->Find("Root");
    auto* hidden = GameObject::Create("Hidden", root);
    auto* inner = GameObject::Create("Inner", hidden);
    inner->SetTag("Cell");
    inner->AddComponent<Health>();
    // Only the parent is switched off. Inner keeps its own flag but is inactive in the hierarchy,
    // and both must still be in the dump.
    hidden->SetActive(false);
    GameObject::Create("Second Root");

    const auto j = Dump();
    std::vector<std::string> paths;
    for (const auto& o : j["objects"])
        paths.push_back(o["path"]);
    // Children come right after their parent, so Inner is listed before the second root.
    EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Play Button", "Root/Hidden", "Root/Hidden/Inner",
                                               "Second Root"}));

    const auto* o = Find(j, "Root/Hidden/Inner");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ((*o)["name"], "Inner");
    EXPECT_EQ((*o)["activeSelf"], true);
    EXPECT_EQ((*o)["activeInHierarchy"], false);
    EXPECT_EQ((*o)["tag"], "Cell");
    // Transform is listed although the test never added it.
    EXPECT_EQ((*o)["components"], nlohmann::json::array({"Transform", "Health"}));
    EXPECT_EQ((*Find(j, "Root/Hidden"))["activeSelf"], false);
    EXPECT_EQ((*Find(j, "Root"))["tag"], "Untagged");
}

TEST_F(SceneDumpTest, StateMergesEveryComponentAndSurvivesOneThatThrows)
{
    auto* go = GameObject::Create("Thing");
    // Differs from the default of 3, so the dump must have read the live value.
    go->AddComponent<Health>()->hp = 7;
    go->AddComponent<Throws>();
    go->AddComponent<Label>();
    const auto j = Dump();
    const auto* o = Find(j, "Thing");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ((*o)["state"]["hp"], 7);
    EXPECT_EQ((*o)["state"]["text"], "Play");
    EXPECT_TRUE((*o)["state"].is_object());
}

TEST_F(SceneDumpTest, ScreenRectIsFlippedToTheTopLeftAndOnlyPresentWithARectangle)
{
    const auto j = Dump();
    // Screen (50, 10, 40, 20) from the bottom-left of a 100 px tall window is (50, 70, 40, 20) from the top.
    EXPECT_EQ((*Find(j, "Root/Play Button"))["screenRect"], nlohmann::json::array({50.0, 70.0, 40.0, 20.0}));
    // Root has no ClickTarget, so the provider returns nullopt and the key is absent rather than
    // null.
    EXPECT_FALSE(Find(j, "Root")->contains("screenRect"));

    SceneDump::SetScreenRectProvider({});
    EXPECT_FALSE(Find(Dump(), "Root/Play Button")->contains("screenRect"));
}

TEST_F(SceneDumpTest, DestroyedComponentsAndObjectsAreLeftOut)
{
    auto* go = GameObject::Create("Gone");
    auto* keep = GameObject::Create("Kept");
    auto* h = keep->AddComponent<Health>();
    Object::Destroy(go);
    Object::Destroy(h);
    // A frame runs between the destruction and the dump, so this says nothing about a dump taken
    // in the same frame.
    Frames(1);
    const auto j = Dump();
    EXPECT_EQ(Find(j, "Gone"), nullptr);
    EXPECT_EQ((*Find(j, "Kept"))["components"], nlohmann::json::array({"Transform"}));
}

TEST(PrefsDump, EveryKeyWithItsTypeAndValue)
{
    PlayerPrefs::OpenInMemory();
    // The whole object is compared below, so a key left by an earlier test would fail it.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Coins", 250);
    PlayerPrefs::SetFloat("musicVolume", 0.5f);
    PlayerPrefs::SetString("Language", "fa");
    nlohmann::json j;
    ASSERT_TRUE(PrefsDump::Build(j));
    // Key order does not matter in this comparison, and 0.5 is exact as a float, so the value
    // matches without a tolerance.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"Coins":{"type":"int","value":250},
        "musicVolume":{"type":"float","value":0.5},"Language":{"type":"string","value":"fa"}})"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
}

TEST(PrefsDump, SetValueWritesTheLiveStoreWithItsType)
{
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::DeleteAll();
    // Stored as a string first, so the int written next has to replace the type as well as the
    // value.
    PlayerPrefs::SetString("tutorial", "was a string");
    ASSERT_TRUE(PrefsDump::SetValue("tutorial", "int", "1"));
    ASSERT_TRUE(PrefsDump::SetValue("VibrationLevel", "float", "0.5"));
    ASSERT_TRUE(PrefsDump::SetValue("Language", "string", "fa ir"));
    nlohmann::json j;
    ASSERT_TRUE(PrefsDump::Build(j));
    EXPECT_EQ(j, nlohmann::json::parse(R"({"tutorial":{"type":"int","value":1},
        "VibrationLevel":{"type":"float","value":0.5},"Language":{"type":"string","value":"fa ir"}})"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
}
} // namespace
