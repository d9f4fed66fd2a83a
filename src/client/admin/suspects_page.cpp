/*
 * Shows an administrator the players whom the bot watch has flagged, and lets them open, drop or
 * clear those entries. The constructor registers a listener that replaces the whole list with each
 * answer, while Draw asks for a new one when the pace is due. Draw then gives the space under its
 * note to DrawList, which has DrawSuspect fill the rows in view. The clearing buttons only send a
 * command, so an entry stays on the page until an answer comes without it.
 */
#include "client/admin/suspects_page.h"

#include <algorithm>

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/admin/protocol.h"
#include "game/data/calendar.h"

namespace saltmere {
namespace {

constexpr float RowPitch = 58;
constexpr int Everyone = 0;

// Any code but the two named ones falls through to light blue, so a row has a color whatever its
// code is.
Color ColorOfCode(int code) {
  if (code == BotWatch::CodeFlood) return {1, 0.35f, 0.3f, 1};
  return code == BotWatch::CodeRegular ? Color{1, 0.75f, 0.3f, 1} : Color{0.6f, 0.8f, 1, 1};
}

}  // namespace

SuspectsPage::SuspectsPage(AdminPanel& panel) : panel(panel) {
  panel.session.net.OnCall(TargetSuspects, [this](const JsonText& json) {
    adminSuspects = BotWatch::FromJson(json.text);
    // Stable, so that suspects flagged at the same moment keep the order in which they arrived.
    std::ranges::stable_sort(adminSuspects, std::greater(), &BotWatch::Suspect::last);
  });
}

void SuspectsPage::Draw(const Rect& area) {
  if (pace.Due(Gui::Time())) panel.session.Send(CmdAdminSuspects);
  const float top =
      AdminColumn(area, fmt::format("Şüpheliler ({}): bot / hile şüphesi", Count(adminSuspects)));
  const Rect inner = area.Inset(12, 6);
  const float noteEnd = AdminNote(
      {inner.x, top}, inner.width - 170,
      "Sunucu kimseyi kendiliğinden cezalandırmaz, sadece buraya yazar. Aşırı düzenli tıklama, molasız saatlerce elle oynama ve komut seli işaretlenir. Oyuncuya bakıp gerekirse Yönet ile banla.",
      12, 0.7f);
  if (AdminButton({inner.Right() - 160, top, 160, 26}, "Listeyi temizle", RedLook, !adminSuspects.empty()))
    panel.session.Send(CmdAdminSuspectClear, Everyone);
  // The button ends at top + 26, but the note can wrap to more lines, so the list starts below
  // whichever needs more room.
  const float y = std::max(top + 40, noteEnd + 6);
  DrawList({inner.x, y, inner.width, inner.Bottom() - y});
}

void SuspectsPage::DrawList(const Rect& box) {
  UiDraw::Rect(box, {0.06f, 0.04f, 0.03f, 0.85f});
  const float width = box.width - 18;
  // The last of n rows ends at n * RowPitch, and the 6 is the margin below it: three rows end at
  // 174 in a content 180 high.
  const ScrollList list("adm_suspects", box, adminSuspectScroll,
                        {width, Count(adminSuspects) * RowPitch + 6});
  if (adminSuspects.empty())
    UiDraw::Label({0, 20, width, 24}, "Şüpheli oyuncu yok.", 14, White.WithAlpha(0.6f), Anchor::MiddleCenter);
  for (int i = 0; i < Count(adminSuspects); ++i) {
    const Rect row{4, 4 + i * RowPitch, width - 8, RowPitch - 4};
    // A row's place comes from its index, so skipping one out of sight moves none of the others.
    if (!Gui::IsVisible(row)) continue;
    UiDraw::Rect(row, AdminStripe(i).WithAlpha(0.8f));
    DrawSuspect(row, adminSuspects[i]);
  }
}

void SuspectsPage::DrawSuspect(const Rect& row, const BotWatch::Suspect& suspect) {
  const Color color = ColorOfCode(suspect.code);
  UiDraw::Rect({row.x, row.y, 5, row.height}, color);
  AdminLabel({16, row.y + 4, 300, 22}, fmt::format("{}  (ID {})", suspect.name, suspect.id), 14);
  AdminLabel({324, row.y + 4, 260, 22},
             fmt::format("{} kez  •  son: {}", suspect.count, TimeText(suspect.last)), 12, AdminHeadingColor);
  // Starting at 16, the reason ends 314 short of the row's right end, which leaves 18 before the
  // first button.
  AdminText({16, row.y + 28, row.width - 330, 22}, suspect.reason, 12, color);
  if (AdminButton({row.width - 296, row.y + 14, 130, 26}, "Oyuncuyu Getir", GreenLook))
    panel.EditPlayer(suspect.id);
  if (AdminButton({row.width - 160, row.y + 14, 156, 26}, "Listeden çıkar", BrownLook))
    panel.session.Send(CmdAdminSuspectClear, suspect.id);
}

}  // namespace saltmere
