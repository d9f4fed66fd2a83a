/*
 * Draws a small modal box that asks for a quantity and sends the transfer command of the fitting's
 * family. The caller draws it again as long as DrawDropDialog returns true; sending, cancelling or
 * pressing the mouse outside the box makes it return false.
 */
#include "client/progress/drop_dialog.h"

#include "client/progress/fitting_look.h"
#include "client/progress/sheet.h"
#include "client/ui/session.h"

namespace saltmere {

using namespace Sheet;

bool DropDialog::DrawDropDialog(const Rect& body, Session& session) {
  const Rect box = Rect::Centered(body.Center(), 340, 220);
  UiDraw::Rect(box.Moved(5, 5), Black.WithAlpha(0.55f));
  UiDraw::Panel(box, {0.11f, 0.08f, 0.055f, 1}, 2, Gold);
  bool open = Gui::Event().type != EventType::MouseDown || Gui::Hovered(box);

  const Fittings fittings(session.ship, family);
  // Counted again at each draw, so the limit follows the ship while the box is open.
  const int movable = std::max(0, fittings.Movable(kind, dropToShip));
  DrawQuestion(box, fittings.Name(kind), movable);
  if (DrawChoice(box, movable, session)) open = false;

  // This has to come after the box's own controls, which need the event first. Using it up keeps
  // clicks from whatever handles input later; the wheel is let through.
  if (Gui::Event().IsPointer() && Gui::Event().type != EventType::ScrollWheel) Gui::Event().Use();
  return open;
}

void DropDialog::DrawQuestion(const Rect& box, const std::string& name, int movable) const {
  UiDraw::Label(Line(box, 10, 24), "Kaç adet aktarılsın?", 16, Heading, Anchor::MiddleCenter);
  FittedLabel(Line(box, 36, 20, 10),
              fmt::format("{}  →  {}", name, dropToShip ? "Gemiye" : LookOf(family).toStoreTarget), 13, White,
              Anchor::MiddleCenter);
  UiDraw::Label(Line(box, 58, 18), fmt::format("En fazla {}", movable), 12, Caption, Anchor::MiddleCenter,
                Regular);
}

bool DropDialog::DrawChoice(const Rect& box, int movable, Session& session) {
  // The stepper needs a maximum of at least 1. With nothing movable it shows 1, and the confirm
  // button is disabled instead.
  const int most = std::max(1, movable);
  dropQty = QuantityStepper(Middle(box, 84, 196, 36), "drop_qty", dropQty, most, 17);
  if (SmallButton(Middle(box, 128, 60, 24), "TÜMÜ", Gui::Mouse())) dropQty = most;

  const auto [confirm, cancel] = Halves(Middle(box, 168, 292, 38), 12);
  bool done = false;
  if (GreenButton(confirm, "Aktar", movable > 0)) {
    session.Send(LookOf(family).transfer, kind, dropQty, dropToShip);
    done = true;
  }
  // The button stands before the || so that it is drawn even when done is already true.
  return RedButton(cancel, "İptal") || done;
}

}  // namespace saltmere
