/*
 * Draws one box per lottery tier, with an editable number of winners and a text of its prizes.
 * Winner counts go straight into the working copy. Prizes are only read here: the tier's button
 * gives its loot key to the shared reward tables, which select it and turn to the loot page. The
 * text is built from the same key on each draw, so it follows edits made there.
 */
#include "client/ecoedit/lottery_page.h"

#include "client/ecoedit/page_widgets.h"
#include "game/data/economy_rules.h"
#include "game/data/loot_text.h"
#include "platform/core/text.h"

namespace saltmere {

void LotteryPage::DrawPage(const Rect& area) {
  const float top = AdminColumn(area, "Şans Kazanı: kazanan sayıları ve ödüller");
  const Rect content = area.Inset(20, 0);
  const float y = AdminNote(
      {content.x, top + 4}, content.width,
      "Çekiliş her gün 00:01'de (Türkiye saati) yapılır. Her sıradaki kazanan sayısını ve ödülünü buradan değiştirirsin; her ay farklı ödüller için sadece ödül tablosunu düzenleyip Kaydet'e basman yeterli.");
  // Boxes are 70 high and 78 apart, so tier 2 begins 156 below tier 0 with gaps of 8.
  for (int tier = 0; tier < LootDB::LotteryTiers; ++tier)
    DrawTier({content.x, y + 12 + 78 * tier, content.width, 70}, tier);
}

void LotteryPage::DrawTier(const Rect& box, int tier) {
  UiDraw::Panel(box, AdminRowColor, 1, Gold.WithAlpha(0.35f));
  AdminLabel({box.x + 10, box.y + 6, 180, 24}, fmt::format("{}. ödül", tier + 1), 15, AdminTitleColor);
  const EcoLine line{{box.x, box.y + 36, box.width, 26}};
  line.Label(10, "Kazanan sayısı", 12);
  // The whole list is read and written back, so one edit also stores the counts of the other
  // tiers.
  auto winners = LootDB::LotteryWinners(ecoEdit);
  if (editor.EcoInt(line.Field(120, 60), fmt::format("eco_lw{}", tier), winners[tier],
                    EcoLimit::LotteryWinners))
    ecoEdit.lotteryWinners.assign(winners.begin(), winners.end());

  UiDraw::LabelWrap({box.x + 200, box.y + 8, box.width - 380, 54}, RewardsText(tier), 12,
                    {0.85f, 0.95f, 0.85f, 1}, Anchor::UpperLeft, false);
  if (AdminButton({box.Right() - 170, box.y + 20, 160, 30}, "Ödülleri Düzenle", EcoRewardsLook))
    tables.Open(LootKey::Lottery(tier));
}

std::string LotteryPage::RewardsText(int tier) const {
  // Shown falls back to the default table without storing it, so drawing leaves the working copy
  // alone.
  const LootDB::Table table = tables.Shown(LootKey::Lottery(tier));
  std::vector<std::string> texts;
  for (const LootDB::Entry& entry : table.entries) texts.push_back(LootDB::EntryText(data, entry));
  return texts.empty() ? "(ödül yok)" : Join(texts, " + ");
}

}  // namespace saltmere
