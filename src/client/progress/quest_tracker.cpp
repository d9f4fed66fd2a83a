/*
 * Keeps the active quests in a small panel that can be dragged, locked, scrolled and closed. Each
 * draw first clears the tracker's rectangle and hover flag in the session's windows, then, if the
 * panel is open, settles its place, publishes both again and draws the body and the header. Events
 * are handled during the same calls that paint, so the order of the steps matters. The open and
 * lock switches and the position are read from the preferences at construction and written back on
 * a toggle or at the end of a drag.
 */
#include "client/progress/quest_tracker.h"

#include "client/progress/sheet.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui_layout.h"
#include "game/data/monster_db.h"
#include "game/progress/quest_status.h"
#include "platform/core/preferences.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr const char* OpenPref = "Saltmere.GorevPenceresi.acik";
constexpr const char* LockedPref = "Saltmere.GorevPenceresi.kilit";
constexpr const char* XPref = "Saltmere.GorevPenceresi.x";
constexpr const char* YPref = "Saltmere.GorevPenceresi.y";

constexpr float TrackerW = 250;
constexpr float TrackerMaxH = 420;
constexpr float TrackerHead = 30;
constexpr float ContentMargin = 8;
constexpr float SectionGap = 6;
// Used both to measure the objective in SectionHeight and to draw it in DrawSection. The two must
// agree, or the text would wrap into more lines than were given room.
constexpr float ObjectiveWidth = 166;
constexpr float CornerFromRight = 500;
constexpr float CornerBelowBar = 60;
constexpr float MinimapGap = 8;
constexpr TextStyle TrackerText = LabelStyle.Size(12).Padded(0).Colored(Parchment);

// The corner 500 from the right can lie on the buttons of the minimap: the panel then stands left of it.
Vec2 DefaultPlace(float height) {
  // On a screen 1920 wide the panel starts at 1420 and reaches 1670. If the minimap begins at 1600
  // and the two overlap, it moves to 1600 - 8 - 250 = 1342.
  Vec2 place{UiScale::W() - CornerFromRight, MapGrid::TopH() + CornerBelowBar};
  const Rect minimap = UiScale::ToGeneral(UiLayout::ShapeOfMinimap().frame, UiGroup::Minimap);
  if (!minimap.Empty() && minimap.Overlaps({place.x, place.y, TrackerW, height}))
    place.x = std::max(0.0f, minimap.x - MinimapGap - TrackerW);
  return place;
}

Rect CloseButtonOf(const Rect& header) { return {header.Right() - 26, header.y + 4, 21, 20}; }
Rect LockButtonOf(const Rect& header) { return CloseButtonOf(header).Moved(-24, 0); }

// The text starts 20 below the top and keeps 6 free beneath it, hence the 26. A text 14 high gives
// exactly the minimum of 40, which the icon box needs; one of 30 gives 56.
float SectionHeight(const GameData& data, const ActiveQuest& active) {
  const std::string objective = ObjectiveLine(data, active.quest, active.entry);
  return std::max(40.0f, Gui::TextHeight(objective, UiFonts::Styled(TrackerText), ObjectiveWidth) + 26);
}

float ContentHeight(const GameData& data, std::span<const ActiveQuest> quests) {
  if (quests.empty()) return 50;
  // The loop adds a gap after each section, one too many, so one is taken off beforehand. Two
  // sections of 40 give 10 + 46 + 46 = 102, which is 8 + 40 + 6 + 40 + 8. DrawBody must step
  // through the sections in the same way.
  float height = 2 * ContentMargin - SectionGap;
  for (const ActiveQuest& active : quests) height += SectionHeight(data, active) + SectionGap;
  return height;
}

void DrawSection(const Rect& r, const GameData& data, const ActiveQuest& active) {
  DrawIconBox({r.x + 6, r.y + 2, 34, 34}, QuestIcon(active.quest), 2);
  const float left = r.x + 48;
  FittedLabel({left, r.y, r.Right() - left, 18}, active.quest.title, 12, Heading, Anchor::MiddleLeft);
  const bool done = active.Finished();
  UiDraw::Label({left, r.y + 20, 12, 14}, done ? "✓" : "-", 12, done ? Good : Heading, Anchor::MiddleLeft);
  Gui::Label({left + 13, r.y + 20, ObjectiveWidth, r.height - 20},
             ObjectiveLine(data, active.quest, active.entry),
             UiFonts::Styled(TrackerText.Colored(done ? Good : Parchment)));
}

}  // namespace

// The goal is tested before the exam, so an exam that asks for collecting shows the items icon.
const Texture* QuestIcon(const QuestDB::Quest& quest) {
  const HudIcons& icons = LoadIcons();
  if (quest.goal == QuestDB::Goal::ReachMap) return icons.centerIcon;
  if (quest.goal == QuestDB::Goal::Collect) return icons.itemsIcon;
  if (quest.IsExam()) return UiIcon("menu_quests");
  return icons.Ammo(quest.target.empty() || MonsterDB::IsCreatureName(quest.target) ? Harpoon3 : EliteCannon);
}

// Any stored value other than 1 leaves a switch off. With no stored place both coordinates are -1,
// which Place replaces on the first draw.
QuestTracker::QuestTracker(Session& session)
    : session(session),
      trackerOpen(Gui::Prefs().GetInt(OpenPref) == 1),
      trackerLocked(Gui::Prefs().GetInt(LockedPref) == 1),
      trackerPos(Gui::Prefs().GetFloat(XPref, -1), Gui::Prefs().GetFloat(YPref, -1)) {}

