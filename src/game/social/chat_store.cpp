/*
 * Keeps public lines in memory, and private lines and reports in two save files. New entries go to
 * the end of their list, which KeepNewest then cuts to a fixed length; an added entry of a saved
 * list needs MarkDirty to be written later by Tick or SaveNow. FindQuote looks up a reported line,
 * and AddReport copies it with its neighbours into the report, so that the quote outlives the
 * lists it came from. Rekey carries a new account id through lines, reports and mutes.
 */
#include "game/social/chat_store.h"

#include <algorithm>

#include "game/data/calendar.h"
#include "platform/core/lists.h"
#include "platform/core/name_identity.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr int ConversationKeep = 300;
constexpr int ContextBefore = 5;
constexpr int ContextAfter = 2;

// The private lines kept, or the reports with the lines that each quotes, come to a few thousand lines of at
// most a few KB each, names and escapes included: some MB, and never tens.
constexpr uint64_t MaxFileBytes = uint64_t{64} << 20;

constexpr StoreFileInfo PrivateFile{.name = "chat/private.json",
                                    .style = JsonStyle::Compact,
                                    .readWarning = "Saltmere: sohbet kaydi okunamadi chat/private.json: ",
                                    .writeError = "Saltmere: sohbet kaydi yazilamadi chat/private.json: ",
                                    .maxBytes = MaxFileBytes};
constexpr StoreFileInfo ReportsFile{.name = "chat/reports.json",
                                    .style = JsonStyle::Compact,
                                    .readWarning = "Saltmere: sohbet kaydi okunamadi chat/reports.json: ",
                                    .writeError = "Saltmere: sohbet kaydi yazilamadi chat/reports.json: ",
                                    .maxBytes = MaxFileBytes};

// Runs from the end, so the newest of equal lines wins. With 20 lines and a match at index 10 the
// context is 5 to 12; with a match at index 1 of 3 lines it is 0 to 2, as both ends are held
// inside the list.
template <class Test>
std::optional<ChatStore::Quote> NewestQuote(const std::vector<ChatLine>& lines, Test matches) {
  for (int i = Count(lines) - 1; i >= 0; --i) {
    if (!matches(lines[i])) continue;
    const int end = std::min(Count(lines), i + ContextAfter + 1);
    return ChatStore::Quote{lines[i], {lines.begin() + std::max(0, i - ContextBefore), lines.begin() + end}};
  }
  return std::nullopt;
}

}  // namespace

ChatStore::ChatStore(SaveFolder& saves, const FrameClock& clock)
    : clock(clock), privateLog(saves, PrivateFile), reports(saves, ReportsFile) {
  // Lines kept from before chat dropped its invisible controls are sent again as any line would be.
  for (ChatLine& line : privateLog->items) line.text = DropInvisibleControls(line.text);
}

std::string ChatStore::Now() const { return ShortStamp(clock.UtcNow()); }

void ChatStore::AddPublic(const ChatLine& line) {
  recentPublic.push_back(line);
  KeepNewest(recentPublic, PublicKeep);
}

// A count above the number kept gives them all and a negative one none; the oldest comes first.
std::vector<ChatLine> ChatStore::WelcomePublic(int count) const {
  return {recentPublic.end() - Clamp(count, 0, Count(recentPublic)), recentPublic.end()};
}

void ChatStore::AddPrivate(const ChatLine& line) {
  privateLog->items.push_back(line);
  KeepNewest(privateLog->items, PrivateKeep);
  privateLog.MarkDirty();
}

// Goes from the newest line back, so the first line met with a partner sets the name and time, and
// older ones just raise the count. Lines with one partner at 10:00 and 10:05 give a count of 2 and
// the time 10:05.
PartnerList ChatStore::PartnersOf(int id) const {
  std::vector<ChatPartner> partners;
  for (auto line = privateLog->items.rbegin(); line != privateLog->items.rend(); ++line) {
    const bool sent = line->fromId == id;
    if (!sent && line->toId != id) continue;
    const int partnerId = sent ? line->toId : line->fromId;
    const auto known = std::ranges::find(partners, partnerId, &ChatPartner::id);
    if (known != partners.end()) {
      ++known->count;
    } else {
      partners.push_back({partnerId, sent ? line->to : line->from, 1, line->time});
    }
  }
  return {std::move(partners)};
}

