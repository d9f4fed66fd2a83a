/*
 * Builds short display texts from plain values; the functions share no state and do not call one
 * another.
 */
#include "game/ship/notices.h"

#include <fmt/core.h>

#include "game/data/calendar.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {

std::string LogbookLine(Ticks utcNow, std::string_view text) {
  return fmt::format("{}  {}", ShortStamp(utcNow), text);
}

std::string VipText(Ticks vipUntil, Ticks utcNow) { return utcNow < vipUntil ? TimeText(vipUntil) : ""; }

// Shows two characters of the name, or one when it has fewer than three, so that "ka" becomes
// "k***" and is not given away whole. With no @, or nothing before it, the whole text is hidden.
std::string MaskEmail(std::string_view email) {
  if (email.empty()) return {};
  const size_t at = email.find('@');
  if (at == 0 || at == email.npos) return "***";
  const std::string_view name = email.substr(0, at);
  return fmt::format("{}***{}", CutText(name, TextLength(name) < 3 ? 1 : 2), email.substr(at));
}

std::string SpeedText(float speed) { return N0(RoundToInt(speed * 100)); }

std::string MinSec(float seconds) {
  return fmt::format("{}:{:02}", ToInt(seconds) / 60, ToInt(seconds) % 60);
}

std::string PvpMapList(const MapData& maps) {
  std::vector<std::string> names;
  for (int map = 0; map < MapData::MapCount; ++map) {
    // "Harita 2-1" is listed as "2-1".
    if (maps.IsPvp(map)) names.push_back(Replace(MapData::Get(map).name, "Harita ", ""));
  }
  return names.empty() ? "yok" : Join(names, ", ");
}

}  // namespace saltmere
