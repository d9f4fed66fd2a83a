// The published notice board, "notice_board.json", and the command that replaces it.
#pragma once

#include "game/ship/server_context.h"
#include "game/social/notice_board.h"
#include "platform/core/refusal.h"
#include "platform/net/wire.h"

namespace saltmere {

class ShipCombat;

class NoticeStore {
 public:
  explicit NoticeStore(ServerContext& server);

  const NoticeBoard& Board() const { return board; }
  void TargetNoticeBoard(ShipCombat& reader) const;

 private:
  Refusal Publish(ShipCombat& moderator, const JsonText& draft);
  void Adopt(NoticeBoard next);

  ServerContext& server;
  NoticeBoard board;
  // The board as every reader is sent it.
  JsonText json;
};

}  // namespace saltmere
