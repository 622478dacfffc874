// Dates stored as text read back the same on every machine.
#include "Scripts/System/Clock.h"
#include <gtest/gtest.h>

using Tessel::Scripts::System::Clock;
using namespace std::chrono;

TEST(ClockTest, DatesRoundTripInTheirOneForm)
{
    const sys_days day{year{2024} / February / 29};
    EXPECT_EQ(Clock::FormatDate(day), "2024-02-29");
    EXPECT_EQ(Clock::ParseDate("2024-02-29"), day);
    EXPECT_EQ(Clock::FormatDate(sys_days{year{987} / January / 5}), "0987-01-05");
}

TEST(ClockTest, RejectsTextThatIsNotADate)
{
    for (const char* text : {"", "2023-02-29", "2024-00-10", "2024-1-10", "10.03.2026", "2024-02-29T00:00:00",
                             "2024/02/29", "abcd-ef-gh"})
        EXPECT_FALSE(Clock::ParseDate(text)) << text;
}

TEST(ClockTest, ASetClockGivesItsDateAndTime)
{
    Clock::Set(sys_days{year{2026} / March / 10} + hours{23} + minutes{59} + seconds{58});
    EXPECT_EQ(Clock::Today(), sys_days{year{2026} / March / 10});
    EXPECT_EQ(Clock::FormatDateTime(Clock::LocalNow()), "2026-03-10T23:59:58");
    Clock::Reset();
    EXPECT_GT(Clock::Today(), sys_days{year{2000} / January / 1});
}
