/*
 * Draws the strip above the admin pages: the lookup by ID, the shared search box, a line about the
 * loaded player and, on pages that edit a player, buttons that act on him. The panel calls Draw
 * through a callback, and the returned y tells it where the strip ends. Buttons send commands
 * through the session and do not touch the loaded account, so labels change only when the account
 * does.
 */
#include "client/admin/player_strip.h"

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/account/account_store.h"
#include "game/account/mailer.h"
#include "game/admin/protocol.h"
#include "game/data/calendar.h"
#include "game/social/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float RowPitch = 32;
constexpr float ButtonHeight = 26;
// Of the lookup and its buttons.
constexpr float LookupWidth = 470;
constexpr int IdDigits = 6;
constexpr const char* SearchControl = "adm_search";
constexpr TextStyle TypingStyle = FieldStyle.NoBackground().Align(Anchor::MiddleLeft);
constexpr ButtonLook HideLook{{0.3f, 0.22f, 0.45f, 1}, {0.45f, 0.32f, 0.65f, 1}};
constexpr ButtonLook MessagesLook{{0.3f, 0.15f, 0.4f, 1}, {0.45f, 0.22f, 0.6f, 1}};
constexpr ButtonLook SightLook{{0.12f, 0.35f, 0.4f, 1}, {0.18f, 0.5f, 0.56f, 1}};
constexpr ButtonLook BadgeLook{{0.4f, 0.3f, 0.1f, 1}, {0.58f, 0.44f, 0.16f, 1}};
constexpr ButtonLook RoleLook{{0.12f, 0.3f, 0.45f, 1}, {0.18f, 0.42f, 0.62f, 1}};
constexpr ButtonLook NewIdLook{{0.45f, 0.25f, 0.08f, 1}, {0.62f, 0.36f, 0.12f, 1}};

int IdBox(const Rect& r, const char* control, int id) {
  return UiDraw::IntField(FieldBox(r), control, id, 1, AccountStore::MaxId, IdDigits, AdminNumStyle);
}

void DrawGoldenBox(const Rect& r) {
  UiDraw::Panel(r, {0.02f, 0.02f, 0.03f, 1}, 1, AdminTitleColor.WithAlpha(0.6f));
}

// In the other modes the strip stops after the line about the loaded player.
bool EditsPlayer(AdminMode mode) {
  return mode == AdminMode::Fields || mode == AdminMode::Designs || mode == AdminMode::Logbook;
}

}  // namespace

PlayerStrip::PlayerStrip(AdminPanel& panel, PlayerMenu& menu)
    : panel(panel), session(panel.session), menu(menu) {
  // The callback holds this object's address, so the strip must not be moved, and must live as
  // long as the panel may call it.
  panel.drawPlayerStrip = [this](const Rect& area) { return Draw(area); };
}

float PlayerStrip::Draw(const Rect& area) {
  DrawLookup({area.x, area.y, area.width, 28});
  DrawLoadedLine({area.x, area.y + RowPitch, area.width, 20});
  const float y = area.y + RowPitch + 24;
  // Without a player to edit, the strip ends 32 + 24 = 56 below its top.
  if (!panel.loaded || !EditsPlayer(panel.Mode())) return y;

  const PlayerAccount& account = panel.loaded->adminView;
  UiDraw::Rect({area.x, y, area.width, 1}, GoldDim);
  // The buttons wrap when the width runs out, so the heights below are taken from the row's
  // current top. With the area at 0 the first row stands at 62. The strip then ends at 94, or at
  // 126 with the e-mail row, plus 32 for each wrap.
  FlowRow row({area.x, y + 6, area.width, ButtonHeight}, 6, RowPitch);
  if (!account.isAdmin) DrawPunishments(row, account);
  DrawSwitches(row, account);
  // A viewer who is not a full admin gets neither the role and ID controls nor the e-mail row.
  if (!session.ship.isAdmin) return row.Top() + RowPitch;
  if (!account.isAdmin) DrawRoleAndId(row, account);
  DrawAdminEmailRow({area.x, row.Top() + RowPitch, area.width, ButtonHeight}, account);
  return row.Top() + 2 * RowPitch;
}

