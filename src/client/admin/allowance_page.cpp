/*
 * Shows and changes how many minutes a day the autopilot may run, for the whole server or for the
 * loaded player. Choosing the page asks for the server's value, and the reply fills both the shown
 * text and the server tab's boxes. Draw then shows one of the two tabs, whose buttons send a
 * command at once and leave the account record here untouched. Allowances are whole minutes, while
 * the time used today is divided by 60 before it is compared with them.
 */
#include "client/admin/allowance_page.h"

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/account/server_config.h"
#include "game/admin/protocol.h"
#include "game/autopilot/allowance.h"

namespace saltmere {
namespace {

constexpr int UsualMinutes = 120;
// Sent in place of a number of minutes. A negative allowance on an account means that it has none
// of its own, which is why the code below tests for apMinutes >= 0.
constexpr int FollowServer = -1;
constexpr float ButtonHeight = 38;

}  // namespace

AllowancePage::AllowancePage(AdminPanel& panel) : panel(panel) {
  // The handler keeps a pointer to this page, so the page must not move or die while the session
  // can still deliver the call. A reply of 150 puts 2 and 30 in the boxes, replacing whatever was
  // typed there.
  panel.session.net.OnCall(TargetAdminApInfo, [this](int minutes) {
    adminApServerMin = minutes;
    forAll = {minutes / 60, minutes % 60};
  });
}

void AllowancePage::OnChosen() { panel.session.Send(CmdAdminApInfo); }

void AllowancePage::Draw(const Rect& area) {
  const float top =
      AdminColumn(area, "Yardımcı Kaptan Günlük Hakkı  (her gün 00:00'da yenilenir, VIP'ler ayrıca +4 saat)");
  const Rect tab{area.x + 16, top, 200, 30};
  if (AdminButton(tab, "Sunucudaki Herkes", ChoiceLook(!adminApTarget))) adminApTarget = false;
  if (AdminButton(tab.Moved(208, 0), "Seçili Oyuncu", ChoiceLook(adminApTarget))) adminApTarget = true;

  const Rect line{area.x + 20, top + 46, area.width - 40, 22};
  if (!adminApTarget) return DrawEveryone(line);
  if (panel.loaded) return DrawPlayer(line, panel.loaded->adminView);
  AdminHint(line, "Önce üstten bir oyuncu ID'si yazıp Getir'e bas.", 13, 0.6f);
}

// The cap applies to the result and not to the boxes: 24 h and 59 min stay on view as typed,
// although their 1499 minutes are cut to the maximum in what is returned.
int AllowancePage::Duration::DrawBoxes(Vec2 corner, const char* hoursId, const char* minutesId) {
  AdminLabel({corner.x, corner.y, 150, 28}, "Yeni günlük hak");
  const Rect box{corner.x + 150, corner.y, 60, 28};
  hours = AdminSmallBox(box, hoursId, hours, 0, 24);
  AdminLabel(box.Moved(64, 0), "sa");
  minutes = AdminSmallBox(box.Moved(94, 0), minutesId, minutes, 0, 59);
  AdminLabel(box.Moved(158, 0), "dk");
  return std::min(hours * 60 + minutes, ServerConfig::MaxApMinutes);
}

void AllowancePage::DrawEveryone(const Rect& line) {
  AdminLabel(line,
             fmt::format("Şu anki sunucu geneli: {}   •   oyuncuya özel hakkı olanlar etkilenmez",
                         adminApServerMin ? FormatAllowance(*adminApServerMin) : "yükleniyor..."),
             13, AdminHeadingColor);
  const int minutes = forAll.DrawBoxes({line.x, line.y + 34}, "adm_aph", "adm_apm");
  const Rect button{line.x, line.y + 78, 240, ButtonHeight};
  // Stays disabled until the server's value has arrived, since that reply would overwrite the
  // boxes.
  if (AdminButton(button, "Herkese Uygula", GreenLook, adminApServerMin.has_value())) {
    Gui::ClearFocus();
    panel.session.Send(CmdAdminSetApAll, minutes);
  }
  if (AdminButton(button.Moved(250, 0), "Varsayılana Dön (2 sa)", ResetLook)) {
    Gui::ClearFocus();
    // An empty Duration is 2 h 0 min, the same as UsualMinutes. If one of them changes, the other
    // and the button's text must follow.
    forAll = {};
    panel.session.Send(CmdAdminSetApAll, UsualMinutes);
  }
  AdminNote(
      {line.x, button.y + 52}, line.width,
      "Örnek: 2 saatten 3 saate çıkarırsan oyuncuların bugünkü kalan süresine hemen 1 saat eklenir. VIP oyuncuların +4 saati her zaman ayrıca geçerlidir. Ayar sunucuda kalıcıdır (yeniden başlatınca da korunur).");
}

void AllowancePage::DrawPlayer(const Rect& line, const PlayerAccount& account) {
  Session& session = panel.session;
  DrawUse(line, account);
  const int minutes = forOne.DrawBoxes({line.x, line.y + 60}, "adm_ap1h", "adm_ap1m");
  // Three buttons and two gaps of 10 have to fit the line. With a width of 620 each button is 200
  // wide and the pitch is 210, so the third ends at 420 + 200 = 620.
  const Rect button{line.x, line.y + 104, std::min(230.0f, (line.width - 20) / 3), ButtonHeight};
  const float pitch = button.width + 10;
  // The allowance of an admin account can be set here only by someone who is an admin too.
  if (AdminButton(button, "Bu Oyuncuya Uygula", GreenLook, !account.isAdmin || session.ship.isAdmin)) {
    Gui::ClearFocus();
    session.Send(CmdAdminSetApPlayer, account.id, minutes);
  }
  if (AdminButton(button.Moved(pitch, 0), "Sunucu Geneline Dön", ResetLook, account.apMinutes >= 0))
    session.Send(CmdAdminSetApPlayer, account.id, FollowServer);
  if (AdminButton(button.Moved(2 * pitch, 0), "Bugünkü Kullanımı Sıfırla", BlueLook, account.apUsedToday > 0))
    session.Send(CmdAdminResetApUsed, account.id);
}

void AllowancePage::DrawUse(const Rect& line, const PlayerAccount& account) const {
  const bool vip = account.vipUntil > panel.session.ship.UtcNow();
  const bool own = account.apMinutes >= 0;
  // Until the server has answered, the usual two hours stand in for its value.
  const int allowance = own ? account.apMinutes : adminApServerMin.value_or(UsualMinutes);
  const int used = std::max(0, FloorToInt(account.apUsedToday / 60));
  // The VIP bonus is added before the used time is taken off, with a saturating sum so that a huge
  // stored allowance cannot overflow. Without VIP, 120 minutes allowed and 5430 used seconds give
  // 120 - 90 = 30 left. Overuse shows as 0 and not as a negative time.
  const int left = std::max(0, SaturatingAdd(allowance, vip ? ApHoursVipBonus * 60 : 0) - used);
  AdminLabel(line, fmt::format("{}  (ID {}){}", account.username, account.id, vip ? "  [VIP]" : ""), 14);
  AdminLabel(line.Moved(0, 26),
             fmt::format("Günlük hak: {}{}{}   •   bugün kullanılan: {}   •   kalan: {}",
                         FormatAllowance(allowance), own ? " (oyuncuya özel)" : " (sunucu geneli)",
                         vip ? " + 4 sa VIP" : "", FormatAllowance(used), FormatAllowance(left)),
             13, AdminHeadingColor);
}

}  // namespace saltmere
