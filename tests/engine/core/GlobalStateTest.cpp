// The one owner of process-wide state.
#include "engine/core/GlobalState.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::GlobalState;

namespace
{
// Global because registered resets stay registered after their test ends, and a later ResetAll
// would otherwise write into a list that no longer exists.
std::vector<std::string> g_order;

bool Registered(const std::string& name)
{
    const auto modules = GlobalState::Modules();
    return std::find(modules.begin(), modules.end(), name) != modules.end();
}
} // namespace

TEST(GlobalState, ResetsNewestFirstAndEachNameOnce)
{
    GlobalState::Register("test base", [] { g_order.push_back("base"); });
    GlobalState::Register("test built on base", [] { g_order.push_back("built on base"); });
    // A second registration under a name keeps the first reset.
    GlobalState::Register("test base", [] { g_order.push_back("impostor"); });
    ASSERT_TRUE(Registered("test base"));

    g_order.clear();
    GlobalState::ResetAll();
    // Two entries, not three: the repeated name neither adds a reset nor replaces the first one,
    // and the module registered last is reset first.
    EXPECT_EQ(g_order, (std::vector<std::string>{"built on base", "base"}));
}

TEST(GlobalState, AModuleFirstUsedDuringAResetIsKeptForTheNext)
{
    // Static for the same reason as the list above: the resets that use them outlive this test.
    static int lateResets = 0;
    static int value = 0;
    GlobalState::Register("test first",
                          []
                          {
                              // Its reset touches a module that registers only now.
                              GlobalState::Register("test late",
                                                    []
                                                    {
                                                        ++lateResets;
                                                        value = 0;
                                                    });
                          });
    // This pass registers the late module while resets are running. Whether the new module is also
    // reset within the same pass is left open, which is why the count is only checked to be at
    // least 1.
    GlobalState::ResetAll();
    EXPECT_TRUE(Registered("test late"));
    // Set between the two passes, so only the second one can bring it back to 0.
    value = 5;
    GlobalState::ResetAll();
    EXPECT_EQ(value, 0);
    EXPECT_GE(lateResets, 1);
}
