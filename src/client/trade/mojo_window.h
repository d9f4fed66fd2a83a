// The window of the two cauldrons, and the slot of the HUD that opens it.
#pragma once

#include <string>

#include "client/trade/mojo_tabs.h"

namespace saltmere {

class MojoWindow {
 public:
  explicit MojoWindow(Session& session) : session(session), ritual(session), lottery(session) {}

  void ToggleMojo();
  // Sets the tip and its anchor while the pointer is over the slot.
  void DrawMojoSlot(const Rect& slot, Vec2 mouse, bool overPopup, std::string& tip, Rect& tipAnchor);
  void DrawMojoWindow();

 private:
  enum class Tab { Ritual, Lottery };

  void DrawHeader(const Rect& header);
  void DrawTab(const Rect& r, const char* text, Tab tab);
  void DrawBody(const Rect& area);
  void DrawHoldings(const Rect& bar) const;
  void DrawAmountButton();
  void DrawActions(const Rect& bar);
  void DrawAmountList(const Rect& list);

  bool OnRitual() const { return mojoTab == Tab::Ritual; }
  int& ChosenAmount() { return OnRitual() ? mojoAmount : luckAmount; }

  Session& session;
  RitualTab ritual;
  LotteryTab lottery;
  Tab mojoTab = Tab::Ritual;
  int mojoAmount = 1;
  int luckAmount = 1;
  bool mojoDropOpen = false;
  Rect mojoDropBtn;
};

}  // namespace saltmere
