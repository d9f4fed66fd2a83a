// The lists of harpoons, cannonballs and items that open over the bars, one at a time. The player can move
// and lock each; that is kept in the preferences. All is in the HUD's units.
#pragma once

#include <array>

#include "client/hud/quick_codes.h"
#include "platform/gui/gui.h"

namespace saltmere {

class QuickBar;

class ListPopups {
 public:
  ListPopups(Session& session, QuickBar& quickBar);

  // First in each event, since the bars must know what lies over them.
  void PlaceListPopup(const Rect& mainBar, float quickBarTop);
  bool Contains(Vec2 point) const;
  // Empty while none is open.
  const Rect& Body() const { return body; }
  void Draw();

 private:
  struct Layout {
    Vec2 listOff{};
    bool listLock = false;
  };

  void LoadListLayout();
  int RowCount() const;
  Rect RowRect(int row) const;
  int RowCode(int row) const;
  // -1 for none.
  int HoveredRow() const;

  void DrawRows() const;
  void HandlePress();
  void DrawListHeader();
  void HandleHeader(const Rect& header, const Rect& lock);
  void DrawListRowTip();

  Session& session;
  QuickBar& quickBar;
  std::array<Layout, ListTitles.size()> layouts;

  // The list as it was placed for this event.
  int category = -1;
  Rect body;
  Rect anchorSlot;
  Vec2 listDefPos{};

  Gui::Grab listDrag;
  Vec2 listGrab{};
  int listTipCode = NoQuick;
  double listTipStart = 0;
};

}  // namespace saltmere
