/*
 * Edits the coupons of the draft: a form for a new code on top, the list of coupons below it, and
 * the expiry and rewards of the selected one at the bottom. A coupon is known by its code, which
 * also makes the key of its reward table, so adding, selecting and removing must keep the coupon
 * and its table together. Expiry times are held in UTC, with 0 for none, and turned into game time
 * for display and editing.
 */
#include "client/ecoedit/coupons_page.h"

#include "client/ecoedit/page_widgets.h"
#include "game/data/calendar.h"
#include "game/data/economy_rules.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// The row's last two buttons are placed from its right edge. At the least width of 890 they begin
// at 650, just past the state button, which ends at 550 + 86 = 636.
constexpr float UsesX = 190;
constexpr float LimitX = 280;
constexpr float ExpiryX = 380;
constexpr float StateX = 550;
constexpr float RowWidth = 890;
constexpr float AmountX = 310;
constexpr int UsesDigits = 7;
constexpr ButtonLook InactiveLook{{0.35f, 0.12f, 0.1f, 1}, {0.5f, 0.18f, 0.14f, 1}};

Ticks Now() { return Gui::Clock().UtcNow(); }

// The last second of that hour of the game's time; 0 for a day that does not exist.
Ticks CouponExpiry(const DateTime& date) {
  // The day box allows 31 in every month, so 31 April can reach this point and gives 0. Since 0 in
  // a coupon means no expiry, callers must test for it before they store the result.
  if (date.day > DaysInMonth(date.year, date.month)) return 0;
  // The date is in game time. Taking off the offset gives UTC, which can be compared with Now().
  return ToTicks({date.year, date.month, date.day, date.hour, 59, 59}) - GameUtcOffset;
}

std::string CouponDateText(Ticks expires) { return expires <= 0 ? "Süresiz" : TimeText(expires); }

// The week is counted in game time, so the day is the one on the players' calendar. Hour 23 makes
// CouponExpiry end at 23:59:59 of that day, and it ignores the minutes left in the date.
DateTime AWeekFromNow() {
  DateTime date = ToDateTime(ToGameTime(Now()) + 7 * TicksPerDay);
  date.hour = 23;
  return date;
}

// Says whether the date was edited.
bool CouponDateBoxes(const EcoLine& line, float x, const std::string& idPrefix, DateTime& date) {
  const DateTime before = date;
  // Each call draws a label and its box and moves x past them: from 210 the day's box stands at
  // 240 and the month's label at 290. The four together end at 540, which leaves room for the
  // message at 550.
  const auto box = [&](const char* label, const char* id, float labelWidth, float width, int& value,
                       EcoLimit::Bounds<int> bounds) {
    line.Label(x, label, 11);
    value =
        AdminSmallBox(line.Field(x + labelWidth, width, 26), idPrefix + id, value, bounds.least, bounds.most);
    x += labelWidth + width + 6;
  };
  box("Gün", "d", 30, 44, date.day, {1, 31});
  box("Ay", "m", 24, 44, date.month, {1, 12});
  box("Yıl", "y", 26, 64, date.year, {2024, 2100});
  box("Saat", "h", 36, 44, date.hour, {0, 23});
  return date != before;
}

}  // namespace

// The result points into the draft's list and is null for an unknown code. Adding or erasing a
// coupon can make it invalid, so it is looked up again rather than kept.
LootDB::Coupon* CouponsPage::Find(std::string_view code) const {
  return FirstWith(ecoEdit.coupons, &LootDB::Coupon::code, code);
}

void CouponsPage::Select(const std::string& code) {
  ecoCouponSel = code;
  tables.Select(LootKey::Coupon(code));
}

