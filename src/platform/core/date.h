// Calendar time, counted in ticks of 100 nanoseconds since the start of the year 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace saltmere {

using Ticks = int64_t;

inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks TicksPerMinute = 60 * TicksPerSecond;
inline constexpr Ticks TicksPerHour = 60 * TicksPerMinute;
inline constexpr Ticks TicksPerDay = 24 * TicksPerHour;
inline constexpr Ticks UnixEpochTicks = 719'162 * TicksPerDay;
// The last instant of the year 9999.
inline constexpr Ticks MaxTicks = 3'652'059 * TicksPerDay - 1;

constexpr double TicksToSeconds(Ticks span) { return static_cast<double>(span) / TicksPerSecond; }

struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const DateTime&) const = default;
};

// Fields beyond their range are taken as the nearest one within it.
Ticks ToTicks(const DateTime& date);
// Ticks outside the years 1 to 9999 are taken as the nearest end.
DateTime ToDateTime(Ticks ticks);

int DaysInMonth(int year, int month);
// 0 is Sunday.
int DayOfWeek(Ticks ticks);

// Fills yyyy, MM, dd, HH, mm and ss in the pattern: "dd.MM.yyyy HH:mm".
std::string FormatDate(Ticks ticks, std::string_view pattern);

// What the clock on this machine's wall shows at a UTC time.
Ticks ToLocalTime(Ticks utc);

}  // namespace saltmere
