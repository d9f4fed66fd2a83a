/*
 * Draws the quest window with its two tabs, one for quests and one for the logbook. The quests
 * page cuts its body into three: the captain's column, the catalogue, and a pane that shows either
 * one quest or the logbook. Cards and rows both select through DrawChoice, which sets the chosen
 * id that the pane reads. As the pane is drawn after them, a click shows its effect in the same
 * pass. The window's rectangle is published in the session's windows and is empty while the window
 * is closed.
 */
#include "client/progress/quest_window.h"

#include "client/progress/quest_details.h"
#include "client/progress/quest_tracker.h"
#include "client/progress/sheet.h"
#include "client/ui/session.h"
#include "game/progress/quest_status.h"
#include "game/progress/standing.h"

namespace saltmere {
namespace {

using namespace Sheet;
using QuestDB::Quest;

constexpr float RowHeight = 58;
constexpr float RowPitch = 62;
constexpr float HeaderPitch = 28;
constexpr float SectionGap = 12;
constexpr float CardHeight = 40;
constexpr float CardPitch = 44;
// Of the left column, for the tracker's button and the captain's standing.
constexpr float FootHeight = 80;

constexpr std::array SectionTitles{"Korsanlık Görevleri", "Günlük Görevler", "Normal Görevler"};

// The result is an index into SectionTitles. The exam test comes first, so an exam that is also
// daily is listed with the exams.
int SectionOf(const Quest& quest) { return quest.IsExam() ? 0 : quest.daily ? 1 : 2; }

void DrawListHeader(const Rect& bar, std::string_view title) {
  UiDraw::Header(bar, BarRed);
  UiDraw::Label(bar, title, 13, Heading, Anchor::MiddleCenter);
}

}  // namespace

void QuestWindow::ToggleQuestWindow() { session.windows.Toggle(WindowCode::Quests); }

void QuestWindow::DrawQuestWindow() {
  Windows& windows = session.windows;
  windows.questWindowRect = {};
  if (!windows.questWindowOpen) return;

  const Rect window = windows.questWindowRect =
      PlaceWindow("quests", std::min(UiScale::W() - 40, 900.0f), std::min(UiScale::H() - 90, 600.0f));
  const Rect header = DrawFrame(window);
  const Rect tab = Middle(header, 5, 120, 24);
  // The tabs are handled before the page is chosen below, so a click switches the page at once.
  if (Tab(tab.Moved(-62, 0), "Görevler", questTab == Page::Quests)) questTab = Page::Quests;
  if (Tab(tab.Moved(62, 0), "Seyir Defteri", questTab == Page::Logbook)) questTab = Page::Logbook;
  if (CloseClicked(header)) windows.questWindowOpen = false;

  if (questTab == Page::Logbook) {
    DrawLogbook(
        DrawInfoBar(window, header, "Kaptanın seyir defteri: denizde yaptığın her şey burada yazılı."));
  } else {
    DrawQuestsPage(DrawInfoBar(window, header, "Bir görev seç ve muhteşem ödüller kazan."));
  }
  // Must follow all the buttons of the window, since it uses up any press over it that is still
  // unused.
  KeepPresses(window);
}

// Takes the body by value because each CutLeft shrinks it; what remains after both cuts is the
// right pane.
void QuestWindow::DrawQuestsPage(Rect body) {
  DrawCaptainColumn(CutLeft(body, 180));
  DrawQuestList(CutLeft(body, 250));
  if (questShowLog) return DrawLogbook(body);
  DrawQuestDetails(body, session, ShownQuest());
}

// Falls back to the first quest when the lookup finds nothing, as before the first choice. The
// catalogue must therefore hold at least one quest. The reference points into the session's data.
const Quest& QuestWindow::ShownQuest() const {
  const Quest* selected = session.data.FindQuest(selectedQuest);
  return selected ? *selected : session.data.Quests().front();
}

// Paints the ground, so callers must run it before their icon and text. While the logbook fills
// the pane nothing is marked as selected, and a click on a card or row puts the quest back in
// place of the logbook.
void QuestWindow::DrawChoice(const Rect& r, int questId) {
  DrawRow(r, !questShowLog && ShownQuest().id == questId);
  if (!Gui::Button(r)) return;
  selectedQuest = questId;
  questShowLog = false;
}

void QuestWindow::DrawCaptainColumn(const Rect& column) {
  DrawPanel(column);
  DrawBook(column);
  DrawActiveCards(column);
  DrawFoot(Below(column, column.height - FootHeight));
}

void QuestWindow::DrawActiveCards(const Rect& column) {
  const ShipCombat& ship = session.ship;
  const Rect bar = Line(column, 162, 24, 4);
  DrawListHeader(bar, fmt::format("Aktif Görevler ({}/{})", ActiveQuestCount(ship), MaxActiveQuests(ship)));

  Rect card = Line(bar, HeaderPitch + 2, CardHeight);
  const std::vector<ActiveQuest> quests = ActiveQuests(ship);
  if (quests.empty())
    UiDraw::Label(card, "Aktif görevin yok", 12, White.WithAlpha(0.55f), Anchor::MiddleCenter, Regular);
  for (const ActiveQuest& active : quests) {
    // Stops at the first card that would reach into the foot. In a column 500 high the foot starts
    // at 420; cards begin at 192 and repeat every 44, so the fifth ends at 408 and a sixth, ending
    // at 452, is left out.
    if (card.Bottom() > column.Bottom() - FootHeight) break;
    DrawActiveCard(card, active);
    card.y += CardPitch;
  }
}

void QuestWindow::DrawFoot(const Rect& foot) {
  const ShipCombat& ship = session.ship;
  if (BrownButton(Line(foot, 4, 28, 4),
                  tracker.IsOpen() ? "Görev penceresini gizle" : "Görev penceresini göster")) {
    tracker.ToggleTracker();
  }
  UiDraw::Label(Line(foot, 38, 20), fmt::format("Korsanlık Level {}", ship.pirateLevel), 14, Heading,
                Anchor::MiddleCenter);
  FittedLabel(Line(foot, 58, 18, 4), fmt::format("Rütbe: {}", RankName(ship)), 12, Parchment,
              Anchor::MiddleCenter, Regular);
}

void QuestWindow::DrawBook(const Rect& column) {
  const Rect book = Middle(column, 8, 110, 110);
  if (questShowLog || Gui::Hovered(book)) {
    const Color glow = Heading.WithAlpha(0.04f + 0.05f * Gui::Pulse(4));
    // Three circles around one centre, with radii 59, 51 and 43 for a book 110 wide. They overlap,
    // so the glow is strongest in the middle.
    for (const float inset : {-4.0f, 4.0f, 12.0f})
      Gui::DrawShape(book.Inset(inset), glow, {book.width / 2 - inset});
  }
  const Texture* picture = UiIcon("logbook_book");
  // The menu's quest icon stands in if the book has no picture.
  DrawIcon(book, picture ? picture : UiIcon("menu_quests"));
  if (Gui::Button(book)) questShowLog = true;
  UiDraw::Label(Line(column, 120, 18), "Kaptanın Seyir Defteri", 13, Heading, Anchor::MiddleCenter);
  UiDraw::Label(Line(column, 138, 16), "(açmak için kitaba tıkla)", 10, White.WithAlpha(0.6f),
                Anchor::MiddleCenter, Regular);
}

// A finished quest shows the call to take the reward in place of its count.
void QuestWindow::DrawActiveCard(const Rect& card, const ActiveQuest& active) {
  DrawChoice(card, active.quest.id);
  DrawIcon({card.x + 4, card.y + 4, 32, 32}, QuestIcon(active.quest));
  const Rect line{card.x + 40, card.y + 3, card.width - 44, 17};
  FittedLabel(line, active.quest.title, 12, White, Anchor::MiddleLeft);
  const std::string progress = fmt::format("{}/{}", active.entry.progress, active.quest.GoalCount());
  UiDraw::Label(line.Moved(0, 17), active.Finished() ? "Hazır! Ödülü al" : progress, 11,
                active.Finished() ? Good : Heading, Anchor::MiddleLeft);
}

void QuestWindow::DrawQuestList(const Rect& column) {
  std::array<std::vector<const Quest*>, SectionTitles.size()> sections;
  // Three headers of 28 and three gaps of 12 take 120; the other 8 are spare.
  float height = 128;
  for (const Quest& quest : session.data.Quests()) {
    // Quests the ship already has an entry for are left out of the catalogue. Within a section the
    // order is that of the data.
    if (FindQuest(session.ship, quest.id) < 0) sections[SectionOf(quest)].push_back(&quest);
    height += RowPitch;
  }

  DrawPanel(column);
  const List list("quests", column.Inset(4), questListScroll, height);
  float y = 0;
  for (int section = 0; section < Count(sections); ++section) {
    if (section > 0) UiDraw::Rect(list.Row(y - SectionGap + 3, 2), GoldDim);
    DrawListHeader(list.Row(y, 24), SectionTitles[section]);
    y += HeaderPitch;
    for (const Quest* quest : sections[section]) {
      // Rows out of view are not drawn, but y still advances past them, so the rows below keep
      // their places.
      if (const Rect row = list.Row(y, RowHeight); Gui::IsVisible(row)) DrawQuestRow(row, *quest);
      y += RowPitch;
    }
    y += SectionGap;
  }
}

void QuestWindow::DrawQuestRow(const Rect& row, const Quest& quest) {
  DrawChoice(row, quest.id);
  DrawIconBox({row.x + 7, row.y + 7, 44, 44}, QuestIcon(quest), 4);
  const Rect line{row.x + 58, row.y + 9, row.width - 62, 20};
  FittedLabel(line, quest.title, 13, White, Anchor::MiddleLeft);

  // The row tells just the level or the points needed, with a padlock if anything at all locks the
  // quest. The reason itself is given in the details pane.
  const std::string need =
      quest.IsExam() ? fmt::format("Sınav • {} TP", N0(quest.minXp)) : fmt::format("Level {}", quest.level);
  const bool locked = QuestLockReason(session.ship, quest).has_value();
  UiDraw::Label(line.Moved(0, 21), locked ? "🔒 " + need : need, 12, locked ? Warning : Caption,
                Anchor::MiddleLeft, Regular);
}

// Serves both the logbook tab and the right pane of the quests page. The two are never drawn in
// the same pass, and they share one scroll position.
void QuestWindow::DrawLogbook(const Rect& area) {
  constexpr float Pitch = 24;
  DrawPanel(area);
  DrawFancyTitle(Line(area, 8, 24), "Seyir Defteri", 15);
  const Rect page = Line(area, 38, area.height - 48, 10);
  const auto& logbook = session.ship.logbook;
  if (logbook.empty()) {
    return FittedLabel(page, "Henüz kayıt yok. Denize açıl, maceraların burada yazılacak!", 12,
                       White.WithAlpha(0.55f), Anchor::MiddleCenter, Regular);
  }

  const List list("logbook", page, logScroll, Pitch * Count(logbook));
  for (int i = 0; i < Count(logbook); ++i) {
    const Rect row = list.Row(Pitch * i, 22);
    if (!Gui::IsVisible(row)) continue;
    if (i % 2 == 0) UiDraw::Rect(row, White.WithAlpha(0.05f));
    // Rows run from the back of the logbook: with five entries the top row shows index 4 and the
    // bottom row index 0.
    FittedLabel(row.Inset(8, 0), logbook[Count(logbook) - 1 - i], 12, Parchment, Anchor::MiddleLeft, Regular);
  }
}

}  // namespace saltmere
