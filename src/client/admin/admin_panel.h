// The window in which administrators steer the game: its button, frame, sidebar and status line. The pages
// are added to it, and share what is public here.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/admin/admin_sidebar.h"
#include "client/admin/admin_size.h"
#include "client/admin/list_picker.h"
#include "game/account/player_account.h"

namespace saltmere {

class ReportInbox;
class Session;

// The record that is being edited.
struct LoadedPlayer {
  PlayerAccount adminView;
  bool adminViewOnline = false;
  // As it came.
  std::string adminOrigJson;
};

class AdminPanel {
 public:
  AdminPanel(Session& session, const ReportInbox& reports);

  // The page outlives the panel's last event.
  void Add(AdminMode mode, AdminPage& page) { pages[static_cast<int>(mode)] = &page; }
  AdminMode Mode() const { return adminMode; }
  // Turns to a page without its OnChosen.
  void Show(AdminMode mode) { adminMode = mode; }
  // Turns to the field editor, and loads the player.
  void EditPlayer(int id);
  // The loaded record. Without one it asks for one in that area, and gives null.
  PlayerAccount* LoadedOrAsk(const Rect& area);
  // Sends the loaded record as it has been edited.
  void AdminApplyChanges();

  void ToggleAdmin();
  void DrawAdminWindow();

  // A number box that lights up while its value differs from the first that it showed of this record.
  int AdminBox(const Rect& r, const std::string& id, int value, int min, int max);

  Session& session;
  ListPicker picker;
  int adminLookupId;
  std::optional<LoadedPlayer> loaded;
  std::string adminSearch;
  // By box; emptied when a record is loaded.
  std::map<std::string, int> adminOrigVals;

  // Draws what stands above every page from the top of that area, and gives the y at which it ends.
  std::function<float(const Rect& area)> drawPlayerStrip;

 private:
  void Receive(const std::string& json, bool online);
  void DrawAdminButton();
  void DrawFrame(const Rect& r);
  void DrawContent(const Rect& area);
  void DrawStatus(const Rect& r) const;
  AdminPage* CurrentPage() const { return pages[static_cast<int>(adminMode)]; }

  const ReportInbox& reports;
  std::array<AdminPage*, AdminModeCount> pages{};
  AdminMode adminMode = AdminMode::Fields;
  AdminSidebar sidebar;
  AdminSize size;

  std::string adminStatus;
  bool adminStatusOk = false;
  double adminStatusTime = 0;
};

}  // namespace saltmere
