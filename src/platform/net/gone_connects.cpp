#include "platform/net/gone_connects.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace saltmere {

// The accept threads hold what they find gone in turns of their own, so a line's connects come nearly, but
// not always, in the order of their accepts.
bool GoneConnects::Hold(const LineKey& line, std::string& address, AddressKeys& keys, double at) {
  if (Full() && !Holds(line)) {
    ++letGo;
    return false;
  }
  const auto [found, added] = lines.try_emplace(line);
  Held& held = found->second;
  if (added) {
    held.address = std::move(address);
    held.keys = std::move(keys);
    held.place = order.insert(PlaceOf(order.end(), at), line);
  } else if (at < held.at.front()) {
    // Its first came earlier than the one it was placed by.
    const auto next = order.erase(held.place);
    held.place = order.insert(PlaceOf(next, at), line);
  }
  std::vector<double>& stamps = held.at;
  if (stamps.size() >= MostStamps) {
    // One older than all of the latest is counted no more than the rest of the earlier ones.
    if (at <= stamps.front()) return true;
    stamps.erase(stamps.begin());
  } else if (stamps.size() == stamps.capacity()) {
    // Never past the latest's room: a vector that grows by itself would double past it once full.
    stamps.reserve(std::min(std::max(2 * stamps.capacity(), size_t{1}), MostStamps));
  }
  stamps.insert(std::upper_bound(stamps.begin(), stamps.end(), at), at);
  return true;
}

size_t GoneConnects::Bytes() const {
  const auto text = [](const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
  };
  size_t bytes = lines.bucket_count() * sizeof(void*);
  for (const auto& [key, held] : lines) {
    bytes += LineBytes + held.at.capacity() * sizeof(double) + text(held.address) + text(held.keys.line) +
             text(held.keys.wide);
  }
  return bytes;
}

// A connect that waited a moment on its thread is held after those found gone at their accept since: its
// line goes before the lines held just before it whose first came later, a few at most, so that holding costs
// no walk.
std::list<LineKey>::iterator GoneConnects::PlaceOf(std::list<LineKey>::iterator place, double at) {
  for (size_t looked = 0; looked < LinesLookedBack && place != order.begin(); ++looked) {
    const auto before = std::prev(place);
    if (lines.at(*before).at.front() <= at) break;
    place = before;
  }
  return place;
}

void GoneConnects::AgesOf(const Held& held, double now, std::vector<double>& ages) {
  for (const double at : held.at) ages.push_back(std::max(now - at, 0.0));
}

// What came after `until` would be judged before its time.
void GoneConnects::Take(const LineKey& line, double now, double until, std::vector<double>& ages) {
  const auto found = lines.find(line);
  if (found == lines.end()) return;
  std::vector<double>& at = found->second.at;
  const auto due = std::upper_bound(at.begin(), at.end(), until);
  for (auto stamp = at.begin(); stamp != due; ++stamp) ages.push_back(std::max(now - *stamp, 0.0));
  at.erase(at.begin(), due);
  if (!at.empty()) return;
  order.erase(found->second.place);
  lines.erase(found);
}

bool GoneConnects::TakeOldest(double now, Line& taken) {
  if (order.empty()) return false;
  const auto found = lines.find(order.front());
  order.pop_front();
  taken.key = found->first;
  taken.address = std::move(found->second.address);
  taken.keys = std::move(found->second.keys);
  taken.ages.clear();
  AgesOf(found->second, now, taken.ages);
  lines.erase(found);
  return true;
}

}  // namespace saltmere
