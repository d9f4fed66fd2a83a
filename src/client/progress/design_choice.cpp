/*
 * Stores and sends the player's choice of ship design, and draws its picture and its tooltip.
 */
#include "client/progress/design_choice.h"

#include "client/progress/sheet.h"
#include "client/trade/item_tooltips.h"
#include "client/ui/session.h"
#include "game/data/ship_design_db.h"
#include "game/progress/protocol.h"
#include "platform/core/preferences.h"

namespace saltmere {

// The choice is flushed to the preferences before it is sent, and the toast appears without
// waiting for an answer.
void ApplyDesignChoice(Session& session, int design) {
  Gui::Prefs().SetInt(ShipDesignDB::PrefKey, design);
  Gui::Prefs().Flush();
  session.Send(CmdSetDesign, design);
  session.ShowToast("Gemi tasarımı değişti: " + session.data.DesignName(design));
}

void DrawDesignThumb(const Rect& r, int design) {
  if (const Texture* thumb = DesignThumb(design)) return DrawIcon(r, thumb);
  UiDraw::Label(r, "Tasarım\nyakında", 11, White.WithAlpha(0.5f), Anchor::MiddleCenter, Sheet::Regular);
}

// A negative design means no tip is pending. The font scope lasts until the tooltip is drawn.
void PendingDesignTip::Draw(const ShipCombat& ship) const {
  if (design < 0) return;
  const UiFonts::Scope font(UiFonts::Use("tooltip"));
  DrawDesignTooltip(ship, anchor, design);
}

}  // namespace saltmere
