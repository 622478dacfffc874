// The wall clock the game goes by: set, moved on, read from text, and back to the machine's.
#include "engine/core/WallClock.h"
#include "tests/engine/core/EngineFixture.h"
#include <chrono>

using namespace engine;
using namespace std::chrono;

namespace
{
using WallClockTest = EngineFixture;

TEST_F(WallClockTest, ASetClockStandsStillUntilMovedOn)
{
    const WallClock::Seconds noon = sys_days{year{2026} / 3 / 10} + hours{12};
    WallClock::Set(noon);
    EXPECT_EQ(WallClock::LocalNow(), noon);
    // A day on and 30 s back from noon on 10 March gives 11:59:30 on 11 March. The set clock does
    // not run by itself, so the comparison can be exact.
    WallClock::Advance(days{1});
    WallClock::Advance(seconds{-30});
    EXPECT_EQ(WallClock::LocalNow(), noon + days{1} - seconds{30});
    WallClock::Reset();
    EXPECT_FALSE(WallClock::isSet());
}

TEST_F(WallClockTest, TheMachineClockCanBeMovedOnToo)
{
    const auto before = WallClock::LocalNow();
    WallClock::Advance(days{2});
    const auto moved = WallClock::LocalNow();
    // Real time passes between the two readings, so the gap is two days or slightly more; the
    // minute allowed below leaves room for a slow run.
    EXPECT_GE(moved - before, days{2});
    EXPECT_LT(moved - before, days{2} + minutes{1});
}

TEST_F(WallClockTest, ReadsOnlyTheFullDateAndTime)
{
    EXPECT_EQ(WallClock::Parse("2026-02-28T23:59:58"),
              sys_days{year{2026} / 2 / 28} + hours{23} + minutes{59} + seconds{58});
    // Among them are a day February lacks, a space in place of the T, hour 24, a missing time, a
    // zone letter and a two-digit year.
    for (const char* bad : {"2026-02-30T00:00:00", "2026-02-28 23:59:58", "2026-02-28T24:00:00", "2026-02-28",
                            "2026-02-28T23:59:58Z", "26-02-28T23:59:58", "2026-0a-28T23:59:58", ""})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
    EXPECT_FALSE(WallClock::Parse(nullptr));
}
} // namespace
