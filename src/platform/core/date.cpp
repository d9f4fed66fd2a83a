/*
 * Converts between tick counts and calendar fields, with std::chrono working out the dates as days
 * from 1970 and UnixEpochTicks shifting them to the year 1. Input is clamped before the calendar
 * sees it, so odd values give a nearby date and no error. FormatDate builds on ToDateTime.
 */
#include "platform/core/date.h"

#include <fmt/core.h>

#include <chrono>
#include <ctime>

#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {

namespace chrono = std::chrono;

Ticks ToTicks(const DateTime& date) {
  const int year = Clamp(date.year, 1, 9999);
  const int month = Clamp(date.month, 1, 12);
  // The day is clamped last, against the month already settled: 31 February 2023 becomes the 28th.
  const chrono::sys_days day = chrono::year(year) / month / Clamp(date.day, 1, DaysInMonth(year, month));
  return UnixEpochTicks + day.time_since_epoch().count() * TicksPerDay +
         Clamp(date.hour, 0, 23) * TicksPerHour + Clamp(date.minute, 0, 59) * TicksPerMinute +
         Clamp(date.second, 0, 59) * TicksPerSecond;
}

DateTime ToDateTime(Ticks ticks) {
  ticks = Clamp(ticks, 0, MaxTicks);
  // Whole days are taken before the epoch is subtracted, while the count is not negative; the
  // other way round, division would round times before 1970 up to the next day.
  const chrono::year_month_day date{
      chrono::sys_days(chrono::days(ticks / TicksPerDay - UnixEpochTicks / TicksPerDay))};
  const int second = static_cast<int>(ticks % TicksPerDay / TicksPerSecond);
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = second / 3600,
          .minute = second / 60 % 60,
          .second = second % 60};
}

int DaysInMonth(int year, int month) {
  const auto last = chrono::year(Clamp(year, 1, 9999)) / Clamp(month, 1, 12) / chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DayOfWeek(Ticks ticks) {
  // The year 1 began on a Monday.
  return static_cast<int>((Clamp(ticks, 0, MaxTicks) / TicksPerDay + 1) % 7);
}

std::string FormatDate(Ticks ticks, std::string_view pattern) {
  const DateTime date = ToDateTime(ticks);
  const std::pair<std::string_view, int> fields[] = {{"yyyy", date.year}, {"MM", date.month},
                                                     {"dd", date.day},    {"HH", date.hour},
                                                     {"mm", date.minute}, {"ss", date.second}};
  std::string text(pattern);
  // The mark's length is the width to pad to: year 7 fills yyyy as 0007.
  for (const auto& [mark, value] : fields)
    text = Replace(text, mark, fmt::format("{:0{}}", value, mark.size()));
  return text;
}

Ticks ToLocalTime(Ticks utc) {
  const std::time_t seconds = (Clamp(utc, 0, MaxTicks) - UnixEpochTicks) / TicksPerSecond;
  std::tm local{};
  // The offset is the one in force at that instant, in seconds: 10800 adds three hours. Where the
  // conversion fails, the UTC time is returned unchanged.
  return localtime_r(&seconds, &local) ? SaturatingAdd(utc, local.tm_gmtoff * TicksPerSecond) : utc;
}

}  // namespace saltmere
