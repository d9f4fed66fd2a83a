#include "client/hud/bar_fold.h"

#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "platform/core/preferences.h"

namespace saltmere {
namespace {

constexpr float Edge = 2;
constexpr float TabAspect = 15.0f / 55;
constexpr float TabGap = 3;
constexpr float SmallIconInset = 0.17f * SlotBar::Slot;
constexpr Color HoveredTab{1.15f, 1.1f, 0.95f, 1};

}  // namespace

BarFold::BarFold(int index)
    : preference("Saltmere.CubukKapali." + std::to_string(index)),
      foldClosed(Gui::Prefs().GetInt(preference) == 1) {}

float BarFold::FoldP() const {
  // The start time is initially -10, so on a clock that runs from zero a new bar is already at
  // rest in its saved state.
  const float eased = SmoothStep(0, 1, static_cast<float>(Gui::Time() - foldStart) / FoldTime);
  return foldClosed ? eased : 1 - eased;
}

// A bar that is still sliding turns back from about where it is.
void BarFold::ToggleFold() {
  const float progress = FoldP();
  foldClosed = !foldClosed;
  // The slide is backdated by the part already covered. A quarter folded bar told to close gets
  // 0.1125 of its 0.45 seconds, which the easing turns into 0.16, hence a slight jump; at either
  // end and halfway there is none.
  foldStart = Gui::Time() - FoldTime * (foldClosed ? progress : 1 - progress);
  Gui::Prefs().SetInt(preference, foldClosed);
  Gui::Prefs().Flush();
}

Rect BarFold::FoldTabRect(const Rect& bar) {
  const float width = bar.height * TabAspect;
  return {bar.x - width - TabGap, bar.y, width, bar.height};
}

Rect BarFold::FoldVisible(const Rect& bar) const {
  // The left edge stays and the right edge moves in towards the tab.
  return {bar.x, bar.y, bar.width * (1 - FoldP()), bar.height};
}

void BarFold::DrawFoldTrain(const Rect& bar, const std::function<SlotPicture(int)>& pictureOf) const {
  const Rect shown = FoldVisible(bar);
  if (IsOpen() || shown.Empty()) return;
  UiDraw::Rect(shown, Wood);
  UiDraw::Rect({shown.x, shown.y, shown.width, Edge}, Gold);
  UiDraw::Rect({shown.x, shown.Bottom() - Edge, shown.width, Edge}, Gold);
  UiDraw::Rect({shown.Right() - Edge, shown.y, Edge, shown.height}, Gold);

  Gui::BeginClip(bar.Inset(Edge, 0));
  for (int slot = 0; slot < SlotBar::SlotCount; ++slot) {
    // The slots travel with the right edge. Half folded, a bar 652 wide moves them 326 to the
    // left, and the clip cuts off those that have passed its left end.
    const Rect r = SlotBar::SlotRect(bar, slot).Moved(shown.width - bar.width, 0);
    const SlotPicture picture = pictureOf(slot);
    UiDraw::Rect(r, WoodDark);
    DrawTile(r, picture.icon, picture.full ? 1 : SmallIconInset);
  }
  Gui::EndClip();
}

void BarFold::DrawFoldTab(const Rect& bar, HudPointer& pointer) {
  const Rect tab = FoldTabRect(bar);
  if (const Texture* picture = UiIcon("hud_minimize")) {
    Gui::DrawTexture(tab, picture, Gui::ScaleMode::Stretch, pointer.Over(tab) ? HoveredTab : White);
  } else {
    UiDraw::Panel(tab, Wood, 1, Gold);
  }
  if (pointer.Over(tab)) pointer.OfferTip(tab, foldClosed ? "Çubuğu aç" : "Çubuğu küçült");
  // While the layout is being edited, a press on the tab must not fold the bar.
  if (!UiLayout::Editing() && pointer.Clicked(tab)) ToggleFold();
}

}  // namespace saltmere