void PlayerStrip::DrawLookup(const Rect& row) {
  const auto at = [&](float x, float width) { return Rect{row.x + x, row.y, width, row.height}; };
  const ShipCombat& own = session.ship;
  AdminLabel(at(0, 80), "Oyuncu ID");
  panel.adminLookupId = IdBox(at(80, 100), "adm_lookup", panel.adminLookupId);
  if (AdminButton(at(186, 80), "Getir", GreenLook)) session.Send(CmdAdminLoad, panel.adminLookupId);
  if (AdminButton(at(272, 80), "Kendim", BlueLook)) {
    Gui::ClearFocus();
    // The box is set to the viewer's own ID as well, so that it names the player being asked for.
    panel.adminLookupId = own.playerId;
    session.Send(CmdAdminLoad, panel.adminLookupId);
  }
  if (AdminButton(at(358, 112), own.hidden ? "Görünür Ol" : "Görünmez Ol", HideLook))
    session.Send(CmdAdminSetHidden, own.playerId, !own.hidden);
  // The 40 is for the label left of the box. A row 700 wide leaves 700 - 470 - 40 = 190, so the
  // box starts at 510 and its label at 470, right where the buttons end.
  const float searchWidth = std::min(220.0f, row.width - LookupWidth - 40);
  DrawSearch(at(row.width - searchWidth, searchWidth));
}

void PlayerStrip::DrawSearch(const Rect& box) {
  // This is the panel's own string, which pages such as the logbook filter by, so typing here
  // narrows them too.
  std::string& search = panel.adminSearch;
  UiDraw::Label({box.x - 40, box.y, 36, box.height}, "Ara", 13, White, Anchor::MiddleRight);
  DrawGoldenBox(box);
  // The field stops 26 short of the right edge, which leaves the clear button its own place to be
  // clicked.
  search = Gui::TextField({box.x + 4, box.y + 2, box.width - 30, 24}, SearchControl, search, MaxSearchLength,
                          TypingStyle);
  if (search.empty()) {
    if (!Gui::HasFocus(SearchControl)) AdminHint(box.Moved(8, 0), "eşya / alan / oyuncu ara...", 12, 0.35f);
    return;
  }
  const Rect clear{box.Right() - 24, box.y + 4, 20, 20};
  UiDraw::Label(clear, "✕", 13, {1, 0.6f, 0.5f, 1}, Anchor::MiddleCenter);
  if (!Gui::Button(clear)) return;
  search.clear();
  Gui::ClearFocus();
}

void PlayerStrip::DrawLoadedLine(const Rect& line) const {
  if (!panel.loaded)
    return AdminHint(line, "Oyuncu seçilmedi (ID yazıp Getir'e bas ya da Oyuncular listesinden Seç).", 12,
                     0.45f);
  const PlayerAccount& account = panel.loaded->adminView;
  const bool online = panel.loaded->adminViewOnline;
  AdminText(line,
            fmt::format("{}  (ID {}){}{}   •   {}   •   Kayıt: {}", account.username, account.id,
                        RoleMark(account.isAdmin, account.isSubAdmin), account.hidden ? "  [GÖRÜNMEZ]" : "",
                        online ? "Oyunda" : "Çevrimdışı", account.created),
            12, online ? AdminLiveColor : Color{1, 0.8f, 0.5f, 1});
}

void PlayerStrip::DrawPunishments(FlowRow& row, const PlayerAccount& account) {
  if (AdminButton(row.Next(120), "Özel Mesajları", MessagesLook))
    session.Send(CmdAdminPmPartners, account.id);
  ModMenuButton(row.Next(96), menu, account.username, account.id);
  const bool banned = account.banUntil > session.ship.UtcNow();
  // A ban that ends at this very moment counts as over. With neither kind running there is nothing
  // to lift, and the row gets no button or label.
  if (!banned && account.chatBanUntil <= session.ship.UtcNow()) return;
  if (AdminButton(row.Next(104), "Banı Kaldır", GreenLook)) session.Send(CmdUnban, account.id);
  AdminLabel(
      row.Next(190),
      banned ? "Banlı: " + TimeText(account.banUntil) : "Sohbet yasağı: " + TimeText(account.chatBanUntil),
      11, {1, 0.5f, 0.4f, 1});
}

