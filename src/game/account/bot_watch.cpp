/*
 * Flags players whose manual moves are spaced too evenly or go on for hours without a break.
 * OnManualMove gathers the gaps between moves for each player and runs both tests; a hit goes
 * through Flag into the list kept in suspects.json. Changes to the list mark the file for saving
 * and raise the version, while the timing states live in memory only and start afresh with the
 * server.
 */
#include "game/account/bot_watch.h"

#include <algorithm>

#include "platform/core/format.h"

namespace saltmere {
namespace {

constexpr StoreFileInfo SuspectsFile{
    "suspects.json", JsonStyle::Compact,
    "Saltmere: suspects.json okunamadi: ", "Saltmere: suspects.json yazilamadi: ", 10};

// Beyond this, the suspects whose latest flag is oldest are dropped.
constexpr int MaxSuspects = 300;
// Counted in gaps, so a full sample takes at least 31 moves.
constexpr int Samples = 30;
// No hand keeps its gaps within this share of their mean.
constexpr float RegularCv = 0.06f;
// A shorter gap is a double tap; a longer one is a pause, which spoils the sample.
constexpr double ShortestGap = 0.05;
constexpr double LongestGap = 10;
constexpr double MarathonHours = 5;
constexpr double BreakMinutes = 15;
constexpr double Hour = 3600;

}  // namespace

BotWatch::BotWatch(SaveFolder& saves, const FrameClock& clock) : clock(clock), file(saves, SuspectsFile) {}

void BotWatch::OnManualMove(int id, std::string_view name, bool hasAdminPanel) {
  if (id <= 0 || hasAdminPanel) return;
  const double now = clock.Time();
  PState& state = states[id];
  const double gap = now - state.lastMove;

  // A negative lastMove marks a player's first move. The streak must start here, before
  // TestMarathon runs, or it would be measured from time 0. A gap of 20 seconds, by contrast,
  // spoils only the sample and lets the streak go on.
  if (state.lastMove < 0 || gap > BreakMinutes * 60) {
    state.streakStart = now;
    state.gaps.clear();
  } else if (gap > LongestGap) {
    state.gaps.clear();
  } else if (gap > ShortestGap) {
    state.gaps.push_back(static_cast<float>(gap));
  }
  if (Count(state.gaps) >= Samples) {
    TestRegularity(id, name, state.gaps);
    // Each sample is judged once, and the next one starts empty.
    state.gaps.clear();
  }
  state.lastMove = now;
  TestMarathon(id, name, state);
}

void BotWatch::TestRegularity(int id, std::string_view name, const std::vector<float>& gaps) {
  const auto count = static_cast<float>(gaps.size());
  float sum = 0;
  for (const float gap : gaps) sum += gap;
  const float mean = sum / count;
  float squares = 0;
  for (const float gap : gaps) squares += (gap - mean) * (gap - mean);
  const float deviation = std::sqrt(squares / count);
  // With a mean of 2 s, a deviation of 0.1 s gives 0.05 and is flagged; 0.15 s gives 0.075 and
  // passes. The mean cannot be zero, as only gaps above ShortestGap are collected.
  if (deviation / mean >= RegularCv) return;

  Flag(id, name, CodeRegular,
       fmt::format("Aşırı düzenli tıklama: {} tıklamada aralık {} sn ± {} sn", Samples, Fixed(mean, 2),
                   Fixed(deviation, 3)));
}

void BotWatch::TestMarathon(int id, std::string_view name, PState& state) {
  const double now = clock.Time();
  const double hours = (now - state.streakStart) / Hour;
  // The flag is repeated at most once an hour while the streak lasts: after one at 5 hours, the
  // next comes just past 6. The far negative start value lets the first one through.
  if (hours < MarathonHours || now - state.lastMarathonFlag <= Hour) return;

  state.lastMarathonFlag = now;
  Flag(id, name, CodeMarathon,
       fmt::format("{} saattir {} dakikalık mola vermeden elle oynuyor", Fixed(hours, 1),
                   Fixed(BreakMinutes, 0)));
}

void BotWatch::Flag(int id, std::string_view name, int code, std::string reason) {
  if (id <= 0) return;
  Log::Warning("Saltmere GUVENLIK: supheli oyuncu {} (ID {}): {}", name, id, reason);

  std::vector<Suspect>& list = file->list;
  auto entry = std::find_if(list.begin(), list.end(),
                            [&](const Suspect& known) { return known.id == id && known.code == code; });
  // Only a new entry gets its first time; later flags of the same id and code update the rest and
  // raise the count.
  if (entry == list.end()) entry = list.insert(entry, {.id = id, .code = code, .first = clock.UtcNow()});
  entry->name = name;
  entry->reason = std::move(reason);
  entry->last = clock.UtcNow();
  entry->count = SaturatingAdd(entry->count, 1);

  if (Count(list) > MaxSuspects) {
    // The entry must be filled in before this: sorting goes by its last time and moves the
    // records, so the iterator may then point at another suspect.
    std::stable_sort(list.begin(), list.end(),
                     [](const Suspect& a, const Suspect& b) { return a.last > b.last; });
    list.resize(MaxSuspects);
  }
  Changed();
}

void BotWatch::Clear(int id) {
  // If nothing was removed, the version stays as it is and no save is due.
  if (std::erase_if(file->list, [&](const Suspect& suspect) { return suspect.id == id; }) > 0) Changed();
}

void BotWatch::Rekey(int oldId, int newId) {
  for (Suspect& suspect : file->list) {
    if (suspect.id != oldId) continue;
    suspect.id = newId;
    Changed();
  }
  // The timing moves along with the id, replacing whatever the new id had; without a state for the
  // old id, nothing happens.
  if (auto state = states.extract(oldId)) states[newId] = std::move(state.mapped());
  SaveNow();
}

void BotWatch::Forget(int id) {
  Clear(id);
  states.erase(id);
  SaveNow();
}

void BotWatch::ClearAll() {
  if (file->list.empty()) return;
  file->list.clear();
  Changed();
}

void BotWatch::Changed() {
  file.MarkDirty();
  ++version;
}

std::string BotWatch::ListJson() const { return ToJson(*file); }

std::vector<BotWatch::Suspect> BotWatch::FromJson(std::string_view text) {
  return ParseJson<SuspectList>(text).value_or(SuspectList()).list;
}

}  // namespace saltmere
