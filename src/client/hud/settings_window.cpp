/*
 * Draws the options window and handles its input in the same pass. ToggleSettings loads the stored
 * screen mode and size into pending copies, and CloseSettings writes them back. DrawSettingsWindow
 * lays out the tab row, the footer and the scrolled content in turn; the cross and the footer's OK
 * both end the pass through CloseSettings. The action that waits for a new key is kept in the
 * session's windows, where CaptureKey picks it up; toggling or closing the window, changing tab
 * and resetting the keys cancel it.
 */
#include "client/hud/settings_window.h"

#include "client/hud/settings_rows.h"
#include "client/ui/key_bindings.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "platform/gui/platform.h"

namespace saltmere {
namespace {

constexpr std::array SettingsTabs{"Genel", "Yönlendirme", "Ses", "Grafik"};
constexpr int LeastOfferedWidth = 800;

float ByProfile(float phone, float desktop) { return UiScale::IsMobile() ? phone : desktop; }

// Without a window the list is empty, which leaves only the display's own size. Widths below 800
// are left out: 640 is dropped, 800 stays.
std::vector<Resolution> OfferedResolutions() {
  const Window* window = Platform::Current().GetWindow();
  std::vector<Resolution> offered = window ? window->Resolutions() : std::vector<Resolution>();
  std::erase_if(offered, [](Resolution size) { return size.width < LeastOfferedWidth; });
  return offered;
}

Resolution StoredResolution() { return {GameSettings::ResWidth(), GameSettings::ResHeight()}; }

// On a desktop at least 15 units stay free at either side: a screen 1000 wide proposes 760 at x =
// 120, one 700 wide proposes 670 at x = 15. The place that counts is the one DragWindow returns.
Rect WindowRect() {
  const Rect screen{0, 0, UiScale::W(), UiScale::H()};
  if (UiScale::IsMobile()) return screen.Inset(12);
  const float width = std::min(760.0f, screen.width - 30);
  return UiDraw::DragWindow(
      "settings", {(screen.width - width) / 2, 56, width, std::min(560.0f, screen.height - 70)}, 40);
}

bool CloseClicked(const Rect& window) {
  const float side = ByProfile(38, 26);
  return CloseButton({window.Right() - side - 6, window.y + 6, side, side}, ToInt(ByProfile(17, 13)));
}

}  // namespace

// A slider may still be held when the window object goes, so its previewed sizes are stored here
// too.
SettingsWindow::~SettingsWindow() { EndScalePreview(); }

void SettingsWindow::ToggleSettings() {
  session.windows.SetCapturingKey(-1);
  if (!session.windows.Toggle(WindowCode::Settings)) return;
  // Clamped so that a stored value outside the list of names still selects one of them.
  pendingMode = Clamp(GameSettings::ScreenMode(), 0, Count(GameSettings::ScreenModeNames) - 1);
  resolutions = OfferedResolutions();
  const auto stored = std::find(resolutions.begin(), resolutions.end(), StoredResolution());
  // Shifted by one, since 0 stands for the display's own size: the third size offered gives 3. A
  // stored size that is not offered gives 0.
  pendingRes = stored == resolutions.end() ? 0 : 1 + static_cast<int>(stored - resolutions.begin());
}

// The cross, the footer's OK and the cancel key all end here. A phone skips the display part, so
// its stored mode and size stay as they were.
void SettingsWindow::CloseSettings() {
  if (!UiScale::IsMobile()) {
    // Takes the shift off again: 3 reads index 2, while 0 asks for index -1, finds none and gives
    // the empty Resolution.
    const Resolution size =
        HasIndex(resolutions, pendingRes - 1) ? resolutions[pendingRes - 1] : Resolution{};
    // Compared before the Set calls, after which both sides would be equal and the display would
    // not be applied.
    const bool changed = size != StoredResolution() || pendingMode != GameSettings::ScreenMode();
    GameSettings::ScreenMode.Set(pendingMode);
    GameSettings::ResWidth.Set(size.width);
    GameSettings::ResHeight.Set(size.height);
    if (changed) GameSettings::ApplyDisplay();
  }
  GameSettings::Save();
  session.windows.settingsOpen = false;
  session.windows.SetCapturingKey(-1);
}

void SettingsWindow::DrawSettingsWindow() {
  Windows& windows = session.windows;
  // Cleared ahead of the early return, so that a closed window leaves no old area behind.
  windows.settingsRect = {};
  // Also ahead of the return: a key pressed while the window is closed counts, and once true this
  // stays true.
  hasKeyboard |= !GameSettings::IsMobile() || KeyBindings::PressedKey() != Key::None;
  // Also when a key has closed the window under the held slider.
  if (Gui::HotControl() == 0) EndScalePreview();
  if (!windows.settingsOpen) return;
  // Moves a twentieth of the way to the current rate on each repaint, which steadies the number:
  // from 60, one frame at 20 gives 58. The floor on the frame time prevents a division by zero.
  if (Gui::IsRepaint())
    settingsFps = Lerp(settingsFps, 1 / std::max(Gui::Clock().DeltaTime(), 0.0001f), 0.05f);

  const Rect r = windows.settingsRect = WindowRect();
  UiDraw::Rect(r.Moved(6, 6), Black.WithAlpha(0.5f));
  UiDraw::Panel(r, {0.18f, 0.06f, 0.05f, 0.99f}, 2, Gold);
  const float tabHeight = ByProfile(40, 30);
  DrawTabs(r, tabHeight);
  // Leaves at once, so that no further part of the window is drawn or reads input after closing.
  if (CloseClicked(r)) return CloseSettings();

  const float footer = ByProfile(54, 44);
  // On a desktop window 560 high this gives 560 - 30 - 24 - 44 = 462. The panel then ends 506
  // below the top, the buttons run from 514 to 544, and 16 stay free beneath.
  const Rect panel{r.x + 10, r.y + tabHeight + 14, r.width - 20, r.height - tabHeight - 24 - footer};
  UiDraw::Panel(panel, {0.02f, 0.02f, 0.02f, 0.97f}, 1, Gold.WithAlpha(0.5f));
  if (DrawFooter({panel.x, panel.Bottom() + 8, panel.width, footer - 14})) return CloseSettings();
  DrawContent(panel.Inset(4));
  CaptureKey();
  // Comes last: taken any earlier, the press would be gone before the window's own controls could
  // read it.
  UiDraw::ConsumePress(r);
}

void SettingsWindow::DrawTabs(const Rect& window, float height) {
  // A phone shares out the width less 80 units, up to 170 for a tab: a window 600 wide gives 130.
  const float width = ByProfile(std::min(170.0f, (window.width - 80) / Count(SettingsTabs)), 120);
  const float left = window.Center().x - width * Count(SettingsTabs) / 2;
  for (int i = 0; i < Count(SettingsTabs); ++i) {
    const Rect r{left + i * width, window.y + 6, width - 2, height};
    const bool selected = settingsTab == Tab{i};
    UiDraw::Button3D(r, selected ? Color{0.55f, 0.42f, 0.22f, 1} : Color{0.12f, 0.09f, 0.07f, 1},
                     Gui::Hovered(r), true, Gold.WithAlpha(selected ? 1 : 0.5f));
    UiDraw::LabelP("tabs", r, SettingsTabs[i], ToInt(ByProfile(15, 13)),
                   White.WithAlpha(selected ? 1 : 0.75f), Anchor::MiddleCenter);
    if (!Gui::Button(r)) continue;
    settingsTab = Tab{i};
    // The tabs differ in height, so the old offset could lie past the end of the new one.
    settingsScroll = {};
    session.windows.SetCapturingKey(-1);
  }
}

bool SettingsWindow::DrawFooter(const Rect& footer) {
  // The tab is tested first, so on the other tabs the button is neither drawn nor clickable.
  if (settingsTab == Tab::Controls &&
      BigButton({footer.x, footer.y, ByProfile(260, 230), footer.height}, "Varsayılan değerlere dön", RedBtn,
                RedBtnHi, true, Gui::Mouse())) {
    KeyBindings::ResetAll();
    session.windows.SetCapturingKey(-1);
  }
  const float width = ByProfile(220, 200);
  return BigButton({footer.Right() - width, footer.y, width, footer.height}, "OK", GreenBtn, GreenBtnHi, true,
                   Gui::Mouse());
}

// Worked out before the tab is drawn, so a row added to a tab has to be counted here too, or the
// scrolled area ends too early. Keys go two to a row: 15 of them take 8 rows.
float SettingsWindow::ContentHeight(float rowH) const {
  switch (settingsTab) {
    case Tab::General: return 19 * rowH + 60;
    case Tab::Controls: return (rowH + 6) * CeilToInt(Count(KeyBindings::All()) / 2.0) + 60;
    case Tab::Sound: return 6 * rowH + 60;
    case Tab::Graphics: return (UiScale::IsMobile() ? 31 : 34 + ResolutionRows()) * rowH;
  }
  return 0;
}

void SettingsWindow::DrawContent(const Rect& view) {
  SettingsRows rows{.width = view.width - 18, .rowH = ByProfile(44, 30)};
  const float height = std::max(ContentHeight(rows.rowH), view.height);
  UiDraw::TouchScroll("settings", view, settingsScroll, height);
  // Has to stay in scope until the tab has been drawn.
  const Gui::ScrollView scroll(view, settingsScroll, {0, 0, rows.width, height});
  switch (settingsTab) {
    case Tab::General: return DrawGeneralTab(rows);
    case Tab::Controls: return DrawControlsTab(rows);
    case Tab::Sound: return DrawSoundTab(rows);
    case Tab::Graphics: return DrawGraphicsTab(rows);
  }
}

// A negative action means that no key is awaited. Escape cannot be bound this way: it ends the
// wait and the old key stays.
void SettingsWindow::CaptureKey() {
  const int action = session.windows.CapturingKey();
  const Key key = KeyBindings::PressedKey();
  if (action < 0 || key == Key::None) return;
  if (key != Key::Escape) KeyBindings::Set(GameAction{action}, key);
  session.windows.SetCapturingKey(-1);
}

}  // namespace saltmere
