// Dates stored as text read back the same on every machine.
#include "Scripts/System/Clock.h"
#include <ctime>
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
    // Back on the machine's clock, in local time: today as the machine has it (on either side of a midnight).
    const auto localToday = []
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return sys_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                        day{static_cast<unsigned>(local.tm_mday)}};
    };
    const sys_days before = localToday();
    const sys_days today = Clock::Today();
    const sys_days after = localToday();
    EXPECT_TRUE(today == before || today == after) << Clock::FormatDate(today);
}
