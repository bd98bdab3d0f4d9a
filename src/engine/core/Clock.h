#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date-time, to the second, without a time zone (what the wall clock shows).
// Stored as seconds since 0001-01-01 00:00:00 so arithmetic and comparison are plain integers.
class DateTime {
public:
    DateTime() = default;
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromSeconds(int64_t s) {
        DateTime d;
        d.seconds_ = s;
        return d;
    }
    // The minimum value, the "no date" of a fresh profile.
    static DateTime MinValue() { return {}; }
    // The last second of year 9999, the latest date the text form can hold.
    static DateTime MaxValue() { return FromParts(9999, 12, 31, 23, 59, 59); }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // 0 = Sunday ... 6 = Saturday.
    int dayOfWeek() const;
    int64_t totalSeconds() const { return seconds_; }

    DateTime Date() const { return FromSeconds(seconds_ - Mod(seconds_, 86400)); }
    DateTime AddSeconds(double s) const { return FromSeconds(seconds_ + static_cast<int64_t>(s)); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from other to this (positive when this is later).
    double SecondsSince(DateTime other) const { return static_cast<double>(seconds_ - other.seconds_); }

    // The general text form: "MM/dd/yyyy HH:mm:ss", plain ASCII.
    std::string ToString() const;
    // Parses the general form and also "yyyy/MM/dd HH:mm:ss", '-' for '/', an optional time, and a
    // 12-hour time with AM/PM. Gives nothing for text that is not a valid date.
    static std::optional<DateTime> Parse(std::string_view text);

    friend auto operator<=>(DateTime a, DateTime b) = default;

private:
    static int64_t Mod(int64_t a, int64_t b) { return ((a % b) + b) % b; }
    void Civil(int& y, int& m, int& d) const;
    int64_t seconds_ = 0;
};

// The local clock. The game reads dates through it; tests and the automation driver replace it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(DateTime now = DateTime::FromParts(2026, 1, 1, 12, 0, 0)) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace engine
