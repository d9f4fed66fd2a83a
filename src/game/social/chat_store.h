// What the server remembers of the chat. Private lines and reports are saved; the rest ends with it.
#pragma once

#include <optional>
#include <unordered_set>

#include "game/social/chat_records.h"
#include "platform/core/store_file.h"

namespace saltmere {

class ChatStore {
 public:
  static constexpr int PublicKeep = 200;
  static constexpr int PrivateKeep = 3000;
  static constexpr int ReportKeep = 500;

  struct Quote {
    ChatLine line;
    std::vector<ChatLine> context;
  };

  ChatStore(SaveFolder& saves, const FrameClock& clock);

  int NewUid() { return ++lastUid; }
  std::string Now() const;

  void AddPublic(const ChatLine& line);
  void ClearPublic() { recentPublic.clear(); }
  // The newest lines, oldest first.
  std::vector<ChatLine> WelcomePublic(int count) const;

  void AddPrivate(const ChatLine& line);
  // The partner of the newest line comes first.
  PartnerList PartnersOf(int id) const;
  Conversation Between(int a, int b) const;

  // Looks in the public lines, then in those between the two. An empty time matches any.
  std::optional<Quote> FindQuote(int reporterId, int targetId, std::string_view targetName,
                                 std::string_view text, std::string_view time) const;
  // Gives the report its number, its time and its quote.
  const ChatReport& AddReport(ChatReport report, std::optional<Quote> quote);
  const std::vector<ChatReport>& Reports() const { return reports->items; }
  // Marks it read, or removes it. Removed in someone's name, it is only hidden.
  void MarkReport(int id, bool remove, const std::string& deletedBy = {});

  // Both save at once. A deleted account's lines and reports keep its name, but belong to nobody.
  void Rekey(int oldId, int newId);
  void Forget(int id) { Rekey(id, 0); }

  void Tick();
  void SaveNow();

  // The accounts that may not write until they next join.
  std::unordered_set<int> Muted;

 private:
  struct ReportList {
    int nextId = 1;
    std::vector<ChatReport> items;

    RECORD_FIELDS(nextId, items);
  };

  const FrameClock& clock;
  std::vector<ChatLine> recentPublic;
  StoreFile<LineList> privateLog;
  StoreFile<ReportList> reports;
  int lastUid = 0;
};

}  // namespace saltmere
