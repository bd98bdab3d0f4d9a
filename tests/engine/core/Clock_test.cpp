/*
 * Pins down the date type and the clocks: how a DateTime is built, printed, parsed, shifted and
 * compared, and how a fake clock stands in for the real one. Most tests build the expected value
 * with FromParts, so the first test, which checks its parts one by one, carries the others. Parse
 * returns an optional, and malformed text gives an empty one rather than a nearby date.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"

namespace {
using namespace engine;

TEST(DateTime, PartsAndTextForm) {
    // The month, day, hour, minute and second all differ, so two swapped fields cannot pass
    // unnoticed.
    const DateTime d = DateTime::FromParts(2026, 3, 7, 9, 5, 1);
    EXPECT_EQ(2026, d.year());
    EXPECT_EQ(3, d.month());
    EXPECT_EQ(7, d.day());
    EXPECT_EQ(9, d.hour());
    EXPECT_EQ(5, d.minute());
    EXPECT_EQ(1, d.second());
    EXPECT_EQ("03/07/2026 09:05:01", d.ToString());
    EXPECT_EQ("01/01/0001 00:00:00", DateTime::MinValue().ToString());
    EXPECT_EQ(6, d.dayOfWeek());                                  // a Saturday
    EXPECT_EQ(1, DateTime::MinValue().dayOfWeek());               // 0001-01-01 was a Monday
    EXPECT_EQ(3, DateTime::FromParts(2026, 12, 23).dayOfWeek());  // a Wednesday
}

TEST(DateTime, ParseRoundTrips) {
    // The cases take in a leap day, the first day of year 1, the last day of year 9999 and fields
    // of one and two digits, which ToString pads with zeros.
    const DateTime cases[] = {
        DateTime::FromParts(2026, 1, 1, 0, 0, 0),   DateTime::FromParts(2024, 2, 29, 23, 59, 59),
        DateTime::FromParts(1, 1, 1, 0, 0, 0),      DateTime::FromParts(9999, 12, 31, 12, 30, 0),
        DateTime::FromParts(2000, 10, 5, 13, 7, 9),
    };
    for (const DateTime& d : cases) {
        const std::string text = d.ToString();
        SCOPED_TRACE(text);
        // An empty optional never equals a DateTime, so this line also fails when the text is
        // refused.
        EXPECT_EQ(d, DateTime::Parse(text));
        // The time part holds no slash, so the swap changes the date separators alone.
        std::string dashed = text;
        for (char& c : dashed)
            if (c == '/') c = '-';
        EXPECT_EQ(d, DateTime::Parse(dashed));
    }
}

TEST(DateTime, ParseOtherForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The year may come first or last, and a time part left out counts as zero. With a PM mark
    // 3:04:05 becomes 15:04:05, while 12 is the special hour: 12 AM is 0 and 12 PM stays 12.
    // Blanks around the text and a small "pm" are accepted.
    const Case cases[] = {
        {"2026/12/25 10:30:15", DateTime::FromParts(2026, 12, 25, 10, 30, 15)},
        {"2026-12-25T10:30:15", DateTime::FromParts(2026, 12, 25, 10, 30, 15)},
        {"12/25/2026", DateTime::FromParts(2026, 12, 25)},
        {"12/25/2026 10:30", DateTime::FromParts(2026, 12, 25, 10, 30)},
        {"1/2/2026 3:04:05 PM", DateTime::FromParts(2026, 1, 2, 15, 4, 5)},
        {"1/2/2026 12:00:00 AM", DateTime::FromParts(2026, 1, 2, 0, 0, 0)},
        {"1/2/2026 12:00:00 PM", DateTime::FromParts(2026, 1, 2, 12, 0, 0)},
        {"  1/2/2026 11:59 pm ", DateTime::FromParts(2026, 1, 2, 23, 59)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, DateTime::Parse(c.text)) << c.text;
}

TEST(DateTime, InvalidTextsGiveNothing) {
    // The texts cover missing or extra parts, values out of range such as 30 February or hour 24,
    // stray separators, and AM or PM with an hour outside 1 to 12 or with no time at all. Year 0
    // and years of two or five digits are refused too.
    for (const char* text : {"",
                             "hello",
                             "12/25",
                             "12/25/26",
                             "02/30/2026 10:00:00",
                             "13/01/2026",
                             "00/10/2026",
                             "12/25/2026 24:00:00",
                             "12/25/2026 10:60:00",
                             "12/25/2026 10:30:60",
                             "12/25/2026 10",
                             "12/25/2026 10 30",
                             "12/25/2026 10:30:15:20",
                             "12//25/2026",
                             "/12/25/2026",
                             "12/25/2026/",
                             "12/25/2026 13:00 PM",
                             "12/25/2026 0:30 AM",
                             "12/25/2026 PM",
                             "12/25/2026 10:30 AM PM",
                             "12/25/2026 x",
                             "12/25/0000",
                             "12/25/20261",
                             "2026:12:25",
                             "12/25/2026 10:30:"}) {
        // The quotes make an empty text visible in the failure message.
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTime, DayArithmetic) {
    const DateTime d = DateTime::FromParts(2024, 2, 28, 22, 0, 0);
    // 2024 is a leap year, so one day after 28 February is the 29th and two days after is 1 March.
    // In 2023, further down, one day is enough to reach March.
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29, 22, 0, 0), d.AddDays(1));
    EXPECT_EQ(DateTime::FromParts(2024, 3, 1, 22, 0, 0), d.AddDays(2));
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29, 4, 0, 0), d.AddHours(6));
    EXPECT_EQ(DateTime::FromParts(2025, 1, 1, 0, 0, 0),
              DateTime::FromParts(2024, 12, 31, 23, 59, 59).AddSeconds(1));
    EXPECT_EQ(DateTime::FromParts(2023, 3, 1, 22, 0, 0),
              DateTime::FromParts(2023, 2, 28, 22, 0, 0).AddDays(1));
    EXPECT_EQ(DateTime::FromParts(2024, 2, 28), d.Date());
    EXPECT_EQ(DateTime::FromParts(2024, 2, 27, 22, 0, 0), d.AddDays(-1));
    EXPECT_EQ(7 * 86400.0, d.AddDays(7).SecondsSince(d));
    // The result is signed: d lies 1.5 minutes before the other time, which gives -90 and also
    // shows that fractions of a minute count.
    EXPECT_EQ(-90.0, d.SecondsSince(d.AddMinutes(1.5)));
    EXPECT_LT(d, d.AddSeconds(1));
    // From 1 January 2024 to 1 January 2025 is 31622400 seconds, and divided by 86400 that is 366
    // days.
    EXPECT_EQ(366,
              static_cast<int>(DateTime::FromParts(2025, 1, 1).SecondsSince(DateTime::FromParts(2024, 1, 1)) /
                               86400));
}

TEST(Clock, FakeClockIsSetAndAdvancedByTests) {
    FakeClock clock(DateTime::FromParts(2026, 5, 1, 23, 59, 0));
    // Reading through the base class shows that code holding only a Clock sees what the test sets
    // on the fake. 23:59:00 plus 120 seconds passes midnight to 00:01:00.
    const Clock& c = clock;
    clock.Advance(120);
    EXPECT_EQ(DateTime::FromParts(2026, 5, 2, 0, 1, 0), c.Now());
    clock.Set(DateTime::FromParts(2030, 1, 1));
    EXPECT_EQ(2030, c.Now().year());
    // The system clock gives a plausible local time.
    EXPECT_GE(SystemClock().Now().year(), 2024);
}

}  // namespace
