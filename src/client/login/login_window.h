// The screen that a client shows while it has no ship.
#pragma once

#include "client/login/login_fields.h"
#include "client/login/notes_panel.h"
#include "client/login/saved_panel.h"
#include "client/login/server_picker.h"
#include "platform/core/signal.h"

namespace saltmere {

class GameUpdater;

class LoginWindow {
 public:
  LoginWindow(LoginUI& login, GameUpdater& updater);

  void OnGui();
  bool QuitClicked() const { return quitClicked; }

 private:
  void DrawQuitButton(float screenWidth);
  Rect Place(Vec2 screen, bool withBanner) const;
  void DrawWindow(const Rect& window, bool withNotes);
  void DrawStatus(const Rect& window, float y);
  void DrawUpdateCheck(const Rect& window, float y);

  LoginUI& login;
  GameUpdater& updater;
  LoginFields fields;
  ServerPicker picker;
  SavedPanel savedPanel;
  NotesPanel notesPanel;
  Subscription whenMovedOn;
  bool quitClicked = false;
};

}  // namespace saltmere
