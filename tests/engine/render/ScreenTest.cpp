/*
 * Checks how Screen derives orientation and safe area from its size, and which changes reach its
 * listeners. All of this is global state, so the fixture resets it around each test, and several
 * tests rely on starting from the default portrait size of 1080 x 1920.
 */
#include "engine/render/Screen.h"
#include "engine/core/GlobalState.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace
{
class ScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::GlobalState::ResetAll(); }
    void TearDown() override { engine::GlobalState::ResetAll(); }
};
} // namespace

TEST_F(ScreenTest, OrientationFromProportions)
{
    struct Case
    {
        int w, h;
        Orientation expected;
    };
    // A square counts as portrait; a single extra pixel of width, 1001 x 1000, makes it landscape.
    for (const Case c : {Case{1080, 1920, Orientation::Portrait}, Case{1920, 1080, Orientation::Landscape},
                         Case{1000, 1000, Orientation::Portrait}, Case{1001, 1000, Orientation::Landscape}})
    {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::orientation(), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::width(), c.w);
        EXPECT_EQ(Screen::height(), c.h);
    }
    EXPECT_STREQ(OrientationName(Orientation::Landscape), "Landscape");
}

TEST_F(ScreenTest, NotifiesSizeOnEveryChangeAndOrientationOnlyOnAFlip)
{
    std::vector<Orientation> flips;
    std::vector<std::pair<int, int>> sizes;
    Screen::AddOrientationListener([&](Orientation o) { flips.push_back(o); });
    Screen::AddSizeListener([&](int w, int h) { sizes.emplace_back(w, h); });

    Screen::SetSize(1080, 1920);     // the default: nothing changes
    Screen::SetSize(720, 1280);      // still portrait
    Screen::SetSize(1280, 720);      // flip
    Screen::SetSize(1280, 720, 200); // only the dpi
    Screen::SetSize(1000, 1000);     // square: back to portrait

    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{720, 1280}, {1280, 720}, {1000, 1000}}));
    // The default is portrait, so only the third and fifth calls flip it.
    EXPECT_EQ(flips, (std::vector<Orientation>{Orientation::Landscape, Orientation::Portrait}));
    // A call without a dpi goes back to 96 instead of keeping the 200 set by the call before.
    EXPECT_EQ(Screen::dpi(), 96.0f);
    Screen::SetSize(1000, 1000, 200);
    EXPECT_EQ(Screen::dpi(), 200.0f);
}

TEST_F(ScreenTest, ListenersCanBeRemovedByIdOwnerOrDuringANotification)
{
    int calls = 0, ownerCalls = 0;
    // Captured by reference, because the id is known only after the first listener has been
    // registered; that listener reads it when it runs.
    int second = 0;
    // Only the address matters: it is the key under which RemoveListeners finds both listeners.
    const int owner = 0;
    // The first listener removes the second mid-notification: the second must not run.
    Screen::AddSizeListener(
        [&](int, int)
        {
            ++calls;
            Screen::RemoveListener(second);
        });
    second = Screen::AddSizeListener([&](int, int) { ADD_FAILURE() << "removed listener ran"; });
    Screen::AddSizeListener([&](int, int) { ++ownerCalls; }, &owner);
    Screen::AddOrientationListener([&](Orientation) { ++ownerCalls; }, &owner);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(calls, 1);
    // One call for the size and one for the flip from portrait to landscape.
    EXPECT_EQ(ownerCalls, 2);

    Screen::RemoveListeners(&owner);
    // The first listener runs again here, so RemoveListener also gets an id that is already gone.
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ownerCalls, 2);
}

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUnlessOverridden)
{
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080})); // follows the size

    Screen::SetSize(1080, 1920);
    Screen::SetSafeArea({0, 80, 1080, 1760});
    EXPECT_TRUE(Screen::hasSafeAreaOverride());
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 1760}));
    Screen::SetSize(1080, 2000);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 1760})); // an override stays as given

    // A notch of 100 px at the top, given from the top-left: the bottom-left rectangle starts at y 0.
    Screen::SetSize(1080, 1920);
    // The y axis is turned over: 1920 - (100 + 1820) = 0.
    Screen::SetSafeAreaFromTopLeft({0, 100, 1080, 1820});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1820}));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
}
