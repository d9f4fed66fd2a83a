// The screen that a client shows while it has no ship.
#pragma once

#include "client/login/login_fields.h"
#include "client/login/notes_panel.h"
#include "client/login/saved_panel.h"
#include "client/login/server_picker.h"
#include "platform/core/color.h"
#include "platform/core/signal.h"

namespace saltmere {

class GameUpdater;

class LoginWindow {
 public:
  LoginWindow(LoginUI& login, GameUpdater& updater);

  void OnGui();
  bool QuitClicked() const { return quitClicked; }

 private:
  // The heights of the login's status and the update check's, below the form.
  struct Notes {
    float status;
    float updateStatus;
  };
  // Where a status too long for its room has been scrolled to.
  struct ScrolledNote {
    std::string text;
    Vec2 position{};
  };

  void DrawQuitButton(float screenWidth);
  // Without what its statuses add.
  float LeastHeight() const;
  Notes MeasureNotes(float screenHeight) const;
  Rect Place(Vec2 screen, bool withBanner, const Notes& notes) const;
  void DrawWindow(const Rect& window, bool withNotes, const Notes& notes);
  void DrawUpdateCheck(const Rect& window, float y, float statusHeight);
  static void DrawNote(const Rect& r, std::string_view text, Color color, ScrolledNote& scrolled);

  LoginUI& login;
  GameUpdater& updater;
  LoginFields fields;
  ServerPicker picker;
  SavedPanel savedPanel;
  NotesPanel notesPanel;
  Subscription whenMovedOn;
  ScrolledNote statusScroll;
  ScrolledNote updateScroll;
  bool quitClicked = false;
};

}  // namespace saltmere
