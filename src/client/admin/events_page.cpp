/*
 * Shows the server's line about the events and lets an admin hold the lottery draw at once. The
 * line is asked for at intervals while the page is drawn, and a reply replaces it. The draw takes
 * two steps: the offer sets adminDrawAsk, and from the next frame a confirmation stands in its
 * place until it is answered.
 */
#include "client/admin/events_page.h"

#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/admin/protocol.h"

namespace saltmere {

EventsPage::EventsPage(Session& session) : session(session) {
  session.net.OnCall(TargetAdminEventInfo, [this](const std::string& line) { adminEventInfo = line; });
}

void EventsPage::Draw(const Rect& area) {
  if (pace.Due(Gui::Time())) session.Send(CmdAdminEventInfo);
  const Rect inner = area.Inset(20, 0);
  float y = AdminColumn(area, "Etkinlikler  (Şans Kazanı çekilişi)") + 6;
  y = AdminNote(
      {inner.x, y}, inner.width,
      "Siyah İnci, Kızıl Ejder ve Kardan Adam artık Ekonomi > Etkinlik NPC'leri / Etkinlik Canavarları sayfalarında: oradan doğurulur, düzenlenir ya da silinir.");
  // Each note gives the y where it ends, so a longer line from the server pushes the lottery part
  // down.
  y = AdminNote({inner.x, y + 10}, inner.width, adminEventInfo, 13, 0.75f) + 14;
  UiDraw::Rect({inner.x, y, inner.width, 1}, GoldDim);
  AdminLabel({inner.x, y + 12, inner.width, 22}, "Şans Kazanı çekilişi", 14, AdminHeadingColor);

  const Rect row{inner.x, y + 42, inner.width, 38};
  if (!session.ship.isAdmin) return AdminHint(row, "Çekilişi sadece ADMIN hemen yapabilir.", 13, 0.5f);
  adminDrawAsk ? DrawConfirmation(row) : DrawOffer(row);
}

void EventsPage::DrawOffer(const Rect& row) {
  // This runs only while the flag is false, so assigning the result every frame cannot cancel a
  // pending question.
  adminDrawAsk = AdminButton({row.x, row.y, 240, row.height}, "Çekilişi Hemen Yap",
                             {{0.5f, 0.1f, 0.12f, 1}, {0.7f, 0.16f, 0.18f, 1}});
  AdminNote(
      {row.x + 252, row.y}, row.width - 252,
      "Bugünkü biletlerle çekiliş hemen yapılır, ödüller verilir ve biletler sıfırlanır. 00:01'deki günlük çekiliş yine yapılır (yeni biletlerle).");
}

void EventsPage::DrawConfirmation(const Rect& row) {
  AdminLabel({row.x, row.y, 320, row.height}, "Emin misin? Ödüller hemen dağıtılır.", 13, {1, 0.6f, 0.5f, 1});
  if (AdminButton({row.x + 330, row.y, 130, row.height}, "Evet, yap", GreenLook)) {
    // Cleared along with sending, so the question disappears and a second draw needs the offer to
    // be clicked again.
    adminDrawAsk = false;
    session.Send(CmdAdminLotteryDraw);
  }
  if (AdminButton({row.x + 470, row.y, 110, row.height}, "Vazgeç", ResetLook)) adminDrawAsk = false;
}

}  // namespace saltmere
