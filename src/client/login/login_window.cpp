#include "client/login/login_window.h"

#include "client/login/login_forms.h"
#include "client/login/login_ui.h"
#include "client/login/update/game_updater.h"
#include "client/login/update_banner.h"
#include "client/ui/ui_fonts.h"
#include "client/ui/ui_scale.h"
#include "platform/gfx/resources.h"

namespace saltmere {
namespace {

using namespace LoginLook;

constexpr float WindowWidth = 420;
constexpr float FormInset = (WindowWidth - LoginForms::Width) / 2;
constexpr float LeftOfWindow = SavedPanel::Width + PanelGap;
constexpr float RightOfWindow = PanelGap + NotesPanel::NotesW;
constexpr float WidthForNotes = 978;

// By mode and step, with room for two lines of each status below the form.
constexpr float WindowHeights[][2] = {{524, 524}, {654, 676}, {456, 636}};
constexpr float LocalTestHeight = 38;

// A status longer than two lines makes the window taller, and pushes what is below it down. One longer still
// scrolls, and sooner where the screen has no room for it, so that however long it is the window stays on
// any screen that holds its form and all of it can be read.
constexpr float NoteWidth = WindowWidth - 20;
constexpr float StatusHeight = 36;
constexpr float UpdateStatusHeight = 34;
constexpr float NoteGap = 4;
constexpr float TallestNote = 124;
constexpr float CheckHeight = 30;

constexpr ButtonColors CheckColors{{0.2f, 0.13f, 0.07f}, {0.32f, 0.22f, 0.12f}};
constexpr TextStyle TitleStyle = LabelStyle.Size(26).Bold().Align(Anchor::MiddleCenter).Colored(TitleGold);
// By look.
constexpr Color StatusColors[] = {{1, 1, 1, 0.6f}, {0.55f, 1, 0.55f}, ErrorRed};

void DrawBackground(Vec2 screen) {
  const Rect whole{0, 0, screen.x, screen.y};
  const Texture* loginBg = Gui::Picture("UI/login_bg");
  Gui::DrawTexture(whole, loginBg, Gui::ScaleMode::Crop);
  UiDraw::Rect(whole, {0, 0.05f, 0.1f, loginBg ? 0.25f : 0.55f});
}

Rect QuitButtonRect(float screenWidth) { return {screenWidth - 166, 18, 148, 48}; }

void DrawTitle(const Rect& header) {
  UiDraw::Header(header, HeaderRed);
  UiFonts::ClearPending();
  Gui::Label(header, "SALT MERE", UiFonts::Styled("login.title", TitleStyle));
}

}  // namespace

LoginWindow::LoginWindow(LoginUI& login, GameUpdater& updater)
    : login(login),
      updater(updater),
      fields(login),
      picker(login.servers),
      savedPanel(login),
      notesPanel(Gui::GetResources().Text("update_notes").value_or("")),
      whenMovedOn(login.movedOn.Subscribe([this] {
        fields.StopTyping();
        picker.Close();
      })) {}

void LoginWindow::OnGui() {
  UiScale::Begin();
  const UiFonts::Scope font(UiFonts::Use("login"));
  const Vec2 screen{UiScale::W(), UiScale::H()};
  DrawBackground(screen);
  DrawQuitButton(screen.x);
  fields.UpdateMobileKeyboard();

  const bool withBanner =
      (login.handshake.UpdateRequired || updater.UpdateAvailable()) && !fields.KeyboardOpen();
  const Notes notes = MeasureNotes(screen.y);
  const Rect window = Place(screen, withBanner, notes);
  const Rect banner = PlaceUpdateBanner(screen.x, window.y);
  Gui::EventMask covered(picker.Covers(Gui::Mouse()) || (withBanner && Gui::Hovered(banner)));
  DrawWindow(window, screen.x >= WidthForNotes, notes);
  Text({screen.x - 160, screen.y - 26, 150, 20}, GameVersion::Text(updater.BuildNumber()), 12,
       White.WithAlpha(0.55f), Anchor::MiddleRight);
  covered.Lift();
  picker.DrawServerPopup();

  if (withBanner) DrawUpdateBanner(banner, updater, login.handshake.ServerVersion);
}

void LoginWindow::DrawQuitButton(float screenWidth) {
  const Rect r = QuitButtonRect(screenWidth);
  const bool hovered = Gui::Hovered(r);
  UiDraw::Button3D(r, hovered ? Color{0.78f, 0.16f, 0.1f} : Color{0.6f, 0.1f, 0.07f}, hovered, true,
                   {1, 0.8f, 0.45f, 0.95f});
  BoldText(r, "KAPAT", 20, White);
  if (Gui::Button(r)) quitClicked = true;
}

// The window is centred together with the panels beside it, and moves up out of an on-screen keyboard's way.
// On a low screen it moves down below the update banner, and left of the quit button, as far as there is
// room. Its statuses make it taller as they need, as far as the screen has room.
Rect LoginWindow::Place(Vec2 screen, bool withBanner, const Notes& notes) const {
  const float height = LeastHeight() + notes.status - StatusHeight + notes.updateStatus - UpdateStatusHeight;
  const float together = LeftOfWindow + WindowWidth + (screen.x >= WidthForNotes ? RightOfWindow : 0);
  float left = (screen.x - together) / 2;
  float top = fields.KeyboardOpen() ? 6 : (screen.y - height) / 2;
  if (withBanner) {
    const float belowBanner = PlaceUpdateBanner(screen.x, 0).Bottom() + PanelGap;
    top = std::max(top, std::min(belowBanner, screen.y - height - PanelGap));
  }
  const Rect quit = QuitButtonRect(screen.x);
  if (top < quit.Bottom()) left = std::max(PanelGap, std::min(left, quit.x - PanelGap - together));
  return {left + LeftOfWindow, top, WindowWidth, height};
}

void LoginWindow::DrawWindow(const Rect& window, bool withNotes, const Notes& notes) {
  Panel(window);
  DrawTitle(HeaderOf(window));
  if (!fields.KeyboardOpen()) {
    savedPanel.DrawSavedPanel(window);
    if (withNotes) notesPanel.DrawNotesPanel(window);
  }
  const float formEnd = LoginForms(login, fields, picker, window.Position() + Vec2(FormInset, 69)).Draw();
  const auto [text, look] = login.Status();
  DrawNote({window.x + 10, formEnd, NoteWidth, notes.status}, text, StatusColors[static_cast<int>(look)],
           statusScroll);
  DrawUpdateCheck(window, formEnd + notes.status + NoteGap, notes.updateStatus);
}

void LoginWindow::DrawUpdateCheck(const Rect& window, float y, float statusHeight) {
  const UpdateState& state = updater.State();
  const char* label = !state.Busy         ? "Güncellemeyi Kontrol Et"
                      : state.Downloading ? "İndiriliyor..."
                                          : "Kontrol ediliyor...";
  if (FormButton({window.x + FormInset, y, LoginForms::Width, CheckHeight}, label, !state.Busy, CheckColors,
                 13, 0.8f)) {
    updater.CheckOnly(false);
  }
  // With a newer build the banner shows the status.
  if (updater.UpdateAvailable()) return;
  DrawNote({window.x + 10, y + CheckHeight + NoteGap, NoteWidth, statusHeight}, state.Status,
           state.StatusIsError ? ErrorRed : Color{0.6f, 1, 0.6f}, updateScroll);
}

float LoginWindow::LeastHeight() const {
  const bool localTest = login.mode == LoginUI::ModeLogin && Gui::IsDev();
  return WindowHeights[login.mode][static_cast<int>(login.step)] + (localTest ? LocalTestHeight : 0);
}

// The statuses share the room that the screen leaves beside the form, the login's first.
LoginWindow::Notes LoginWindow::MeasureNotes(float screenHeight) const {
  float room = std::max(0.0f, screenHeight - LeastHeight() - 2 * PanelGap);
  const auto heightOf = [&room](std::string_view text, float least) {
    const float height = std::clamp(NoteHeight(text, NoteWidth), least, std::min(TallestNote, least + room));
    room -= height - least;
    return height;
  };
  const float status = heightOf(login.Status().text, StatusHeight);
  return {.status = status,
          .updateStatus = updater.UpdateAvailable() ? UpdateStatusHeight
                                                    : heightOf(updater.State().Status, UpdateStatusHeight)};
}

void LoginWindow::DrawNote(const Rect& r, std::string_view text, Color color, ScrolledNote& scrolled) {
  if (text != scrolled.text) scrolled = {.text = std::string(text)};
  if (NoteHeight(text, r.width) <= r.height) return Note(r, text, color);
  const float width = r.width - Gui::ScrollView::BarWidth;
  const float height = NoteHeight(text, width);
  const Gui::ScrollView view(r, scrolled.position, {0, 0, width, height});
  Note({0, 0, width, height}, text, color);
}

}  // namespace saltmere
