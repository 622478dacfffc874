/*
 * Checks the badge that shows a running combo, driving it as play would: a test writes the combo
 * count on a level manager, raises the line-destroyed event, steps frames and reads back
 * visibility, scale and pulse state. The badge takes its cue to start from the event, but it ends
 * by itself once the count is back at zero. The count must therefore be written before the event
 * is raised. The manager and the event channel are shared by the steps of a test, so later steps
 * build on the state that earlier ones leave.
 */
#include "Scripts/Gameplay/ComboHandlerUI.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/System/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/EngineFixture.h"
#include <algorithm>

using Tessel::Scripts::Enums::EGameEvent;
using Tessel::Scripts::Gameplay::ComboHandlerUI;
using Tessel::Scripts::Gameplay::Shape;
using Tessel::Scripts::Gameplay::FX::FxPrefabs;
using Tessel::Scripts::Gameplay::Managers::LevelManager;
using Tessel::Scripts::System::EventManager;

namespace
{
// Counted in frames: thirty make half a second at sixty frames a second.
constexpr int kHalfSecond = 30;

// The badge beside a level manager that is never enabled: the test sets its combo count by hand.
class ComboHandlerUITest : public EngineFixture
{
protected:
    LevelManager* manager = nullptr;
    ComboHandlerUI* badge = nullptr;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("LevelManager");
        // Deactivated before the component is added, so the manager is not enabled even for a
        // moment.
        holder->SetActive(false);
        manager = holder->AddComponent<LevelManager>();
        badge = FxPrefabs::BuildComboBadge(nullptr);
        Frames(1);
    }

    // A clearing move as the level manager reports it: counted first, then the event.
    void ClearingMove(int combo)
    {
        manager->comboCounter = combo;
        EventManager::GetEvent<Shape*>(EGameEvent::LineDestroyed).Invoke(nullptr);
    }
    bool Shown() const { return badge->rhombusImage->gameObject()->activeInHierarchy(); }
    float Scale() const { return badge->rhombusImage->transform()->localScale().x; }
    // The largest badge scale over `frames` frames.
    float PeakOver(int frames)
    {
        // Each frame is stepped before it is sampled, so the scale at the moment of the call is
        // not part of the peak.
        float peak = 0;
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            peak = std::max(peak, Scale());
        }
        return peak;
    }
};
} // namespace

TEST_F(ComboHandlerUITest, HiddenUntilTheFirstClearingMoveThenPulsesWithBurst)
{
    EXPECT_FALSE(Shown());
    ClearingMove(0); // a cleared line that did not count (no combo)
    EXPECT_FALSE(Shown());
    ClearingMove(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(badge->isPulsing());
    Frames(2);
    EXPECT_GT(badge->lineDestroyParticles->particleCount(), 0) << "each cleared move throws its burst";
}

TEST_F(ComboHandlerUITest, ARunningPulseKeepsItsStrengthWhileTheComboGrows)
{
    struct Case
    {
        int startCombo;
        float peak;
    };
    // The peak grows from 1.1 at a combo of 1 to 1.2 at 2 and goes no higher: a combo of 5 still
    // peaks at 1.2.
    for (const Case c : {Case{1, 1.1f}, Case{2, 1.2f}, Case{5, 1.2f}})
    {
        SCOPED_TRACE(c.startCombo);
        ClearingMove(c.startCombo);
        EXPECT_NEAR(PeakOver(2 * kHalfSecond), c.peak, 0.01f);
        // The count rises under a pulse that is already running. In the first case it reaches 3,
        // which would peak at 1.2 from a fresh start, yet the peak must stay at 1.1.
        ClearingMove(c.startCombo + 1);
        ClearingMove(c.startCombo + 2);
        EXPECT_NEAR(PeakOver(4 * kHalfSecond), c.peak, 0.01f) << "not restarted stronger";
        // Ends the combo and waits one frame more than half a second, so the next case starts from
        // a resting badge.
        manager->comboCounter = 0;
        Frames(kHalfSecond + 1);
        ASSERT_FALSE(badge->isPulsing());
    }
}

TEST_F(ComboHandlerUITest, StopsWithinHalfASecondOfTheComboEndingWhateverThePhase)
{
    // The offsets end the combo at different points of the pulse, so the stop cannot depend on a
    // lucky phase.
    for (int offset : {1, 9, 17, 29, 45})
    {
        SCOPED_TRACE(offset);
        ClearingMove(2);
        Frames(offset);
        manager->comboCounter = 0;
        Frames(kHalfSecond);
        EXPECT_FALSE(badge->isPulsing());
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Scale(), 1);
        EXPECT_EQ(badge->rhombusImage->color(), engine::Color::White());
    }
    // A combo that goes on keeps it pulsing past many checks.
    ClearingMove(1);
    // The count stays at 1 for these 150 frames and no further event is raised, so the pulse lives
    // on the count alone.
    Frames(5 * kHalfSecond);
    EXPECT_TRUE(badge->isPulsing());
}

TEST_F(ComboHandlerUITest, DisablingHidesTheBadgeAndStopsListening)
{
    ClearingMove(3);
    Frames(10);
    ASSERT_TRUE(Shown());
    badge->SetEnabled(false);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(badge->isPulsing());
    EXPECT_EQ(Scale(), 1);
    ClearingMove(4);
    EXPECT_FALSE(Shown()) << "a disabled badge ignores cleared lines";

    badge->SetEnabled(true);
    EXPECT_FALSE(Shown());
    ClearingMove(5);
    EXPECT_TRUE(Shown());

    // Without a level manager in the scene it never subscribes.
    badge->SetEnabled(false);
    // The frame after this lets the destruction finish before the badge is enabled again and looks
    // for a manager.
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    badge->SetEnabled(true);
    // Raised directly, because ClearingMove would write the count through the pointer to the
    // destroyed manager.
    EventManager::GetEvent<Shape*>(EGameEvent::LineDestroyed).Invoke(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(EventManager::GetEvent<Shape*>(EGameEvent::LineDestroyed).SubscriberCount(), 0u);
}
