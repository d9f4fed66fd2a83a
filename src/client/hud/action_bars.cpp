/*
 * Lays out the bars afresh in each GUI event and draws them in two steps. DrawBars settles the
 * places and the pointer, then draws what stands still; DrawFoldsAndList reuses both, so it has to
 * follow in the same event. Tooltips gather in the shared pointer on the way and are handed on
 * once, at the end. The covered areas are published last, after the folds have taken their clicks.
 */
#include "client/hud/action_bars.h"

#include "client/hud/main_bar.h"
#include "client/hud/stat_bars.h"
#include "client/sea/sea_views.h"
#include "client/trade/trade_windows.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"

namespace saltmere {
namespace {

constexpr float BottomMargin = 46;
constexpr float BarGap = 6;
constexpr float CenterSize = 56;
constexpr float HudBarW = 236;
constexpr float HudBarH = 18;
constexpr float HudBarGap = 7;
constexpr float HudBarMargin = 14;

}  // namespace

// Each default place is reckoned from the main bar, centred near the foot of the screen, and
// Placed then has the last word on each part by its name.
ActionBars::Places ActionBars::Place() {
  using UiLayout::Placed;
  const Rect bar{(UiScale::W() - SlotBar::Width) / 2, UiScale::H() - SlotBar::Height - BottomMargin,
                 SlotBar::Width, SlotBar::Height};
  const Rect quick{bar.x, bar.y - BarGap - bar.height, QuickBar::WidthWithLock, bar.height};
  // Clear of the fold tab in front of the bar.
  const Rect left{BarFold::FoldTabRect(bar).x - HudBarMargin - HudBarW, bar.y + 4, HudBarW, HudBarH};
  const Rect right{bar.Right() + HudBarMargin, left.y, HudBarW, HudBarH};
  Places places{
      .bar = Placed("bar", bar),
      .quick = Placed("quick", quick),
      .center = Placed("center", {bar.Center().x - CenterSize / 2, quick.y - 64, CenterSize, CenterSize}),
      .epbar = Placed("epbar", left),
      .hpbar = Placed("hpbar", left.Moved(0, HudBarH + HudBarGap)),
      .tpbar = Placed("tpbar", right),
      .bpbar = Placed("bpbar", right.Moved(0, HudBarH + HudBarGap))};
  // The layout gets the quick bar with its lock, but the slots and the fold reckon with the width
  // of the slots alone.
  places.quick.width = SlotBar::Width;
  return places;
}

void ActionBars::DrawBars() {
  places = Place();
  // This comes before the list is placed, so a list closes in the very event in which the main bar
  // is found to be folding.
  if (!mainFold.IsOpen()) session.windows.openCategory = -1;
  lists.PlaceListPopup(places.bar, places.quick.y);
  // The list must have its place by now, since Contains tests it. A whole new pointer also drops
  // the tip of the last event.
  pointer = {.mouse = Gui::Mouse(), .overPopup = lists.Contains(Gui::Mouse())};

  if (mainFold.IsOpen()) {
    DrawMainBar(session, places.bar, pointer);
    // Counted from 0, so this is the ninth slot.
    constexpr int MojoSlot = 8;
    floors.trade.mojo.DrawMojoSlot(SlotBar::SlotRect(places.bar, MojoSlot), pointer.mouse, pointer.overPopup,
                                   pointer.tip, pointer.tipAnchor);
  }
  if (quickFold.IsOpen()) {
    quickBar.DrawQuickBar(places.quick, pointer);
  } else {
    // A bar that is sliding counts as closed, so the real one is hidden from the first moment of a
    // fold until it is fully open again.
    quickBar.Hide();
  }
  DrawHpBar(session, places.hpbar);
  DrawEliteBar(session, places.epbar);
  DrawAchievementBar(session, places.bpbar);
  DrawXpBar(session, places.tpbar);
  DrawCenterButton(floors.sea.cameraFollow, places.center, pointer);
}

void ActionBars::DrawFoldsAndList() {
  DrawBarFolds();
  lists.Draw();
  PublishRects();
  // An open list silences the tips of the bars. The anchor is in the HUD's units and has to be
  // converted for the general group.
  if (!pointer.tip.empty() && session.windows.openCategory < 0 && UiDraw::TipsAllowed())
    session.windows.SetHudTip(pointer.tip, UiScale::ToGeneral(pointer.tipAnchor, UiGroup::Hud));
}

void ActionBars::DrawBarFolds() {
  using Picture = BarFold::SlotPicture;
  // Does nothing while the bar is open or wholly folded, so it can be called in every event.
  mainFold.DrawFoldTrain(places.bar, [&](int slot) {
    return Picture{MainBarIcon(session.ship, slot), MainBarFull(slot)};
  });
  quickFold.DrawFoldTrain(places.quick,
                          [&](int slot) { return Picture{QuickIcon(quickBar.slots.quick[slot])}; });
  mainFold.DrawFoldTab(places.bar, pointer);
  quickFold.DrawFoldTab(places.quick, pointer);
}

void ActionBars::PublishRects() const {
  Rect quick = quickFold.FoldVisible(places.quick);
  // The lock is added back only for an open bar; during a slide just the strip still visible
  // counts.
  if (quickFold.IsOpen()) quick.width = QuickBar::WidthWithLock;
  session.windows.hudRects = {mainFold.FoldVisible(places.bar),
                              quick,
                              BarFold::FoldTabRect(places.bar),
                              BarFold::FoldTabRect(places.quick),
                              places.center,
                              places.epbar,
                              places.hpbar,
                              places.tpbar,
                              places.bpbar,
                              lists.Body(),
                              session.windows.popupHeadRect};
}

}  // namespace saltmere
