/*
 * Turns UTC ticks into the game's local day and into the texts that players read. The day keys and
 * the stamps go through ToGameTime first, so they change at the game's midnight and not at UTC's.
 * The duration functions take plain minutes or seconds and need no offset.
 */
#include "game/data/calendar.h"

#include <array>

#include "platform/core/format.h"
#include "platform/core/numbers.h"

namespace saltmere {

// Saturates, so a time near the largest tick value stays at the limit instead of wrapping round.
Ticks ToGameTime(Ticks utc) { return SaturatingAdd(utc, GameUtcOffset); }

// At 22:30 UTC the game's clock shows 01:30; taking off that hour and a half gives 21:00 UTC, the
// game's midnight.
Ticks GameDayStart(Ticks utc) { return utc - ToGameTime(utc) % TicksPerDay; }

int DayKey(Ticks utc) {
  const DateTime date = ToDateTime(ToGameTime(utc));
  return date.year * 10000 + date.month * 100 + date.day;
}

int MonthKey(Ticks utc) { return DayKey(utc) / 100; }

std::string ShortStamp(Ticks utc) { return FormatDate(ToGameTime(utc), "dd.MM HH:mm"); }

std::string TimeText(Ticks utc) { return utc <= 0 ? "" : FormatDate(ToGameTime(utc), "dd.MM.yyyy HH:mm"); }

const char* MonthName(int month) {
  static constexpr std::array MonthNames{"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                         "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  // A month out of range gives the nearest name: 0 reads as January and 13 as December.
  return MonthNames[Clamp(month, 1, Count(MonthNames)) - 1];
}

std::string FormatDuration(int minutes) {
  if (minutes <= 0) return "Süresiz";
  if (minutes < 60) return fmt::format("{} dk", minutes);
  if (minutes % 60 == 0) return fmt::format("{} sa", minutes / 60);
  return fmt::format("{} sa {} dk", minutes / 60, minutes % 60);
}

std::string FormatSecs(int seconds) {
  if (seconds >= 3600) return fmt::format("{} sa {} dk", seconds / 3600, seconds % 3600 / 60);
  if (seconds < 60) return fmt::format("{} sn", seconds);
  return fmt::format("{} dk{}", seconds / 60, seconds % 60 ? fmt::format(" {} sn", seconds % 60) : "");
}

std::string TimeLeftText(double seconds) {
  if (seconds <= 0) return "Bitti";
  const int64_t whole = ToLong(seconds);
  if (whole < 3600) return fmt::format("{} dk {:02} sn", whole / 60, whole % 60);
  // For 3909 seconds: 3909 / 3600 = 1, 65 % 60 = 5 and 3909 % 60 = 9.
  return fmt::format("{} sa {:02} dk {:02} sn", whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace saltmere
