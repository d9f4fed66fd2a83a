/*
 * Draws the autopilot window anew on each call, from the frame down through the scrolling form,
 * the repair row and the allowance line to the two buttons. The controls write straight into one
 * working copy of the settings, which Gui::State holds and which starts out from the stored
 * preferences. A start stores that copy and sends it to the server. A cancel just closes the
 * window, so the edits stay in the copy without being stored.
 */
#include "client/autopilot/autopilot_window.h"

#include "client/autopilot/ap_controls.h"
#include "client/autopilot/ap_form.h"
#include "client/autopilot/ap_rows.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "game/autopilot/allowance.h"
#include "game/autopilot/protocol.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"

namespace saltmere {
namespace {

// The form gets what these two leave: a window 760 high has 760 - 58 - 162 = 540 for it. The
// footer must hold the repair row and the allowance line, which end 84 below the form, and the
// buttons, which begin 162 - 68 = 94 below it.
constexpr float ContentTop = 58;
constexpr float FooterHeight = 162;
constexpr float FooterMargin = 24;
constexpr int PlankCount = 14;
constexpr int RepairStep = 10;
constexpr int MaxRepairSteps = 8;

// Text that does not parse gives the defaults. FixEvent runs on both outcomes, so the form never
// sees settings that have not been through it.
AutopilotSettings LoadApSettings() {
  AutopilotSettings settings =
      ParseJson<AutopilotSettings>(Gui::Prefs().GetString(AutopilotWindow::ApPrefsKey))
          .value_or(AutopilotSettings::Default());
  settings.FixEvent();
  return settings;
}

struct WorkingCopy {
  AutopilotSettings settings = LoadApSettings();
};

void SaveApSettings(const AutopilotSettings& settings) {
  Gui::Prefs().SetString(AutopilotWindow::ApPrefsKey, ToJson(settings));
  Gui::Prefs().Flush();
}

// Decides whether a start is offered. Some switches count only in pairs: monsterOn needs serpentOn
// or octopusOn beside it, and npcOn needs pirateOn.
bool HasWork(const AutopilotSettings& s) {
  return (s.npcOn && s.pirateOn) || (s.monsterOn && (s.serpentOn || s.octopusOn)) || s.treasureOn ||
         s.chestOn || s.eventOn;
}

// Centred across the screen: a width of 1000 gives a window of 700 at x 150, and a width of 600
// gives one of 570 at x 15.
Rect BaseRect() {
  const float width = std::min(UiScale::W() - 30, 700.0f);
  return {(UiScale::W() - width) / 2, 60, width, std::min(UiScale::H() - 76, 760.0f)};
}

// Returns whether its "X" was clicked.
bool DrawFrame(const Rect& r) {
  UiDraw::Rect(r.Moved(6, 6), Black.WithAlpha(0.5f));
  UiDraw::Rect(r, {0.2f, 0.13f, 0.08f, 0.98f});
  for (int i = 1; i <= PlankCount; ++i)
    UiDraw::Rect({r.x, r.y + r.height * i / (PlankCount + 1), r.width, 1}, Black.WithAlpha(0.15f));
  UiDraw::Border(r, 3, Gold);
  UiDraw::LabelP("title", {r.x + 20, r.y + 12, r.width - 70, 28}, "Yardımcı Kaptan — Hedef Seç", 20,
                 {1, 0.85f, 0.45f, 1}, Anchor::MiddleLeft);
  UiDraw::Rect({r.x + 16, r.y + 48, r.width - 32, 1}, GoldDim);

  return CloseButton({r.Right() - 40, r.y + 12, 26, 26}, 14);
}

void DrawAllowance(const Rect& row, const ShipCombat& ship) {
  // Rounded down, so 5430 seconds read as 90 minutes, 1 sa 30 dk. Less than a full minute shows as
  // 0 and turns the text red.
  const int minutes = FloorToInt(ApRemainingSeconds(ship) / 60);
  const std::string text =
      fmt::format("Bugünkü kalan kullanım hakkı: {} sa {} dk  /  günlük {}{}  •  00:00'da yenilenir",
                  minutes / 60, minutes % 60, FormatAllowance(RoundToInt(ApLimitSeconds(ship) / 60)),
                  ship.IsVip() ? " (VIP)" : "  (VIP ile +4 sa)");
  UiDraw::Rect({row.x, row.y, row.width, 1}, Gold.WithAlpha(0.3f));
  UiDraw::Label(row, text, FitFont(text, row.width, 14),
                minutes < 1 ? Color{1, 0.5f, 0.5f, 1} : Color{0.6f, 1, 0.6f, 1}, Anchor::MiddleLeft);
}

}  // namespace

AutopilotWindow::AutopilotWindow(Session& session)
    : session(session), apUi(Gui::State<WorkingCopy>().settings) {}

void AutopilotWindow::ToggleApWindow() {
  session.windows.Toggle(WindowCode::Autopilot);
  Gui::ClearFocus();
}

void AutopilotWindow::DrawAutopilotWindow() {
  Windows& windows = session.windows;
  // Cleared before the test, so a closed window leaves no old rectangle behind in the session.
  windows.apWindowRect = {};
  if (!windows.apWindowOpen) return dropdown.Close();
  const Rect r = windows.apWindowRect = UiDraw::DragWindow("autopilot", BaseRect(), 40);

  if (DrawFrame(r)) return ToggleApWindow();
  const Rect area{r.x + 16, r.y + ContentTop, r.width - 32, r.height - ContentTop - FooterHeight};
  DrawContent(area);
  const Rect row{r.x + FooterMargin, area.Bottom() + 14, r.width - 2 * FooterMargin, 30};
  DrawRepairRow(row);
  DrawAllowance(row.Moved(0, 40), session.ship);
  if (DrawButtons(r)) return ToggleApWindow();
  // Comes after the controls, so that they meet the press first. What is left of it on the window
  // takes the focus from a text field.
  if (UiDraw::ConsumePress(r)) Gui::ClearFocus();
}

void AutopilotWindow::DrawContent(const Rect& area) {
  UiDraw::Panel(area, {0.93f, 0.87f, 0.72f, 1}, 2, Ap::Outline);
  ApRows rows{session.data, dropdown, area.width - 18};
  // The height is known only once the form has been drawn, so the scroll range uses the one
  // measured by the previous draw, and at least 400.
  const float height = std::max(apContentH, 400.0f);
  UiDraw::TouchScroll("autopilot", area, apScroll, height);
  const Gui::ScrollView scroll(area, apScroll, {0, 0, rows.cw, height});
  {
    // The mask lives until the inner block closes. DrawApPopup must stay outside that block, or
    // the popup would be masked along with the form beneath it.
    const Gui::EventMask underPopup(dropdown.Begin());
    DrawApForm(rows, apUi);
  }
  // An open popup can reach below the last row, so the larger of the two ends sets the height that
  // can be scrolled.
  apContentH = std::max(rows.y, dropdown.DrawApPopup()) + 10;
}

void AutopilotWindow::DrawRepairRow(const Rect& row) {
  UiDraw::Label(row, "Tamire çekilme canı", 17, {1, 0.88f, 0.6f, 1}, Anchor::MiddleLeft);
  // Integer division drops the remainder and the result is written back, so drawing alone brings
  // the value onto a step: 37 becomes 30, and 95 is held at 8 steps, 80.
  const int steps = Clamp(apUi.repairPercent / RepairStep, 0, MaxRepairSteps);
  apUi.repairPercent =
      RepairStep * Ap::Cycler({row.Right() - 186, row.y, 186, row.height}, steps, 0, MaxRepairSteps,
                              steps == 0 ? "Kapalı" : fmt::format("% {}", steps * RepairStep));
}

bool AutopilotWindow::DrawButtons(const Rect& window) {
  // The 64 is two margins of 24 and the gap of 16. In a window of 700 each button is 318 wide, and
  // the right one ends at 676, 24 from the edge.
  const Rect left{window.x + FooterMargin, window.Bottom() - 68, (window.width - 64) / 2, 48};
  const Rect right = left.Moved(left.width + 16, 0);
  if (BigButton(left, "İptal", {0.35f, 0.27f, 0.2f, 1}, {0.5f, 0.39f, 0.28f, 1}, true, Gui::Mouse()))
    return true;
  // While the autopilot runs, the right button stops it, and the edits are neither stored nor
  // sent.
  if (session.ship.autopilotOn) {
    if (!BigButton(right, "Durdur", RedBtn, RedBtnHi, true, Gui::Mouse())) return false;
    session.Send(CmdStopAutopilot);
    return true;
  }
  if (!BigButton(right, "Başlat", GreenBtn, GreenBtnHi, HasWork(apUi), Gui::Mouse())) return false;
  SaveApSettings(apUi);
  session.Send(CmdStartAutopilot, apUi);
  return true;
}

}  // namespace saltmere
