/*
 * Converts between calendar dates and a count of seconds since 0001-01-01, and between dates and
 * text. The two day helpers count years from 1 March, which puts the leap day last in its year;
 * FromParts and the field getters rest on them. Parse collects up to six numbers in one pass and
 * checks their ranges before calling FromParts, which checks nothing itself.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>
#include <cctype>
#include <ctime>

namespace engine {
namespace {
// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar (after H. Hinnant).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives -400 / 400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: March gives 2 / 5 = 0, April 155 / 5 = 31, May 308 / 5 = 61. The
    // unsigned sum with -3 wraps round to the right month number.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 0001-01-01 the year becomes 0 and doe is 306; the two shifts together take off 306,
    // which leaves day 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // shift epoch to 0001-01-01
}
// The inverse of DaysFromCivil, in the same March-based years.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468 - 719162;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460, the 29 February that ends the
    // fourth year, gives 1459 / 365 = 3; without this it would fall in year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they belong to.
    y = static_cast<int>(yy + (m <= 2));
}
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1..12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The day count is 64-bit, so the product does not overflow; year 9999 is over 300 billion
    // seconds.
    return FromSeconds(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                       hour * 3600 + minute * 60 + second);
}

void DateTime::Civil(int& y, int& m, int& d) const {
    // Going back to midnight first makes the division exact for negative counts as well: -1
    // becomes -86400, which is day -1.
    CivilFromDays((seconds_ - Mod(seconds_, 86400)) / 86400, y, m, d);
}
int DateTime::year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::hour() const { return static_cast<int>(Mod(seconds_, 86400) / 3600); }
int DateTime::minute() const { return static_cast<int>(Mod(seconds_, 3600) / 60); }
int DateTime::second() const { return static_cast<int>(Mod(seconds_, 60)); }
int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>(Mod((seconds_ - Mod(seconds_, 86400)) / 86400 + 1, 7));
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", m, d, y, hour(), minute(), second());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Split into numbers and an optional AM/PM marker.
    int nums[6] = {0, 0, 0, 0, 0, 0};
    // Digit counts, used below to tell a year from a month.
    int lens[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    bool pm = false, am = false;
    std::size_t i = 0;
    int dateSeps = 0, timeSeps = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (count >= 6 || am || pm) return std::nullopt;
            // Every number after the first needs its separator: '/' or '-' in the date, ':' in
            // the time (the hour follows the date after a space or 'T').
            if (count >= 1 && count <= 2 && dateSeps != count) return std::nullopt;
            // Minutes (count 4) need one ':' before them, seconds (count 5) need two.
            if (count >= 4 && timeSeps != count - 3) return std::nullopt;
            long v = 0;
            int len = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                v = v * 10 + (text[i] - '0');
                // At most four digits, so v cannot overflow.
                if (++len > 4) return std::nullopt;
                ++i;
            }
            nums[count] = static_cast<int>(v);
            lens[count] = len;
            ++count;
            continue;
        }
        if (c == '/' || c == '-') {
            if (count > 2) return std::nullopt;
            ++dateSeps;
        } else if (c == ':') {
            if (count < 4 || count > 5 || timeSeps != count - 4) return std::nullopt;
            ++timeSeps;
        } else if (c == 'A' || c == 'a' || c == 'P' || c == 'p') {
            if (count < 5 || am || pm) return std::nullopt;
            if (i + 1 >= text.size() || (text[i + 1] != 'M' && text[i + 1] != 'm')) return std::nullopt;
            (c == 'A' || c == 'a' ? am : pm) = true;
            // Steps onto the M; the shared step below passes it.
            ++i;
        } else if (c != ' ' && c != 'T') {
            return std::nullopt;
        }
        ++i;
    }
    // A date may stand alone or have at least hours and minutes; an hour by itself is refused.
    // Absent seconds stay 0.
    if (count < 3 || dateSeps != 2 || (count != 3 && count < 5)) return std::nullopt;
    if (count >= 5 && timeSeps != count - 4) return std::nullopt;  // a trailing ':'
    int y, m, d;
    // Four digits first mean year, month, day; otherwise the year must come last with four digits.
    if (lens[0] == 4) {
        y = nums[0], m = nums[1], d = nums[2];
    } else {
        m = nums[0], d = nums[1], y = nums[2];
        if (lens[2] != 4) return std::nullopt;
    }
    int hh = nums[3], mi = nums[4], ss = nums[5];
    if (am || pm) {
        if (hh < 1 || hh > 12) return std::nullopt;
        // 12 AM is hour 0 and 12 PM stays 12, while 3 PM becomes 15.
        if (am && hh == 12) hh = 0;
        if (pm && hh != 12) hh += 12;
    }
    // The month is tested before DaysInMonth uses it as an index.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || hh > 23 || mi > 59 || ss > 59)
        return std::nullopt;
    return FromParts(y, m, d, hh, mi, ss);
}

DateTime SystemClock::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
}

}  // namespace engine
