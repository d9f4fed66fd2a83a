/*
 * Sends a timed text to every ship, and keeps its text and end so that a later joiner gets the
 * rest of it.
 */
#include "game/social/screen_announcement.h"

#include "game/ship/ships.h"
#include "game/social/protocol.h"
#include "platform/core/clock.h"

namespace saltmere {

void ScreenAnnouncement::Announce(const std::string& text, int seconds) {
  seconds = Clamp(seconds, 0, MaxSeconds);
  announceText = seconds > 0 ? text : "";
  // No seconds give an empty text that ends now, which readers are sent too.
  announceEnd = server.clock.Time() + seconds;
  for (ShipCombat& reader : server.ships.AllShips())
    reader.Send(TargetAnnounceRpc, announceText, static_cast<float>(seconds));
}

void ScreenAnnouncement::SendRunning(ShipCombat& reader) const {
  // Announced for 60 seconds and joined after 45, it is sent with 15.
  const double left = announceEnd - server.clock.Time();
  if (!announceText.empty() && left > 0)
    reader.Send(TargetAnnounceRpc, announceText, static_cast<float>(left));
}

}  // namespace saltmere