Conversation ChatStore::Between(int a, int b) const {
  Conversation conversation;
  for (const ChatLine& line : privateLog->items) {
    if ((line.fromId == a && line.toId == b) || (line.fromId == b && line.toId == a))
      conversation.items.push_back(line);
  }
  KeepNewest(conversation.items, ConversationKeep);
  return conversation;
}

// Public lines are searched first, then the private ones between reporter and target, so a private
// line between other people is not found. An empty time accepts any time.
std::optional<ChatStore::Quote> ChatStore::FindQuote(int reporterId, int targetId,
                                                     std::string_view targetName, std::string_view text,
                                                     std::string_view time) const {
  if (text.empty()) return std::nullopt;
  const auto reads = [&](const ChatLine& line) {
    return line.text == text && (time.empty() || line.time == time);
  };

  // Folded once, and only for a report that quotes a line that was said.
  std::optional<std::string> targetKey;
  // A public line also counts when the name alone matches after folding; a private one is held to
  // the id.
  const auto sentBy = [&](const ChatLine& line) {
    if (line.fromId == targetId) return true;
    if (!targetKey) targetKey = IdentityKey(targetName);
    return IdentityKey(line.from) == *targetKey;
  };
  auto quote = NewestQuote(recentPublic, [&](const ChatLine& line) { return reads(line) && sentBy(line); });
  if (quote) return quote;
  return NewestQuote(Between(reporterId, targetId).items,
                     [&](const ChatLine& line) { return reads(line) && line.fromId == targetId; });
}

// The id and time given by the caller are overwritten. The returned reference points into the list
// and must not be kept past the next change to the reports.
const ChatReport& ChatStore::AddReport(ChatReport report, std::optional<Quote> quote) {
  report.id = reports->nextId;
  reports->nextId = SaturatingAdd(reports->nextId, 1);
  report.time = Now();
  if (quote) {
    report.quote = quote->line.text;
    report.quoteTime = quote->line.time;
    report.quoteKind = quote->line.kind;
    report.context = std::move(quote->context);
  }
  reports->items.push_back(std::move(report));
  KeepNewest(reports->items, ReportKeep);
  reports.MarkDirty();
  return reports->items.back();
}

// A report that is found is marked read in every case. Deleting without a name erases it; deleting
// with one keeps it and notes that name. An unknown id changes nothing.
void ChatStore::MarkReport(int id, bool remove, const std::string& deletedBy) {
  const auto report = std::ranges::find(reports->items, id, &ChatReport::id);
  if (report == reports->items.end()) return;
  report->read = true;
  if (remove && deletedBy.empty()) {
    reports->items.erase(report);
  } else if (remove) {
    report->deletedBy = deletedBy;
  }
  reports.MarkDirty();
}

// The oldId must not be 0: lines carry 0 where they have no sender or receiver, and would all be
// given newId. A newId of 0 cuts the lines loose from the account and is kept out of Muted.
void ChatStore::Rekey(int oldId, int newId) {
  const auto follow = [&](int& id) {
    if (id == oldId) id = newId;
  };
  const auto followLines = [&](std::vector<ChatLine>& lines) {
    for (ChatLine& line : lines) {
      follow(line.fromId);
      follow(line.toId);
    }
  };

  followLines(recentPublic);
  followLines(privateLog->items);
  for (ChatReport& report : reports->items) {
    follow(report.fromId);
    follow(report.targetId);
    followLines(report.context);
  }
  if (Muted.erase(oldId) && newId != 0) Muted.insert(newId);
  privateLog.SaveNow();
  reports.SaveNow();
}

void ChatStore::Tick() {
  privateLog.Tick(clock.Time());
  reports.Tick(clock.Time());
}

// A file without unsaved changes is left alone.
void ChatStore::SaveNow() {
  privateLog.SaveIfDirty();
  reports.SaveIfDirty();
}

}  // namespace saltmere
