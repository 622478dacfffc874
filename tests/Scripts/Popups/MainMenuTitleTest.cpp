// The menu title's wobble: it plays, then rests in its built pose, and keeps still under a popup.
#include "Scripts/Popups/Daily/DailyBonus.h"
#include "Scripts/Popups/MenuManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <nlohmann/json.hpp>

using namespace Tessel::Scripts;

class MainMenuTitleTest : public FlowFixture
{
protected:
    // A frame rate the wobble's length is no whole number of frames of, so a last frame short of the
    // clip's end would show.
    static constexpr float kDt = 1.0f / 48.0f;

    engine::Transform* Title() const { return menu->title.Get()->transform(); }
    bool AtRest() const
    {
        return Title()->localRotation() == engine::Quaternion{1, 0, 0, 0} &&
               Title()->localScale() == engine::Vector3{1, 1, 1};
    }
    // Runs `seconds` of frames; true when the title never left its rest pose.
    bool StillFor(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i)
        {
            Frames(1, kDt);
            if (!AtRest()) return false;
        }
        return true;
    }
    bool Still() const
    {
        nlohmann::json state;
        menu->DumpState(state);
        return state.value("titleStill", false);
    }
};

TEST_F(MainMenuTitleTest, RestsInItsBuiltPoseForSecondsBetweenWobbles)
{
    BonusTakenToday();
    Build();
    ASSERT_NE(menu->title.Get(), nullptr);
    // Each rest between wobbles: how long the pose stayed exactly the built one.
    std::vector<float> rests;
    float rest = 0;
    bool wobbling = false;
    for (int i = 0; i < static_cast<int>(45.0f / kDt); ++i)
    {
        Frames(1, kDt);
        if (AtRest())
        {
            rest += kDt;
            wobbling = false;
            continue;
        }
        if (!wobbling) rests.push_back(rest);
        wobbling = true;
        rest = 0;
    }
    ASSERT_GE(rests.size(), 3u) << "the title wobbles now and then";
    for (float r : rests)
        EXPECT_GE(r, 7.5f);
    EXPECT_FALSE(Still());
}

TEST_F(MainMenuTitleTest, KeepsStillUnderTheDailyBonus)
{
    Build();
    ShowMenu();
    auto* popups = objects.managers.menuManager;
    ASSERT_NE(popups->GetPopupOpened<Popups::Daily::DailyBonus>(), nullptr);
    EXPECT_TRUE(StillFor(30.0f)) << "longer than any rest between wobbles";
    EXPECT_TRUE(Still());
    popups->CloseAllPopups();
    Frames(60, kDt);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_FALSE(Still());
}

TEST_F(MainMenuTitleTest, APopupOverTheMenuStopsTheWobbleInTheBuiltPose)
{
    BonusTakenToday();
    Build();
    ShowMenu();
    auto* popups = objects.managers.menuManager;
    const float wobbleFirst[] = {0, 0.1f, 0.3f}; // seconds of wobble before the popup opens
    for (float wobble : wobbleFirst)
    {
        SCOPED_TRACE(wobble);
        if (wobble > 0)
        {
            menu->title.Get()->Play("Wiggle");
            Frames(static_cast<int>(wobble / kDt), kDt);
            ASSERT_FALSE(AtRest());
        }
        menu->SettingsButtonClicked();
        Frames(1, kDt);
        ASSERT_TRUE(popups->IsAnyPopupOpened());
        EXPECT_TRUE(AtRest());
        EXPECT_TRUE(StillFor(20.0f));
        EXPECT_TRUE(Still());

        popups->CloseAllPopups();
        Frames(60, kDt);
        ASSERT_FALSE(popups->IsAnyPopupOpened());
        EXPECT_FALSE(Still());
        // Uncovered, it starts over from a rest.
        EXPECT_TRUE(StillFor(6.0f));
    }
}
