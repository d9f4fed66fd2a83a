/*
 * Draws the captain's picture, name and VIP time, and below them the controls for renaming and for
 * the e-mail address. Draw shows the two forms one at a time: an open e-mail box hides the rename
 * part, and an open rename box ends Draw before the e-mail box. The rename button fills renameText
 * and opens the box, which sends the new name through the session and closes again.
 */
#include "client/progress/captain_column.h"

#include "client/progress/design_panel.h"
#include "client/progress/sheet.h"
#include "client/ui/session.h"
#include "game/account/account_store.h"
#include "game/progress/renaming.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace Sheet;

// The 58 between the two tops holds the rename button and the waiting time under it, which ends at
// 50. The open rename box reaches 116 down, to 392, and so needs the e-mail box's room.
constexpr float RenameTop = 276;
constexpr float EmailTop = 334;

// Only the two largest units are shown: 2 days, 5 hours and 40 minutes read "2 gün 5 saat", and
// without the days "5 saat 40 dk".
std::string VipLeft(Ticks left) {
  const Ticks hours = left % TicksPerDay / TicksPerHour;
  if (left >= TicksPerDay) return fmt::format("VIP: {} gün {} saat", left / TicksPerDay, hours);
  return fmt::format("VIP: {} saat {} dk", hours, left % TicksPerHour / TicksPerMinute);
}

void DrawCaptain(const Rect& column, const ShipCombat& ship) {
  const int design = DesignInUse(ship);
  const Texture* thumb = DesignThumb(design);
  DrawIcon(Middle(column, 30, 160, 160), thumb ? thumb : UiIcon("menu_ship"));
  FittedLabel(Line(column, 194, 22, 4), ship.data.DesignName(design), 16, Heading, Anchor::MiddleCenter);
  FittedLabel(Line(column, 216, 18, 4), "Kaptan: " + (ship.playerName->empty() ? "Sen" : *ship.playerName),
              13, Parchment, Anchor::MiddleCenter);
  UiDraw::Label(Line(column, 234, 18), fmt::format("ID: {}", ship.playerId), 12, Caption,
                Anchor::MiddleCenter, Regular);
  if (ship.IsVip()) {
    UiDraw::Label(Line(column, 252, 18), VipLeft(ship.vipUntil - ship.UtcNow()), 12, Heading,
                  Anchor::MiddleCenter);
  }
}

}  // namespace

void CaptainColumn::Draw(const Rect& column) {
  DrawBandedPanel(column, {0.06f, 0.07f, 0.1f, 0.95f}, {0.4f, 0.6f, 1, 0.05f});
  DrawCaptain(column, session.ship);
  if (!email.IsOpen()) {
    const Rect area = Below(column, RenameTop).Inset(12, 0);
    if (renameOpen) return DrawRenameBox(area);
    DrawRenameButton(area);
  }
  email.DrawEmailBox(column, EmailTop);
}

void CaptainColumn::DrawRenameButton(const Rect& area) {
  const double wait = RenameWaitSeconds(session.ship);
  if (BlueButton(Line(area, 0, 30), "Kullanıcı adını değiştir", wait <= 0)) {
    renameOpen = true;
    renameText = session.ship.playerName;
  }
  if (wait <= 0) return;
  // A wait of 5400 seconds is 90 minutes and reads "1 sa 30 dk".
  const int minutes = ToInt(wait / 60);
  UiDraw::Label(Line(area, 34, 16), fmt::format("Tekrar değiştirme: {} sa {} dk", minutes / 60, minutes % 60),
                11, White.WithAlpha(0.6f), Anchor::MiddleCenter, Regular);
}

void CaptainColumn::DrawRenameBox(const Rect& area) {
  UiDraw::Label(Line(area, 0, 16), "Yeni kullanıcı adı", 12, Heading, Anchor::MiddleCenter);
  renameText = TextField(Line(area, 18, 28), "rename_box", renameText, AccountStore::MaxNameLength);
  // The trimmed name is what gets checked, compared and sent, while the field keeps the raw text,
  // so that spaces do not vanish during typing.
  const std::string name = Trim(renameText);
  const Refusal refusal = AccountStore::ValidateName(name);

  const auto [confirm, cancel] = Halves(Line(area, 52, 28), 6);
  const bool confirmed = GreenButton(confirm, "Değiştir", !refusal && name != *session.ship.playerName);
  if (confirmed) session.Send(CmdChangeUsername, name);
  // The box closes as soon as the command is sent, without waiting for an answer. Focus is cleared
  // because the field that held it is no longer drawn.
  if (RedButton(cancel, "İptal") || confirmed) {
    renameOpen = false;
    Gui::ClearFocus();
  }

  // An empty field shows the 24-hour note rather than an objection, though the button stays off
  // for as long as the name is refused.
  const bool objects = refusal && !renameText.empty();
  UiDraw::LabelWrap(Line(area, 86, 30),
                    objects ? *refusal : "Değiştirdikten sonra 24 saat tekrar değiştiremezsin.", 11,
                    objects ? Bad : White, Anchor::UpperCenter, Regular);
}

}  // namespace saltmere
