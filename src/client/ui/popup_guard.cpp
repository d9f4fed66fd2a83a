/*
 * Records where popups draw and, when the pointer is over one from the last frame, masks a pointer
 * event as Ignore from Begin until the first Draw or End.
 */
#include "client/ui/popup_guard.h"

#include <optional>
#include <utility>
#include <vector>

#include "client/ui/ui_scale.h"
#include "platform/gui/gui.h"

namespace saltmere::PopupGuard {
namespace {

// In screen pixels, because popups belong to different scale groups.
struct Popups {
  std::vector<Rect> prev;
  std::vector<Rect> now;
  std::optional<EventType> saved;
};

Popups& Own() { return Gui::State<Popups>(); }

}  // namespace

void Begin() {
  Popups& popups = Own();
  // Swapping on repaint alone keeps prev filled through the input events that come between two
  // repaints.
  if (Gui::IsRepaint()) popups.prev = std::exchange(popups.now, {});
  popups.saved.reset();
  if (Gui::Event().IsPointer() && Over(Gui::Mouse()))
    popups.saved = std::exchange(Gui::Event().type, EventType::Ignore);
}

void End() {
  // The exchange empties saved, so with several popups the first call restores the type and later
  // ones do nothing.
  if (const auto saved = std::exchange(Own().saved, std::nullopt)) Gui::Event().type = *saved;
}

void Draw(const Rect& r) {
  End();
  if (r.width > 0) Own().now.push_back(r.Scaled(UiScale::S()));
}

bool Over(Vec2 point) { return AnyContains(Own().prev, point * UiScale::S()); }

}  // namespace saltmere::PopupGuard
