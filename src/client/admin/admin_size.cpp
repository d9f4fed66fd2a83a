/*
 * Keeps the admin window's size, lets its lower right corner be dragged, and stores the result in
 * the preferences. BaseRect turns the wish into a size that fits the screen, HandleGrip changes
 * it, and DrawGrip paints the corner over the finished content.
 */
#include "client/admin/admin_size.h"

#include "client/admin/admin_widgets.h"
#include "client/ui/windows.h"
#include "platform/core/preferences.h"

namespace saltmere {
namespace {

constexpr const char* WidthKey = "Saltmere.AdminPanel.w";
constexpr const char* HeightKey = "Saltmere.AdminPanel.h";
constexpr float GripSize = 22;

Rect GripOf(const Rect& window) {
  return {window.Right() - GripSize, window.Bottom() - GripSize, GripSize, GripSize};
}

}  // namespace

AdminSize::AdminSize()
    : adminSize(Gui::Prefs().GetFloat(WidthKey, -1), Gui::Prefs().GetFloat(HeightKey, -1)) {}

// The left edge follows from the usual width, not the chosen one, so resizing does not shift the
// window. On a screen 1920 wide it is (1920 - 1180) / 2 = 370, whether the window is 1000 or 1400
// wide.
Rect AdminSize::BaseRect() const {
  const Vec2 usual{std::min(UiScale::W() - 30, 1180.0f), std::min(UiScale::H() - 60, 760.0f)};
  return {(UiScale::W() - usual.x) / 2, 52,
          adminSize.x > 0 ? Clamp(adminSize.x, AdminMinW, UiScale::W() - 10) : usual.x,
          adminSize.y > 0 ? Clamp(adminSize.y, AdminMinH, UiScale::H() - 20) : usual.y};
}

void AdminSize::HandleGrip(const Rect& window) {
  GuiEvent& event = Gui::Event();
  if (Gui::PressedIn(GripOf(window))) {
    // A double click restores the default; any other press begins a drag.
    event.clickCount == 2 ? Reset() : adminResize.Take();
    event.Use();
  } else if (adminResize && event.type == EventType::MouseDrag) {
    const Vec2 wanted = Gui::Mouse() - window.Position();
    // The upper bound keeps the right and bottom edges on the screen: with the window at 370 of
    // 1920 the width ends at 1550.
    adminSize = {Clamp(wanted.x, AdminMinW, UiScale::W() - window.x),
                 Clamp(wanted.y, AdminMinH, UiScale::H() - window.y)};
    event.Use();
  } else if (adminResize && event.rawType == EventType::MouseUp) {
    // Stored at release only, not at each step of the drag.
    Gui::Prefs().SetFloat(WidthKey, adminSize.x);
    Gui::Prefs().SetFloat(HeightKey, adminSize.y);
    Gui::Prefs().Flush();
  }
}

// The keys are deleted rather than overwritten, so the next start finds none and falls back to -1,
// the default.
void AdminSize::Reset() {
  adminSize = {-1, -1};
  Gui::Prefs().Delete(WidthKey);
  Gui::Prefs().Delete(HeightKey);
}

void AdminSize::DrawGrip(const Rect& window, Windows& windows) const {
  const Rect grip = GripOf(window);
  const Color color = AdminTitleColor.WithAlpha(Gui::Hovered(grip) || adminResize ? 1 : 0.55f);
  for (float across = 0; across <= 2; ++across) {
    // Leaves three, two and one dots per column, a triangle of six in the corner.
    for (float up = 0; across + up <= 2; ++up) {
      UiDraw::Rect({grip.Right() - 7 - 5 * across, grip.Bottom() - 7 - 5 * up, 3, 3}, color);
    }
  }
  if (!Gui::Hovered(grip) || adminResize || !UiDraw::TipsAllowed()) return;
  windows.SetHudTip("Basılı tutup sürükle: boyutlandır (çift tık: varsayılan boyut)",
                    UiScale::ToGeneral(grip, UiGroup::Windows));
}

}  // namespace saltmere