void QuestTracker::SaveTracker() const {
  Preferences& prefs = Gui::Prefs();
  prefs.SetInt(OpenPref, trackerOpen);
  prefs.SetInt(LockedPref, trackerLocked);
  prefs.SetFloat(XPref, trackerPos.x);
  prefs.SetFloat(YPref, trackerPos.y);
  prefs.Flush();
}

void QuestTracker::ToggleTracker() {
  trackerOpen = !trackerOpen;
  SaveTracker();
}

void QuestTracker::DrawQuestTracker() {
  Windows& windows = session.windows;
  windows.trackerHover = false;
  windows.trackerRect = {};
  if (!trackerOpen) return;

  const std::vector<ActiveQuest> quests = ActiveQuests(session.ship);
  const float contentHeight = ContentHeight(session.data, quests);
  // Content taller than 390 is cut off by the maximum height and scrolls in the body.
  const Rect panel = windows.trackerRect = Place(std::min(TrackerHead + contentHeight, TrackerMaxH));
  windows.trackerHover = Gui::Hovered(panel);

  UiDraw::Panel(panel, WoodDark.WithAlpha(0.85f), 2, GoldDim);
  DrawBody(Below(panel, TrackerHead).Inset(4, 0), quests, contentHeight);
  DrawHeader(Line(panel, 2, TrackerHead - 2, 2));
  // Comes last because it uses up the event: a button or list drawn after it would not get the
  // press or the wheel.
  KeepPressesAndWheel(panel);
}

Rect QuestTracker::Place(float height) {
  if (trackerPos.x < 0) trackerPos = DefaultPlace(height);
  // The handle stops 54 short of the right edge, so pressing the lock or the close button does not
  // start a drag.
  Drag({trackerPos.x, trackerPos.y, TrackerW - 54, TrackerHead});
  return {trackerPos.x, trackerPos.y, TrackerW, height};
}

void QuestTracker::Drag(const Rect& handle) {
  GuiEvent& event = Gui::Event();
  if (!trackerLocked && Gui::PressedIn(handle)) {
    trackerDrag.Take();
    // Keeps the offset from the corner to the pointer, so the panel does not jump to the pointer
    // on the first move.
    trackerGrab = Gui::Mouse() - trackerPos;
    event.Use();
  } else if (trackerDrag && event.type == EventType::MouseDrag) {
    trackerPos = Gui::Mouse() - trackerGrab;
    event.Use();
  }
  // Runs on each draw, so a place saved on a larger screen is brought back into view. Zero is the
  // outer bound and wins if the screen is narrower than the panel. It also keeps x from going
  // negative, which would mean the default place. Downwards only the head has to stay on screen.
  trackerPos.x = std::max(0.0f, std::min(trackerPos.x, UiScale::W() - TrackerW));
  trackerPos.y = std::max(0.0f, std::min(trackerPos.y, UiScale::H() - TrackerHead));
  if (trackerDrag && event.rawType == EventType::MouseUp) {
    trackerDrag.Drop();
    // Saved once on release rather than at each move.
    SaveTracker();
  }
}

void QuestTracker::DrawHeader(const Rect& header) {
  UiDraw::Header(header, BarRed);
  UiDraw::Label(header.Inset(10, 0), "GÖREVLER", 13, Heading, Anchor::MiddleLeft);

  const Rect lock = LockButtonOf(header);
  HeadBtn(lock, Gui::Mouse());
  DrawIcon(lock, UiIcon(trackerLocked ? "lock_closed" : "lock_open"), 2);
  if (Gui::Button(lock)) {
    trackerLocked = !trackerLocked;
    SaveTracker();
  }

  const Rect close = CloseButtonOf(header);
  HeadBtn(close, Gui::Mouse());
  UiDraw::LabelP("button", close, "X", 12, White, Anchor::MiddleCenter);
  if (Gui::Button(close)) ToggleTracker();

  if (trackerDrag) return;
  if (WantsTip(close)) DrawTipBox(close, "Görev penceresini kapat");
  if (WantsTip(lock))
    DrawTipBox(lock, trackerLocked ? "Kilidi aç (taşınabilsin)" : "Kilitle (yerinde sabit kalsın)");
}

void QuestTracker::DrawBody(const Rect& body, std::span<const ActiveQuest> quests, float contentHeight) {
  if (quests.empty()) {
    return UiDraw::Label(body, "Aktif görevin yok", 12, White.WithAlpha(0.6f), Anchor::MiddleCenter, Regular);
  }
  const List list("quest_tracker", body, trackerScroll, contentHeight);
  float y = ContentMargin;
  for (const ActiveQuest& active : quests) {
    const Rect section = list.Row(y, SectionHeight(session.data, active));
    // The hairline lies in the gap above a section, so the first has none. Comparing addresses
    // works because the loop takes its elements by reference.
    if (&active != &quests.front()) UiDraw::Rect(Line(section, -SectionGap / 2 - 1, 1, 6), Hairline);
    DrawSection(section, session.data, active);
    y = section.Bottom() + SectionGap;
  }
}

}  // namespace saltmere
