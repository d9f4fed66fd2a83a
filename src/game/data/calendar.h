// The game's day, which is Turkey's (UTC+3), and times as players read them. All times given are UTC.
#pragma once

#include <string>

#include "platform/core/date.h"

namespace saltmere {

inline constexpr Ticks GameUtcOffset = 3 * TicksPerHour;

// What the clocks of the game's day show at a UTC time.
Ticks ToGameTime(Ticks utc);
// The UTC time of the midnight that began the game day.
Ticks GameDayStart(Ticks utc);

// The digits read yyyymmdd and yyyymm.
int DayKey(Ticks utc);
int MonthKey(Ticks utc);

// "dd.MM HH:mm": the stamp of chat lines, logbooks and the stores' logs.
std::string ShortStamp(Ticks utc);
// "dd.MM.yyyy HH:mm"; empty for 0, which is no time.
std::string TimeText(Ticks utc);
// January is 1.
const char* MonthName(int month);

// "2 sa 30 dk"; no minutes at all stand for no limit.
std::string FormatDuration(int minutes);
// "1 dk 1 sn"; from an hour on without the seconds.
std::string FormatSecs(int seconds);
// A countdown: "1 sa 05 dk 09 sn", and "Bitti" once it has run out.
std::string TimeLeftText(double seconds);

}  // namespace saltmere
