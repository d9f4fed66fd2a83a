/*
 * Asks the server about a player by id and shows the answer. The search button sets the tracked id
 * and makes the query due, the draw call sends it and repeats it while the window is open, and the
 * handler set up in the constructor replaces the report that the following draws show.
 */
#include "client/progress/spy_window.h"

#include "client/progress/sheet.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "game/account/account_store.h"
#include "game/progress/protocol.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr float LineHeight = 26;

// The value starts 90 from the left whatever the caption's width, so the two findings line up.
void DrawFinding(const Rect& line, std::string_view caption, std::string_view value) {
  UiDraw::Label(line, caption, 13, Caption, Anchor::MiddleLeft, Regular);
  UiDraw::Label(line.Moved(90, 0), value, 15, White, Anchor::MiddleLeft);
}

}  // namespace

SpyWindow::SpyWindow(Session& session) : session(session) {
  // The handler keeps `this`, so the window must stay at its address for as long as answers can
  // arrive.
  session.net.OnCall(TargetSpyResultRpc, [this](bool online, const std::string& name, const std::string& map,
                                                const std::string& coord, const std::string& info) {
    report = {online, name, map, coord, info};
  });
}

void SpyWindow::ToggleSpy() { session.windows.Toggle(WindowCode::Spy); }

void SpyWindow::DrawSpyWindow() {
  Windows& windows = session.windows;
  windows.spyRect = {};
  if (!windows.spyOpen) return;

  const Rect window = windows.spyRect =
      UiDraw::DragWindow("spy", {UiScale::W() - 620, MapGrid::TopH() + 40, 300, 230}, 36);
  const Rect header = DrawFrame(window, 30);
  UiDraw::Label(header, "CASUS", 15, Heading, Anchor::MiddleCenter);
  if (CloseClicked(header, 22)) windows.spyOpen = false;

  DrawSearch(Line(window, 48, 28, 14));
  // The Gui calls this for more than repaints, hence the check. Due comes last so that the
  // interval is not consulted while nobody is tracked.
  if (spyTrackId > 0 && Gui::IsRepaint() && spyNextQuery.Due(Gui::Time()))
    session.Send(CmdSpyLookup, spyTrackId);
  // Ends at 88 + 128 = 216 of 230, which leaves the same 14 below as at the sides.
  DrawReport(Line(window, 88, 128, 14));
  KeepPressesAndWheel(window);
}

void SpyWindow::DrawSearch(const Rect& row) {
  UiDraw::Label(row, "Oyuncu ID", 13, Parchment, Anchor::MiddleLeft);
  spyInputId =
      NumberField({row.x + 90, row.y, 90, row.height}, "spy_id", spyInputId, AccountStore::MaxId, 6, 15);
  if (!GreenButton({row.Right() - 80, row.y, 80, row.height}, "Ara")) return;

  Gui::ClearFocus();
  // Typing changes just the input; the tracked player changes with the button.
  spyTrackId = spyInputId;
  // Drops the previous player's name and findings. With `spyOnline` false, the text appears
  // through the branch for players who are offline.
  report = {.spyInfo = "Aranıyor..."};
  // The new id is asked for at the next repaint instead of when the running interval ends.
  spyNextQuery.MakeDue();
}

void SpyWindow::DrawReport(const Rect& box) const {
  DrawPanel(box);
  if (spyTrackId <= 0) {
    return UiDraw::Label(box, "Bir oyuncu ID'si yazıp Ara'ya bas.", 12, White.WithAlpha(0.6f),
                         Anchor::MiddleCenter, Regular);
  }

  Rect line = Line(box, 10, LineHeight, 12);
  // Without a name the status moves up to the first line. With one, the lines need 10 + 28 + 3 ×
  // 26 = 116 of the box's 128.
  if (!report.spyName.empty()) {
    FittedLabel(line, fmt::format("{}  (ID {})", report.spyName, spyTrackId), 15, Heading,
                Anchor::MiddleLeft);
    line.y += LineHeight + 2;
  }
  if (!report.spyOnline) return UiDraw::Label(line, report.spyInfo, 14, Warning, Anchor::MiddleLeft);
  DrawFinding(line, "Harita:", report.spyMap);
  DrawFinding(line.Moved(0, LineHeight), "Koordinat:", report.spyCoord);
  UiDraw::Label(line.Moved(0, 2 * LineHeight), report.spyInfo, 14, {1, 0.35f, 0.3f, 1}, Anchor::MiddleLeft);
}

}  // namespace saltmere
