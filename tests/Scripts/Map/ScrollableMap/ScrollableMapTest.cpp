// The scrollable map: pins for every level and none past the last, their states after unlocking, tapping a
// pin, the scroll that centres the current level in the view's own units, the glide after a win, and the
// decorations inside the content.
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Map/ScrollableMap/CloudAnimation.h"
#include "Scripts/Map/ScrollableMap/LevelPin.h"
#include "Scripts/Map/ScrollableMap/MapObjectAppearance.h"
#include "Scripts/Map/ScrollableMap/PatrollingParticle.h"
#include "Scripts/Map/ScrollableMap/ScrollMap.h"
#include "Scripts/Map/ScrollableMap/ScrollableMapManager.h"
#include "Scripts/Map/ScrollableMap/SimpleMapDecorator.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/Scripts/Map/MapFixture.h"

using namespace Tessel::Scripts;
using namespace Tessel::Scripts::Map::ScrollableMap;
using Enums::EMapType;

namespace
{
class ScrollableMapTest : public MapFixture
{
protected:
    ScrollableMapManager* Map() const { return ScrollableMapManager::instance(); }
    ScrollMap* Scroll() const { return Map()->scrollMap.Get(); }
    // Where a point of the content stands in the view, from the view's middle, in the view's units.
    float FromMiddle(engine::Vector3 world) const
    {
        const engine::RectTransform* view = Scroll()->scrollView->viewport();
        const engine::Rect box = view->rect();
        return view->InverseTransformPoint(world).y - (box.y + box.height * 0.5f);
    }
    static std::string StateOf(const LevelPin* pin)
    {
        return pin->isLocked ? "locked" : (pin->IsCurrent() ? "current" : "unlocked");
    }
};
} // namespace

TEST(ScrollableMapRepetitions, EnoughStretchesForEveryLevelAndNoneWithoutPins)
{
    struct Case
    {
        int total, base, repetitions;
    };
    for (const Case& c : {Case{100, 30, 3}, Case{20, 30, 1}, Case{30, 10, 2}, Case{31, 10, 3},
                          Case{500, 10, 49}, // no cap: every level keeps its pin
                          Case{10, 0, 0}, Case{0, 0, 0}})
        EXPECT_EQ(ScrollableMapManager::RepetitionsFor(c.total, c.base), c.repetitions)
            << c.total << " levels, " << c.base << " pins";
}