void CouponsPage::DrawPage(const Rect& area) {
  const Rect content = area.Inset(10, 0);
  const float y =
      8 +
      AdminNote(
          {content.x, AdminColumn(area, "Kupon Kodları")}, content.width,
          "Oyuncu Market > Kupon Kodu'na kodu yazınca ödüller hemen hesabına eklenir. Her oyuncu bir kuponu bir kez kullanır. Kullanım sınırı 0 = sınırsız. Kodlar sadece sende görünür. Değişiklikler alttaki Kaydet'e basınca geçerli olur.",
          11);
  const EcoLine first{{content.x, y, content.width, 28}};
  DrawNewCode(first);
  DrawNewExpiry(first.Below(32));
  // Falls back to the first coupon when none is selected yet or the selected one was removed. It
  // runs before the list is drawn, so that the row is already highlighted.
  if (!Find(ecoCouponSel) && !ecoEdit.coupons.empty()) ecoCouponSel = ecoEdit.coupons.front().code;

  EcoHeaders(
      {content.x - ecoCouponScroll.x, y + 80},
      {{"Kod", 0}, {"Kullanım", UsesX}, {"Sınır", LimitX}, {"Son kullanım", ExpiryX}, {"Durum", StateX}});
  Rect list = EcoRest(content, y + 100, 0);
  // Grows by 32 for each coupon within its limits. With 500 left on the page the most is 190:
  // three coupons take 100, while ten would need 324 and scroll instead.
  list.height = std::max(48.0f, std::min(Count(ecoEdit.coupons) * 32.0f + 4, list.height * 0.38f));
  DrawCoupons(list);
  // Looked up after the list, because DrawCoupons may just have removed this coupon. In that case
  // nothing is drawn here until the next draw selects another.
  if (LootDB::Coupon* selected = Find(ecoCouponSel))
    DrawSelected(EcoRest(content, list.Bottom() + 8, 0), *selected);
}

void CouponsPage::DrawNewCode(const EcoLine& line) {
  line.Label(0, "Yeni kod");
  UiDraw::Panel(line.Cell(72, 200), {0.02f, 0.02f, 0.03f, 1}, 1, AdminTitleColor.WithAlpha(0.6f));
  ecoNewCoupon =
      ToUpper(Gui::TextField(line.Field(76, 192), "eco_newcoupon", ecoNewCoupon, LootDB::MaxCouponLength,
                             FieldStyle.NoBackground().Size(14).Bold().Align(Anchor::MiddleLeft)));
  line.Label(282, "Kullanım sınırı", 12);
  ecoNewCouponUses =
      UiDraw::IntField(FieldBox(line.Cell(388, 80)), "eco_newcouponuses", ecoNewCouponUses,
                       EcoLimit::CouponUses.least, EcoLimit::CouponUses.most, UsesDigits, AdminNumStyle);

  const std::optional<std::string> code = LootDB::NormalizeCoupon(ecoNewCoupon);
  // True only if `code` holds a value. The button's condition includes it, and the `*code` passed
  // to AddCoupon depends on that.
  const bool isNew = code && !Find(*code);
  // An empty field is no valid code either, but it gets no warning before the player has typed.
  if (!isNew && !ecoNewCoupon.empty()) {
    line.Below(56).Label(
        72, code ? "Bu kod zaten var." : "Kod 3-24 karakter olmalı: harf (A-Z), rakam, - ya da _.", 11,
        EcoWarningColor);
  }
  // A missing expiry and an impossible date both give 0. The condition below tells them apart:
  // with an expiry switched on, 0 is not later than now and the coupon cannot be added.
  const Ticks expires = ecoNewHasExpiry ? CouponExpiry(ecoNewDate) : 0;
  const bool allowed =
      isNew && Count(ecoEdit.coupons) < EcoLimit::MaxCoupons && (!ecoNewHasExpiry || expires > Now());
  if (editor.EditButton(line.Cell(478, 150), "+ Kupon Ekle", GreenLook, allowed)) AddCoupon(*code, expires);
}

