#include "platform/net/kept_rates.h"

#include <algorithm>

namespace saltmere {

// An attempt exactly as old as the window still counts, as the frame's rule has it.
int KeptRates::Line::RecentCount(double now) const {
  const auto recent = [&](double at) { return now - at <= window; };
  return static_cast<int>(std::ranges::count_if(judged, recent) + std::ranges::count_if(refused, recent));
}

void KeptRates::Keep(const LineKey& line, const KeptRate& rate, double at) {
  if (rate.limit <= 0) return;
  const auto found = places.find(line);
  if (found == places.end() && std::ssize(lines) >= MaxLines) return;
  if (found == places.end()) {
    places.emplace(line, lines.size());
    lines.push_back({.key = line});
    lines.back().refused.reserve(static_cast<size_t>(rate.limit));
  }
  Line& kept = lines[found == places.end() ? lines.size() - 1 : found->second];
  kept.judged.clear();
  for (const double age : rate.ages) kept.judged.push_back(at - age);
  kept.limit = rate.limit;
  kept.window = rate.window;
  kept.quietUntil = at + rate.quiet;
}

bool KeptRates::Refuses(const LineKey& line, double now, std::vector<double>& refusedAt) {
  const auto found = places.find(line);
  if (found == places.end()) return false;
  Line& kept = lines[found->second];
  if (now < kept.quietUntil && kept.RecentCount(now) >= kept.limit) {
    // Only the latest decide, as in the frame's count; the room was reserved when the line was kept.
    if (std::ssize(kept.refused) == kept.limit) kept.refused.erase(kept.refused.begin());
    kept.refused.push_back(now);
    return true;
  }
  refusedAt.swap(kept.refused);
  Erase(found->second);
  return false;
}

void KeptRates::Forget(double now) {
  for (int looked = 0; looked < SliceLines && !lines.empty(); ++looked) {
    if (cursor >= lines.size()) cursor = 0;
    const Line& line = lines[cursor];
    if (line.RecentCount(now) == 0) {
      // The last line comes here, and is looked at next.
      Erase(cursor);
    } else {
      ++cursor;
    }
  }
}

void KeptRates::Erase(size_t index) {
  places.erase(lines[index].key);
  if (index + 1 != lines.size()) {
    lines[index] = std::move(lines.back());
    places[lines[index].key] = index;
  }
  lines.pop_back();
}

}  // namespace saltmere
