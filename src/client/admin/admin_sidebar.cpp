/*
 * Draws the admin panel's list of pages and reports which entry was clicked. The list is laid out
 * inside a scroll view, and its total height is measured while it is drawn; the next event uses
 * that height for the scroll limit and the thumb. IsAdminOnly decides which entries are left out
 * for someone without full rights, and the panel uses the same test to leave such a page.
 */
#include "client/admin/admin_sidebar.h"

#include "client/admin/admin_widgets.h"

namespace saltmere {
namespace {

// The table below is indexed by AdminMode, so a new mode needs its entry at the same position. An
// entry left out at the end would compile and have a null text.
struct Entry {
  const char* text;
  // The heading of the group that begins here.
  const char* group = nullptr;
};

// By AdminMode.
constexpr Entry Entries[AdminModeCount] = {
    {"Oyuncular", "OYUNCU"},
    {"Oyuncu Alanları"},
    {"Gemi Tasarımları"},
    {"Seyir Defteri"},
    {"Şüpheliler"},
    {"Duyuru", "İLETİŞİM"},
    {"Sohbet"},
    {"Şikayetler"},
    {"Yardımcı Kaptan", "OYUN SİSTEMİ"},
    {"Harita Nüfusu"},
    {"Etkinlikler"},
    {"Açık Artırmalar"},
    {"Ada Kuleleri"},
    {"PvP / PvE"},
    {"Market", "EKONOMİ"},
    {"Ganimet / Ödüller"},
    {"Şans Kazanı"},
    {"Admiral Gemileri"},
    {"Kupon Kodları"},
    {"Hasar Ayarları"},
    {"Etkinlik NPC'leri"},
    {"Etkinlik Canavarları"},
    {"İsimler"},
    {"Yardımcı Kaptan Etkinlik"},
    {"Yazı Boyutları", "ARAYÜZ"},
    {"Ekran Uyarısı"},
};

constexpr float Margin = 7;
constexpr float WheelStep = 30;

void DrawHeading(const Rect& r, const char* text) {
  UiDraw::Label(r.Moved(2, 0), text, 11, {1, 0.78f, 0.35f, 0.85f}, Anchor::MiddleLeft);
  UiDraw::Rect({r.x, r.Bottom(), r.width, 1}, Gold.WithAlpha(0.35f));
}

// The current page's colour wins over the pulsing red of unread reports, but the count in the text
// appears either way.
bool DrawEntry(const Rect& r, AdminMode mode, const AdminSidebar::Situation& situation) {
  const bool alert = mode == AdminMode::Reports && situation.unreadReports > 0;
  const Color color = mode == situation.current ? Color{0.55f, 0.38f, 0.1f, 1}
                      : alert                   ? Color{Lerp(0.1f, 0.5f, Gui::Pulse(5)), 0.1f, 0.08f, 1}
                                                : Color{0.22f, 0.16f, 0.09f, 1};
  const std::string text =
      alert ? fmt::format("Şikayetler ({})", situation.unreadReports) : Entries[static_cast<int>(mode)].text;
  return AdminButton(r, text, {color, {0.65f, 0.46f, 0.15f, 1}});
}

}  // namespace

// Depends on the order of the enum: Population by itself, and everything from Pvp to the end. A
// mode inserted after Pvp is thereby closed to sub-admins.
bool IsAdminOnly(AdminMode mode) { return mode == AdminMode::Population || mode >= AdminMode::Pvp; }

std::optional<AdminMode> AdminSidebar::DrawAdminSidebar(const Rect& box, const Situation& situation) {
  UiDraw::Panel(box, {0.05f, 0.04f, 0.03f, 0.95f}, 1, Gold.WithAlpha(0.45f));
  const Rect inner = box.Inset(1);
  // How far the content can move: a height of 1000 in a box of 600 gives 400. At 0 the wheel event
  // is left unused for others.
  const float limit = std::max(0.0f, adminSideH - inner.height);
  if (GuiEvent& event = Gui::Event();
      event.type == EventType::ScrollWheel && limit > 0 && Gui::Hovered(inner)) {
    adminSideScroll.y += WheelStep * event.wheel.y;
    event.Use();
  }
  UiDraw::TouchScroll("adm_sidebar", inner, adminSideScroll, adminSideH);
  // Clamped after both wheel and touch, and again in each event, because the list may have become
  // shorter.
  adminSideScroll.y = Clamp(adminSideScroll.y, 0, limit);

  Gui::ScrollView view(inner, adminSideScroll, {0, 0, inner.width, inner.height + limit},
                       Gui::ScrollBars::None);
  const std::optional<AdminMode> chosen = DrawAdminSidebarItems(inner.width - 16, situation);
  // Ended before the thumb is drawn, whose position is in the coordinates of the box and not of
  // the content.
  view.End();

  if (limit > 0) {
    // Length in proportion to what is visible: 600 * 600 / 1000 = 360, and at the full scroll of
    // 400 it begins 240 down, flush with the bottom. The test on limit also prevents a division by
    // zero.
    const float thumb = std::max(24.0f, inner.height * inner.height / adminSideH);
    const float y = inner.y + adminSideScroll.y / limit * (inner.height - thumb);
    UiDraw::Rect({inner.Right() - 4, y, 3, thumb}, {1, 0.8f, 0.4f, 0.55f});
  }
  return chosen;
}

std::optional<AdminMode> AdminSidebar::DrawAdminSidebarItems(float width, const Situation& situation) {
  std::optional<AdminMode> chosen;
  float y = Margin;
  for (int i = 0; i < AdminModeCount; ++i) {
    const auto mode = static_cast<AdminMode>(i);
    if (IsAdminOnly(mode) && !situation.isAdmin) continue;
    // A heading hangs on its group's first entry, so it disappears when that entry is skipped.
    if (Entries[i].group) {
      if (i > 0) y += 6;
      DrawHeading({Margin, y, width, 20}, Entries[i].group);
      y += 25;
    }
    if (DrawEntry({Margin, y, width, 28}, mode, situation)) chosen = mode;
    y += 32;
  }
  // Reached even after a click, since the loop does not stop early; otherwise the measured height
  // would be too small.
  adminSideH = y + 6;
  return chosen;
}

}  // namespace saltmere