TEST_F(ScrollableMapTest, EveryLevelHasOnePinMarkedAgainstTheCurrentLevel)
{
    OpenMap(EMapType::Scrollable, 12);
    ASSERT_TRUE(Map() && Map()->IsStarted());
    const auto pins = Map()->Pins();
    const int total = System::GameDataManager::LevelCount();
    ASSERT_EQ(total, 60);
    std::vector<int> numbers;
    for (const LevelPin* pin : pins)
    {
        if (!pin->gameObject()->activeSelf()) continue;
        numbers.push_back(pin->number);
        EXPECT_EQ(pin->gameObject()->name(), "Level_" + std::to_string(pin->number));
        EXPECT_EQ(StateOf(pin), pin->number < 12 ? "unlocked" : (pin->number == 12 ? "current" : "locked"))
            << "pin " << pin->number;
    }
    std::vector<int> expected(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        expected[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(numbers, expected);
    // The path climbs: each stretch starts above the last.
    for (size_t i = 1; i < Map()->debugPath.size(); ++i)
        EXPECT_GE(Map()->debugPath[i].y, Map()->debugPath[i - 1].y);

    const engine::Transform* marker = Map()->levelsGrid->Find("CurrentLevelMarker");
    ASSERT_TRUE(marker);
    const engine::Vector3 pin12 = Map()->PinOf(12)->transform()->position();
    EXPECT_NEAR(marker->position().x, pin12.x, 0.01f);
    EXPECT_NEAR(marker->position().y, pin12.y, 0.01f);

    // Winning level 12 opens 13 at the next visit.
    LeaveMap();
    System::GameDataManager::UnlockLevel(13);
    loader->StartMapScene();
    Frames(2);
    EXPECT_EQ(StateOf(Map()->PinOf(12)), "unlocked");
    EXPECT_EQ(StateOf(Map()->PinOf(13)), "current");
    EXPECT_EQ(StateOf(Map()->PinOf(14)), "locked");
    EXPECT_NEAR(marker->position().y, Map()->PinOf(13)->transform()->position().y, 0.01f);
}

TEST_F(ScrollableMapTest, TappingAnOpenedPinPlaysItsLevelAndALockedOneDoesNothing)
{
    OpenMap(EMapType::Scrollable, 6);
    Map()->PinOf(9)->GetComponent<GUI::CustomButton>()->Click();
    Frames(2);
    EXPECT_EQ(CurrentScreen(), "Map");
    Map()->PinOf(2)->GetComponent<GUI::CustomButton>()->Click();
    Frames(2);
    EXPECT_EQ(CurrentScreen(), "Game");
    EXPECT_EQ(LevelPath(), "Levels/Level_2") << "a won level is played again";
}

// An authored stretch longer than the levels, or "Level" past the last one, must not open a level that does
// not exist.
TEST_F(ScrollableMapTest, APinPastTheLastLevelIsHiddenAndOpensNothing)
{
    const int last = System::GameDataManager::LevelCount();
    OpenMap(EMapType::Scrollable, last + 1);
    engine::GameObject* extra =
        engine::Instantiate(*Map()->levelPinTemplate, Map()->levelsGrid->gameObject());
    extra->GetComponent<LevelPin>()->SetNumber(last + 1);
    Map()->UpdateLevelPinsAfterWin();
    EXPECT_FALSE(extra->activeSelf());
    Map()->OpenLevel(last + 1);
    Frames(2);
    EXPECT_EQ(CurrentScreen(), "Map");
    // No pin is current; the marker and the view go to the last opened pin.
    EXPECT_EQ(StateOf(Map()->PinOf(last)), "unlocked");
    EXPECT_NEAR(Map()->GetPositionOpenedLevel().y, Map()->PinOf(last)->transform()->position().y, 0.01f);
}

// The offset is worked out in the view's units: the same level sits at the same place whatever the window's
// pixels, and the view never scrolls past the content's ends.
TEST_F(ScrollableMapTest, TheCurrentLevelIsCentredInTheViewsUnitsOnEveryWindowSize)
{
    std::vector<float> offsets;
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{1080, 1920}, {540, 960}, {720, 1600}})
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        OpenMap(EMapType::Scrollable, 16);
        EXPECT_NEAR(FromMiddle(Map()->PinOf(16)->transform()->position()), 0, 1.0f);
        offsets.push_back(Scroll()->Offset());
        LeaveMap();
    }
    EXPECT_NEAR(offsets[1], offsets[0], 1.0f);
    EXPECT_LT(offsets[0], 0) << "the content moved down to bring level 16 up";

    // Level 1 stands low on the map: the view stays at the content's bottom instead of leaving a gap.
    OpenMap(EMapType::Scrollable, 1);
    EXPECT_FLOAT_EQ(Scroll()->Offset(), 0);
    nlohmann::json state;
    Map()->DumpState(state);
    EXPECT_EQ(state["currentLevel"], 1);
    EXPECT_EQ(state["scrollOffset"], 0);
    ASSERT_EQ(state["pins"].size(), 60u);
    EXPECT_EQ(state["pins"][0], (nlohmann::json{{"level", 1}, {"state", "current"}}));
    EXPECT_EQ(state["pins"][1], (nlohmann::json{{"level", 2}, {"state", "locked"}}));
}

TEST_F(ScrollableMapTest, AfterAWinTheViewGlidesFromTheWonLevelToTheNewOne)
{
    OpenMap(EMapType::Scrollable, 14);
    const float before = Scroll()->Offset();
    LeaveMap();
    System::GameDataManager::UnlockLevel(15);
    loader->StartMapScene();
    Frames(1);
    EXPECT_TRUE(Scroll()->IsGliding());
    EXPECT_NEAR(Scroll()->Offset(), before, 40.0f) << "it starts on the level just won";
    Frames(70);
    EXPECT_FALSE(Scroll()->IsGliding());
    EXPECT_NEAR(FromMiddle(Map()->PinOf(15)->transform()->position()), 0, 1.0f);
    // A visit without a new level jumps straight there.
    LeaveMap();
    loader->StartMapScene();
    Frames(1);
    EXPECT_FALSE(Scroll()->IsGliding());
}

