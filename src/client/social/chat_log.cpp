/*
 * Keeps the received chat lines, cut to a limit, swaps in translations as they come, and forms the
 * text that names a line's sender.
 */
#include "client/social/chat_log.h"

#include <algorithm>

#include "game/account/server_config.h"
#include "platform/core/lists.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

std::string WithId(const std::string& name, int id) {
  // Without an id above 0 the name stands alone.
  return id > 0 ? fmt::format("{} [{}]", name, id) : name;
}

}  // namespace

void ChatLog::Add(const ChatLine& line) {
  chatLines.push_back({line});
  TrimChatLines();
}

// From the newest, because uids begin again when the server does.
void ChatLog::Translate(int uid, const std::string& text) {
  const auto line = std::find_if(chatLines.rbegin(), chatLines.rend(),
                                 [&](const ShownLine& each) { return each.uid == uid; });
  if (line == chatLines.rend()) return;
  // A second translation keeps what was first written, not the earlier translation.
  if (line->orig.empty()) line->orig = line->text;
  line->text = text;
  // This sets the measure's look back to 0, so the row is measured again for its new text.
  line->measure = {};
}

void ChatLog::TrimChatLines() {
  // Clamped at each use, so a ChatHistoryLimit outside the range trims to the nearer end of it.
  KeepNewest(chatLines, Clamp(ChatHistoryLimit, ServerConfig::MinChatHistory, ServerConfig::MaxChatHistory));
}

std::string NamePart(const ChatLine& line) {
  switch (line.kind) {
    case KindPrivate: return WithId(line.from, line.fromId) + " → " + WithId(line.to, line.toId) + ":";
    case KindSystem: return "";
    case KindAnnounce: return (line.from.empty() ? "DUYURU" : line.from) + ":";
    default: return WithId(line.from, line.fromId) + ":";
  }
}

bool SameLine(const ChatLine& line, std::string_view from, std::string_view text, std::string_view time) {
  return line.text == text && line.time == time && EqualsIgnoreCase(line.from, from);
}

}  // namespace saltmere
