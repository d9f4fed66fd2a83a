// The pane of the quest window that tells one quest, with the buttons that take, drop and claim it.
#pragma once

#include "game/data/quest_db.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

void DrawQuestDetails(const Rect& pane, Session& session, const QuestDB::Quest& quest);

}  // namespace saltmere