void CouponsPage::DrawNewExpiry(const EcoLine& line) {
  line.Label(0, "Son kullanım", 12);
  if (AdminButton(line.Field(100, 100, 26), ecoNewHasExpiry ? "Tarihli" : "Süresiz",
                  ChoiceLook(ecoNewHasExpiry))) {
    ecoNewHasExpiry = !ecoNewHasExpiry;
    // Each switch starts again from a week ahead, so an earlier date does not come back.
    ecoNewDate = AWeekFromNow();
  }
  if (!ecoNewHasExpiry) return;
  CouponDateBoxes(line, 210, "eco_newexp", ecoNewDate);
  const Ticks expires = CouponExpiry(ecoNewDate);
  if (expires > Now()) return line.Hint(550, "Türkiye saati, bu saatin sonuna kadar geçerli");
  line.Label(550, expires == 0 ? "Geçersiz tarih" : "Tarih geçmişte", 11, EcoWarningColor);
}

void CouponsPage::AddCoupon(const std::string& code, Ticks expires) {
  ecoEdit.coupons.push_back({.code = code, .maxUses = ecoNewCouponUses, .expires = expires});
  // The table is emptied so that the coupon starts without rewards, whatever EcoTable returned for
  // its key.
  tables.EcoTable(LootKey::Coupon(code)).entries.clear();
  // The form goes back to its starting state: no code, unlimited uses and no expiry. `code` is the
  // normalized copy and not this field, so it is still whole for Select.
  ecoNewCoupon.clear();
  ecoNewCouponUses = 0;
  ecoNewHasExpiry = false;
  Select(code);
}

void CouponsPage::DrawCoupons(const Rect& area) {
  const EcoList list("eco_coupons", area, ecoCouponScroll,
                     {.rows = Count(ecoEdit.coupons), .minWidth = RowWidth});
  list.NoteIfEmpty("Henüz kupon yok. Üstten bir kod yazıp + Kupon Ekle'ye bas.");
  int removed = -1;
  for (int i = 0; i < Count(ecoEdit.coupons); ++i) {
    const EcoLine row = list.Row(i);
    DrawCoupon(row, ecoEdit.coupons[i]);
    if (editor.RemoveButton(row.Field(row.r.width - 82, 74), "Sil", RedLook)) removed = i;
  }
  if (removed < 0) return;
  // The table goes first, since its key is made from the code of the coupon erased next.
  tables.Remove(LootKey::Coupon(ecoEdit.coupons[removed].code));
  ecoEdit.coupons.erase(ecoEdit.coupons.begin() + removed);
}

void CouponsPage::DrawCoupon(const EcoLine& row, LootDB::Coupon& coupon) {
  const bool selected = coupon.code == ecoCouponSel;
  // An expiry of 0 never counts as expired. An expired coupon is dimmed like an inactive one, but
  // its own switch keeps its state.
  const bool expired = coupon.expires > 0 && coupon.expires < Now();
  if (selected) UiDraw::Panel(row.r, {0.45f, 0.3f, 0.08f, 0.85f}, 1, Gold);
  row.Label(6, coupon.code, FitFont(coupon.code, UsesX - 10, 14),
            White.WithAlpha(coupon.active && !expired ? 1 : 0.45f));
  row.Label(
      UsesX,
      coupon.maxUses < 1 ? N0(coupon.used) : fmt::format("{} / {}", N0(coupon.used), N0(coupon.maxUses)), 13,
      {0.8f, 0.9f, 1, 1});
  // The id carries the code instead of the row number, so it stays with the coupon when a row
  // above is removed.
  editor.EcoInt(row.Field(LimitX, 90), "eco_cpmax" + coupon.code, coupon.maxUses, EcoLimit::CouponUses);
  row.Label(ExpiryX, CouponDateText(coupon.expires) + (expired ? " (doldu)" : ""), 12,
            expired ? Color{1, 0.5f, 0.4f, 1} : Color{1, 0.9f, 0.65f, 1});
  if (editor.EditButton(row.Field(StateX, 86), coupon.active ? "Aktif" : "Pasif",
                        coupon.active ? GreenLook : InactiveLook))
    coupon.active = !coupon.active;
  if (AdminButton(row.Field(row.r.width - 240, 150), selected ? "Düzenleniyor ▼" : "Ödülleri Düzenle",
                  BlueLook))
    Select(coupon.code);
}

