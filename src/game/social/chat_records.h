// Chat lines and reports, as the server keeps them and as its clients receive them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere {

inline constexpr int MaxChatLength = 200;

enum ChatKind : int { KindPublic, KindPrivate, KindSystem, KindAnnounce };

struct ChatLine {
  // An announcement has a name but no id, and a system line has neither.
  std::string from;
  int fromId = 0;
  std::string to;
  int toId = 0;
  std::string text;
  std::string time;
  ChatKind kind = KindPublic;
  // The sender's fleet when the line was made.
  std::string tag;
  int tagFleet = 0;
  // Packed; only announcements have colours.
  int nameColor = 0;
  int textColor = 0;
  // What a translation refers to; 0 for a system line. It starts again with the server.
  int uid = 0;
  std::string lang;

  RECORD_FIELDS(from, fromId, to, toId, text, time, kind, tag, tagFleet, nameColor, textColor, uid, lang);
};

// A line on its way to a reader: without its language, and with ids only for a moderator.
struct DeliveredLine : ChatLine {
  RECORD_FIELDS(from, fromId, to, toId, text, time, kind, tag, tagFleet, nameColor, textColor, uid);
};

struct ChatReport {
  int id = 0;
  int fromId = 0;
  std::string fromName;
  int targetId = 0;
  std::string targetName;
  std::string reason;
  std::string time;
  bool read = false;
  // The sub-administrator who deleted it; the administrator still sees it.
  std::string deletedBy;
  // Empty when the server knew of no such line.
  std::string quote;
  std::string quoteTime;
  ChatKind quoteKind = KindPublic;
  // The quoted line among those around it.
  std::vector<ChatLine> context;

  RECORD_FIELDS(id, fromId, fromName, targetId, targetName, reason, time, read, deletedBy, quote, quoteTime,
                quoteKind, context);

  ChatReport Lite() const {
    ChatReport copy = *this;
    copy.context.clear();
    return copy;
  }
};

struct ReportsMsg {
  std::vector<ChatReport> items;

  RECORD_FIELDS(items);
};

// Someone with whom an account has exchanged private lines; name and time are those of the newest.
struct ChatPartner {
  int id = 0;
  std::string name;
  int count = 0;
  std::string last;

  RECORD_FIELDS(id, name, count, last);
};

struct PartnerList {
  std::vector<ChatPartner> items;

  RECORD_FIELDS(items);
};

struct LineList {
  std::vector<ChatLine> items;

  RECORD_FIELDS(items);
};

using Conversation = LineList;

}  // namespace saltmere