void PlayerStrip::DrawSwitches(FlowRow& row, const PlayerAccount& account) {
  // The viewer's own visibility is left out here, because the lookup row has a button for it.
  if (account.id != session.ship.playerId &&
      AdminButton(row.Next(112), account.hidden ? "Görünür Yap" : "Görünmez Yap", HideLook))
    session.Send(CmdAdminSetHidden, account.id, !account.hidden);
  if (AdminButton(row.Next(150), account.fullSight ? "Görüşü Normale Al" : "Görüş Alanını Aç", SightLook))
    session.Send(CmdAdminSetFullSight, account.id, !account.fullSight);
  if (!account.isAdmin && !account.isSubAdmin) return;
  if (AdminButton(row.Next(116), account.hideAdminBadge ? "Rütbeyi Göster" : "Rütbeyi Gizle", BadgeLook))
    session.Send(CmdAdminSetBadge, account.id, account.hideAdminBadge);
}

void PlayerStrip::DrawRoleAndId(FlowRow& row, const PlayerAccount& account) {
  if (AdminButton(row.Next(170), account.isSubAdmin ? "Yardımcı Adminliği Al" : "Yardımcı Admin Yap",
                  RoleLook))
    session.Send(CmdAdminSetSubAdmin, account.id, !account.isSubAdmin);

  const Rect group = row.Next(250);
  AdminLabel(group, "Yeni ID", 12);
  adminNewId =
      IdBox({group.x + 58, group.y, 70, group.height}, "adm_newid", adminNewId > 0 ? adminNewId : account.id);
  if (!AdminButton({group.x + 134, group.y, 116, group.height}, "ID'yi Değiştir", NewIdLook,
                   adminNewId != account.id))
    return;
  Gui::ClearFocus();
  session.Send(CmdAdminChangeId, account.id, adminNewId);
  // The lookup follows to the new number, so the next fetch asks for the player under it.
  panel.adminLookupId = adminNewId;
}

void PlayerStrip::DrawAdminEmailRow(const Rect& row, const PlayerAccount& account) {
  // The box is filled only when another player is loaded. Filling it on each draw would wipe out
  // what is being typed.
  if (std::exchange(adminEmailFor, account.id) != account.id) adminEmailText = account.email;
  AdminLabel(row, "E-posta", 12);
  const Rect box{row.x + 62, row.y, 280, row.height};
  DrawGoldenBox(box);
  adminEmailText =
      Gui::TextField(box.Inset(4, 2), "adm_email", adminEmailText, Mailer::MaxEmailLength, TypingStyle);

  const std::string email = Trim(adminEmailText);
  // An empty text is valid, as it stands for removing the address.
  const bool valid = email.empty() || Mailer::ValidEmail(email);
  const char* text = email.empty() && !account.email.empty() ? "E-postayı Sil" : "E-postayı Kaydet";
  if (AdminButton({row.x + 348, row.y, 140, row.height}, text, GreenLook,
                  valid && !EqualsIgnoreCase(email, account.email))) {
    Gui::ClearFocus();
    session.Send(CmdAdminSetEmail, account.id, email);
  }
  const char* note = account.email.empty() ? "Kayıtlı e-posta yok (kodsuz ekleyebilirsin)"
                     : valid               ? "Kodsuz değiştirir"
                                           : "E-posta biçimi hatalı";
  UiDraw::LabelWrap({row.x + 496, row.y, row.width - 496, row.height}, note, 11,
                    valid ? White.WithAlpha(0.5f) : Color{1, 0.55f, 0.45f, 1}, Anchor::MiddleLeft, false);
}

}  // namespace saltmere