TEST_F(ScrollableMapTest, DecorationsLieInsideTheContentOnAlternateSidesAndPopInOnce)
{
    OpenMap(EMapType::Scrollable, 1);
    SimpleMapDecorator* decorator = Map()->decorator.Get();
    ASSERT_TRUE(decorator);
    const engine::RectTransform* content = decorator->content.Get();
    const engine::Rect box = content->rect();
    std::vector<MapObjectAppearance*> decorations;
    for (int i = 0; i < decorator->root->childCount(); ++i)
    {
        engine::GameObject* go = decorator->root->GetChild(i)->gameObject();
        ASSERT_EQ(go->name(), "Deco_" + std::to_string(i));
        engine::Vector3 corners[4];
        engine::RectTransform::Of(go)->GetWorldCorners(corners);
        const engine::Vector3 top = content->InverseTransformPoint(corners[1]);
        const engine::Vector3 centre = content->InverseTransformPoint(go->transform()->position());
        EXPECT_LE(top.y, box.y + box.height + 0.5f) << go->name() << " stands above the content";
        EXPECT_GE(top.y, box.y) << go->name();
        EXPECT_EQ(centre.x < 0, i % 2 == 0) << go->name() << " left, right, left...";
        decorations.push_back(go->GetComponent<MapObjectAppearance>());
    }
    ASSERT_GT(decorations.size(), 8u);
    // The lowest ones are on screen and have popped in; the top of a long map has not been seen yet.
    Frames(2);
    EXPECT_TRUE(decorations.back()->HasAppeared());
    EXPECT_FALSE(decorations.front()->HasAppeared());
    auto* animator = decorations.back()->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("appear"));

    // Re-generating replaces the old ones instead of piling up.
    const int count = decorator->root->childCount();
    decorator->GenerateDecorations();
    EXPECT_EQ(decorator->root->childCount(), count);
}

TEST(CloudAnimationTest, TurnsAtEachLimit)
{
    engine::GlobalState::ResetAll();
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    struct Case
    {
        float startX;
        bool right;
        float seconds;
        float x;
        bool rightAfter;
    };
    for (const Case& c : {Case{6, true, 0.1f, 5, false}, Case{-6, false, 0.1f, -5, true},
                          Case{0, true, 1, 2, true}, Case{0, false, 1, -2, false}})
    {
        auto* go = engine::GameObject::Create("Cloud");
        auto* cloud = go->AddComponent<CloudAnimation>();
        cloud->moveRight = c.right;
        go->transform()->SetLocalPosition({c.startX, 0, 0});
        cloud->Drift(c.seconds);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.x) << c.startX;
        EXPECT_EQ(cloud->moveRight, c.rightAfter) << c.startX;
    }
    engine::GlobalState::ResetAll();
}

TEST(PatrollingParticleTest, PullsEachFireflyTowardsTheOriginHarderInsideTheBoundary)
{
    engine::GlobalState::ResetAll();
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    auto* go = engine::GameObject::Create("Fireflies");
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->main.playOnAwake = false;
    auto* patrol = go->AddComponent<PatrollingParticle>();
    patrol->fireflySystem = system;
    struct Case
    {
        engine::Vector3 position;
        engine::Vector3 velocityAfter;
    };
    // Boundary 5, 0.2 outside and 1 inside, from a standstill.
    const std::vector<Case> cases = {{{6, 0, 0}, {-0.2f, 0, 0}},
                                     {{0, 3, 0}, {0, -1, 0}},
                                     {{-3, -4, 0}, {0.6f, 0.8f, 0}}, // distance 5 is inside
                                     {{0, 0, 0}, {0, 0, 0}}};
    std::vector<engine::Particle> particles(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        particles[i].position = cases[i].position;
        particles[i].remainingLifetime = 10;
    }
    system->SetParticles(particles);
    patrol->PullParticles();
    std::vector<engine::Particle> after;
    ASSERT_EQ(system->GetParticles(after), static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_NEAR(after[i].velocity.x, cases[i].velocityAfter.x, 1e-5f) << i;
        EXPECT_NEAR(after[i].velocity.y, cases[i].velocityAfter.y, 1e-5f) << i;
        EXPECT_FLOAT_EQ(after[i].position.x, cases[i].position.x) << "only the speed changes";
    }
    engine::GlobalState::ResetAll();
}

TEST_F(ScrollableMapTest, FirefliesWanderAboutTheirSwarmAndStayNearIt)
{
    OpenMap(EMapType::Scrollable, 1);
    const auto swarms = engine::FindObjectsOfType<PatrollingParticle>();
    ASSERT_FALSE(swarms.empty());
    Frames(600); // ten seconds
    for (const PatrollingParticle* swarm : swarms)
    {
        std::vector<engine::Particle> particles;
        ASSERT_GT(swarm->fireflySystem->GetParticles(particles), 0) << swarm->gameObject()->name();
        for (const engine::Particle& p : particles)
            // Left alone, most would have flown well past this by now.
            EXPECT_LT(glm::length(p.position), 1.5f * swarm->boundary) << swarm->gameObject()->name();
    }
}