void CouponsPage::DrawSelected(const Rect& area, LootDB::Coupon& coupon) {
  // The fallback in DrawPage sets the code alone. The key is set here, before the rewards and the
  // button for a new row use it, or they could work on another table.
  tables.ecoKey = LootKey::Coupon(coupon.code);
  EcoDivider(area.Position(), area.width);
  const EcoLine line{{area.x, area.y + 6, area.width, 24}};
  const std::string title = "Kupon: " + coupon.code;
  line.Label(0, title, FitFont(title, 214, 14), EcoHeaderColor);
  line.Label(220, "Son kullanım", 12);
  if (editor.EditButton(line.Cell(320, 96), coupon.expires > 0 ? "Süresiz yap" : "Tarih ekle",
                        ChoiceLook(false)))
    coupon.expires = coupon.expires > 0 ? 0 : CouponExpiry(AWeekFromNow());
  // With no expiry this date has no meaning, and the test of `expires` below keeps it from being
  // shown.
  DateTime date = ToDateTime(ToGameTime(coupon.expires));
  // The boxes are filled anew from the stored expiry on each draw. An impossible day such as 31
  // April gives 0 and is not stored, so the old date returns. A date in the past is stored and
  // makes the coupon expired.
  if (coupon.expires > 0 && CouponDateBoxes(line, 426, "eco_cpexp" + coupon.code, date) &&
      CouponExpiry(date) > 0) {
    coupon.expires = CouponExpiry(date);
    editor.ecoDirty = true;
  }

  EcoHeaders({area.x, area.y + 36}, {{"Ödül", 0}, {"Miktar", AmountX}});
  DrawRewards(EcoRest(area, area.y + 56, 44));
  tables.AddRowButton({area.x, area.Bottom() - 38, 180, 32});
}

void CouponsPage::DrawRewards(const Rect& area) {
  std::vector<LootDB::Entry>& entries = tables.EcoTable(tables.ecoKey).entries;
  const EcoList list("eco_cprew", area, ecoCouponRewScroll, {Count(entries)});
  list.NoteIfEmpty("Ödül yok: \"+ Satır Ekle\" ile ödül ekle.", 12, EcoWarningColor);
  int removed = -1;
  for (int i = 0; i < Count(entries); ++i) {
    const EcoLine row = list.Row(i);
    tables.RewardButton(row.Field(4, 290), i, entries[i]);
    DrawAmount(row, i, entries[i]);
    if (editor.RemoveButton(row.Field(480, 40), "X", RedLook)) removed = i;
  }
  // Removed after the loop, which still works on a reference to these entries.
  if (removed >= 0) tables.RemoveRow(removed);
}

// A coupon leaves nothing to chance: each row is one amount, always given.
void CouponsPage::DrawAmount(const EcoLine& row, int index, LootDB::Entry& entry) {
  // A design is given once and has no amount to edit, so its entry is left untouched.
  if (entry.type == LootType::Design) return row.Hint(AmountX, "1 tasarım (sahipse verilmez)", 11, 0.6f);
  // The lower end of the range becomes the fixed amount. An entry of 5 to 10 turns into 5 to 5 as
  // soon as it is drawn, without an edit by the user.
  int amount = entry.min;
  editor.EcoInt(row.Field(AmountX, 130), fmt::format("eco_cpamt{}_{}", tables.ecoKey, index), amount,
                EcoLimit::Amount);
  const LootDB::Entry fixed{entry.type, entry.id, amount, amount};
  // Compared before the assignment, which would hide the difference. The `|=` keeps a mark set by
  // an earlier edit.
  editor.ecoDirty |= fixed != entry;
  entry = fixed;
}

}  // namespace saltmere
