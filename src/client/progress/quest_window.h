// The quest window: the catalogue of quests and exams, those in hand, and the captain's logbook.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class QuestTracker;
struct ActiveQuest;
class Session;
// clang-format off
namespace QuestDB { struct Quest; }
// clang-format on

class QuestWindow {
 public:
  QuestWindow(Session& session, QuestTracker& tracker) : session(session), tracker(tracker) {}

  void ToggleQuestWindow();
  void DrawQuestWindow();

 private:
  enum class Page { Quests, Logbook };

  void DrawQuestsPage(Rect body);
  void DrawCaptainColumn(const Rect& column);
  void DrawBook(const Rect& column);
  // Under the book, down to the foot.
  void DrawActiveCards(const Rect& column);
  // The tracker's button and the captain's standing.
  void DrawFoot(const Rect& foot);
  void DrawActiveCard(const Rect& card, const ActiveQuest& active);
  void DrawQuestList(const Rect& column);
  void DrawQuestRow(const Rect& row, const QuestDB::Quest& quest);
  void DrawLogbook(const Rect& area);

  const QuestDB::Quest& ShownQuest() const;
  // The ground of a card or a row, which a click selects.
  void DrawChoice(const Rect& r, int questId);

  Session& session;
  QuestTracker& tracker;
  Page questTab = Page::Quests;
  int selectedQuest = -1;
  bool questShowLog = false;
  Vec2 questListScroll{};
  Vec2 logScroll{};
};

}  // namespace saltmere
