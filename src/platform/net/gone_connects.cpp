#include "platform/net/gone_connects.h"

#include <algorithm>
#include <utility>

namespace saltmere {

void GoneConnects::Hold(const LineKey& line, std::string& address, AddressKeys& keys, double at) {
  const auto [found, added] = lines.try_emplace(line);
  Held& held = found->second;
  if (added) {
    held.address = std::move(address);
    held.keys = std::move(keys);
    held.since = ++lastPlace;
    order.emplace_back(line, held.since);
    if (order.size() > 2 * lines.size() + MostStamps) Compact();
  }
  if (held.at.size() == MostStamps) held.at.pop_front();
  held.at.push_back(at);
}

void GoneConnects::AgesOf(const Held& held, double now, std::vector<double>& ages) {
  for (const double at : held.at) ages.push_back(std::max(now - at, 0.0));
}

// What came after `until` would be judged before its time.
void GoneConnects::Take(const LineKey& line, double now, double until, std::vector<double>& ages) {
  const auto found = lines.find(line);
  if (found == lines.end()) return;
  std::deque<double>& at = found->second.at;
  while (!at.empty() && at.front() <= until) {
    ages.push_back(std::max(now - at.front(), 0.0));
    at.pop_front();
  }
  if (at.empty()) lines.erase(found);
}

// Each place kept is the one that its line holds now, so every line keeps its turn.
void GoneConnects::Compact() {
  std::erase_if(order, [&](const std::pair<LineKey, uint64_t>& place) {
    const auto found = lines.find(place.first);
    return found == lines.end() || found->second.since != place.second;
  });
}

bool GoneConnects::TakeOldest(double now, Line& taken) {
  while (!order.empty()) {
    const auto [key, since] = order.front();
    order.pop_front();
    const auto found = lines.find(key);
    // Taken already by a live connect of its line, and perhaps held again since, at a later place.
    if (found == lines.end() || found->second.since != since) continue;
    taken.key = key;
    taken.address = std::move(found->second.address);
    taken.keys = std::move(found->second.keys);
    taken.ages.clear();
    AgesOf(found->second, now, taken.ages);
    lines.erase(found);
    return true;
  }
  return false;
}

}  // namespace saltmere
