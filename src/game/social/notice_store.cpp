/*
 * Keeps the one published board in memory, on disk and as ready-made JSON. Loading at start and
 * publishing by a moderator both go through Adopt, which keeps the board and its JSON in step. A
 * publish then saves the board and sends it to every ship.
 */
#include "game/social/notice_store.h"

#include "game/data/calendar.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "game/social/protocol.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr const char* BoardFile = "notice_board.json";
constexpr int MaxDraftLength = 120'000;

}  // namespace

NoticeStore::NoticeStore(ServerContext& server) : server(server) {
  NoticeBoard saved;
  if (auto failure = server.saves.Load(BoardFile, saved))
    Log::Warning("Saltmere: duyuru panosu okunamadi: {}", *failure);
  Adopt(std::move(saved));
  OnCommand(server, CmdAdminNoticePublish, this, &NoticeStore::Publish);
}

void NoticeStore::Adopt(NoticeBoard next) {
  board = std::move(next);
  // Comes before ToJson, so that readers are sent the limited board and not the raw draft.
  board.Sanitize();
  json = {ToJson(board)};
}

void NoticeStore::TargetNoticeBoard(ShipCombat& reader) const { reader.Send(TargetNoticeBoardRpc, json); }

Refusal NoticeStore::Publish(ShipCombat& moderator, const JsonText& draft) {
  if (TextLength(draft.text) > MaxDraftLength) return "Duyuru çok uzun.";
  std::optional<NoticeBoard> next;
  if (FromJson(draft.text, next) || !next) return "Duyuru okunamadı.";

  // Stamped after parsing, so that a draft cannot choose its own version, time or author.
  next->ver = server.clock.UtcNow();
  next->updated = TimeText(next->ver);
  next->by = moderator.playerName;
  Adopt(std::move(*next));
  server.saves.Save(BoardFile, board, JsonStyle::Indented,
                    LogFailure("Saltmere: duyuru panosu kaydedilemedi: "));
  // An empty board is saved and sent like any other: that is how the old one is taken down.
  for (ShipCombat& reader : server.ships.AllShips()) TargetNoticeBoard(reader);
  moderator.TargetToast(board.IsEmpty() ? "Duyuru panosu kaldırıldı." : "Duyuru panosu yayınlandı.");
  return {};
}

}  // namespace saltmere
