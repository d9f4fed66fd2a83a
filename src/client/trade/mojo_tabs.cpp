/*
 * Draws the contents of two tabs in the columns their caller gives them: the ritual, with its loot
 * and chances, and the lottery, with its countdown, prizes and last winners. Ritual results arrive
 * through a server call, which adds one block of rolls to a list that lasts until ClearLoot.
 * Lottery data comes from lotteryView, which is polled on each draw and may have nothing yet.
 * Chances and prizes are read from the loot tables when drawn.
 */
#include "client/trade/mojo_tabs.h"

#include <algorithm>

#include "client/trade/trade_look.h"
#include "game/data/economy_rules.h"
#include "game/data/loot_tables.h"
#include "game/data/loot_text.h"
#include "game/trade/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace TradeLook;

constexpr float TileSide = 54;
constexpr Vec2 TileStep{64, 76};
constexpr float BlockGap = 9;
constexpr float ResultHeight = 18;
// Gold, silver and bronze.
constexpr Color TierColors[LootDB::LotteryTiers] = {
    {1, 0.85f, 0.3f}, {0.85f, 0.88f, 0.95f}, {0.95f, 0.6f, 0.35f}};

// Returns the room under the title.
Rect ColumnTitle(const Rect& column, std::string_view title) {
  constexpr float TitleHeight = 26;
  UiDraw::Panel(column, PanelFill, 1, ThinLine);
  UiDraw::Label({column.x, column.y, column.width, 22}, title, 13, White.WithAlpha(0.85f),
                Anchor::MiddleCenter);
  UiDraw::Rect({column.x + 6, column.y + 23, column.width - 12, 1}, ThinLine);
  return {column.x + 4, column.y + TitleHeight, column.width - 8, column.height - TitleHeight - 2};
}

std::string RangeText(const LootDB::Entry& entry) {
  // A design is shown as a single piece, whatever range its entry holds.
  if (entry.type == LootType::Design) return "1";
  return entry.min == entry.max ? N0(entry.min) : fmt::format("{}-{}", N0(entry.min), N0(entry.max));
}

std::string PrizeText(const GameData& data, int tier) {
  std::vector<std::string> prizes;
  for (const LootDB::Entry& entry : LootDB::Get(data, LootKey::Lottery(tier)).entries) {
    prizes.push_back(LootDB::EntryText(data, entry));
  }
  return prizes.empty() ? "-" : Join(prizes, " + ");
}

void DrawWinner(const Rect& row, std::string_view result) {
  // A result is expected as a place, a bar and a name: "1|ABC" becomes "1.  ABC" in gold. Without
  // a bar the whole text is the name. A place that is absent or can't be parsed counts as the last
  // tier.
  const size_t bar = result.find('|');
  const int place = bar == result.npos ? LootDB::LotteryTiers
                                       : ParseInt(result.substr(0, bar)).value_or(LootDB::LotteryTiers);
  const std::string_view name = bar == result.npos ? result : result.substr(bar + 1);
  UiDraw::Label(row, fmt::format("{}.  {}", place, name), 12,
                TierColors[Clamp(place, 1, LootDB::LotteryTiers) - 1], Anchor::MiddleLeft);
}

}  // namespace

RitualTab::RitualTab(Session& session) : session(session) {
  using Numbers = const std::vector<int>&;
  session.net.OnCall(TargetMojoResultRpc, [this](Numbers types, Numbers ids, Numbers amounts) {
    std::vector<LootDB::Roll> rolls;
    // The three lists run in parallel, one position for each roll. Stopping at the shortest keeps
    // the index valid in all of them.
    for (size_t i = 0; i < std::min({types.size(), ids.size(), amounts.size()}); ++i) {
      if (amounts[i] > 0) rolls.push_back({static_cast<LootType>(types[i]), ids[i], amounts[i]});
    }
    // A call that leaves no rolls adds no block, since an empty one would still take up a gap and
    // a dividing line. The toast is shown either way.
    if (!rolls.empty()) {
      mojoLoot.push_back(std::move(rolls));
      mojoLootScrollToEnd = true;
    }
    this->session.ShowToast("Ritüel tamamlandı! Ganimet listede.");
  });
}

void RitualTab::ClearLoot() {
  mojoLoot.clear();
  // The scroll goes back with the list, or new loot would start at the old offset.
  mojoLootScroll = {};
}

void RitualTab::DrawMojoTab(const Rect& middle, const Rect& right) {
  DrawChances(ColumnTitle(right, "Olası Ganimetler (her şişe 1 ürün)"));
  const Rect loot = ColumnTitle(middle, "Ganimet");
  if (!mojoLoot.empty()) return DrawLoot(loot);
  UiDraw::LabelWrap(loot.Inset(12), "Ritüeli başlatınca çıkan ganimet burada görünür.", 12, FaintColor,
                    Anchor::MiddleCenter, false);
}

void RitualTab::DrawLoot(const Rect& area) {
  // At least one column, even in a very narrow area, because the count is divided by below.
  const int columns = std::max(1, FloorToInt((area.width - ScrollGutter) / TileStep.x));
  const auto heightOf = [&](const auto& rolls) {
    // Rounds up to full rows: nine rolls in four columns give (9 + 3) / 4 = 3 rows, 228 high.
    return TileStep.y * ((Count(rolls) + columns - 1) / columns);
  };
  Rect content{0, 0, area.width - ScrollGutter, 0};
  for (const auto& rolls : mojoLoot) content.height += heightOf(rolls) + BlockGap;
  // Done once for each new block, so the player can scroll freely afterwards. It needs the full
  // content height, which is why that is summed first. The offset stays at 0 if everything fits.
  if (std::exchange(mojoLootScrollToEnd, false))
    mojoLootScroll.y = std::max(0.0f, content.height - area.height);

  UiDraw::TouchScroll("mojoLoot", area, mojoLootScroll, content.height);
  Gui::ScrollView view(area, mojoLootScroll, content);
  const LootDB::Roll* hovered = nullptr;
  Rect anchor;
  float top = BlockGap / 2;
  for (const auto& rolls : mojoLoot) {
    // A line between blocks, so none above the first.
    if (&rolls != &mojoLoot.front()) UiDraw::Rect({4, top - 6, content.width - 4, 1}, ThinLine);
    for (int i = 0; i < Count(rolls); ++i) {
      const Rect tile{8 + TileStep.x * (i % columns), top + TileStep.y * (i / columns), TileSide, TileSide};
      DrawTile(tile, rolls[i]);
      if (!Gui::Hovered(tile)) continue;
      hovered = &rolls[i];
      // Tiles are placed in the content's coordinates and the tip in the screen's. A tile at y
      // 200, in an area at 100 that is scrolled by 50, lies at 250.
      anchor = tile.Moved(area.x, area.y - mojoLootScroll.y);
    }
    top += heightOf(rolls) + BlockGap;
  }
  // The view ends before the tip is drawn, so the tip isn't clipped to the scrolled area.
  view.End();
  if (!hovered || !UiDraw::TipsAllowed()) return;
  DrawTipBox(anchor, fmt::format("{}: {}", LootDB::ItemName(session.data, hovered->type, hovered->id),
                                 N0(hovered->amount)));
}

void RitualTab::DrawTile(const Rect& tile, const LootDB::Roll& roll) const {
  const Rect amount{tile.x, tile.Bottom(), tile.width, 18};
  // Skipped only if both parts are out of view; a tile may be scrolled away while its amount still
  // shows.
  if (!Gui::IsVisible(tile) && !Gui::IsVisible(amount)) return;
  UiDraw::Panel(tile, RowFill, 1, ThinLine);
  if (const Texture* icon = MojoIcon(LootDB::IconOf(roll.type, roll.id))) {
    DrawIcon(tile, icon, 3);
  } else {
    // With no icon, the item's name stands in the tile.
    UiDraw::LabelWrap(tile.Inset(2), LootDB::ItemName(session.data, roll.type, roll.id), 9, White,
                      Anchor::MiddleCenter);
  }
  UiDraw::Label(amount, N0(roll.amount), 11, White, Anchor::MiddleCenter);
}

void RitualTab::DrawChances(const Rect& area) const {
  const std::vector<LootDB::Entry> entries = LootDB::Get(session.data, LootKey::Mojo).entries;
  if (entries.empty()) return;
  float total = 0;
  // Chances are weights and needn't add up to 100: weights of 3 and 1 show as 75 and 25 percent.
  // Negative ones count as 0, here and in the rows, so the shares agree.
  for (const LootDB::Entry& entry : entries) total += std::max(0.0f, entry.chance);

  // Rows shrink to fit them all without scrolling: 40 entries in a height of 408 get 10 each, and
  // the text drops to size 7, the smallest allowed.
  Rect row{area.x, area.y + 2, area.width, std::min(26.0f, (area.height - 8) / Count(entries))};
  const int size = Clamp(FloorToInt(row.height) - 3, 7, 11);
  for (int i = 0; i < Count(entries); ++i, row.y += row.height) {
    const LootDB::Entry& entry = entries[i];
    // If no entry has a positive weight there is nothing to divide by, so a dash is shown.
    const std::string chance = total > 0 ? "%" + Decimal(std::max(0.0f, entry.chance) / total * 100, 1) : "-";
    if (i % 2 == 1) UiDraw::Rect(row, White.WithAlpha(0.05f));
    DrawIcon({row.x + 4, row.y, row.height, row.height}, MojoIcon(LootDB::IconOf(entry.type, entry.id)), 1);
    UiDraw::Label(row.Moved(row.height + 10, 0), LootDB::ItemName(session.data, entry.type, entry.id), size,
                  White, Anchor::MiddleLeft, false);
    UiDraw::Label(row.Moved(-60, 0), RangeText(entry), size, CaptionColor, Anchor::MiddleRight, false);
    UiDraw::Label(row.Moved(-6, 0), chance, size, Gold, Anchor::MiddleRight);
  }
}

LotteryTab::LotteryTab(Session& session)
    : session(session), lotteryView(session, CmdLotteryRequest, TargetLotteryDataRpc) {}

void LotteryTab::DrawLuckTab(const Rect& middle, const Rect& right) {
  lotteryView.Poll();
  DrawToday(ColumnTitle(middle, "Bugünkü Çekiliş"));
  const Rect area = ColumnTitle(right, "Ödüller").Inset(6, 2);
  const float divider = DrawPrizes(area) + 3;
  UiDraw::Rect({area.x, divider, area.width, 1}, ThinLine);
  DrawLastDraw({area.x, divider + 5, area.width, area.Bottom() - divider - 5});
}

void LotteryTab::DrawToday(const Rect& area) const {
  const LotteryView* view = lotteryView.Get();
  if (!view) return DrawCentredNote(area, "Yükleniyor...");
  // The server's figure is as old as the view, so its age is taken off, which makes the clock run
  // between answers. It stops at 0. For example, 3725 seconds are shown as 01:02:05.
  const int left = std::max(0, ToInt(view->secondsLeft - lotteryView.Age()));
  const Rect icon{area.Center().x - 40, area.y + 14, 80, 80};
  const Rect line{area.x + 10, icon.Bottom() + 10, area.width - 20, 24};
  DrawIcon(icon, UiIcon("blood_mojo"));
  UiDraw::Label(line,
                fmt::format("Çekilişe kalan: {:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60), 16,
                TitleColor, Anchor::MiddleCenter);
  UiDraw::Label(line.Moved(0, 28), fmt::format("Atılan Kanlı Mojo: {}", N0(view->myTickets)), 14, White,
                Anchor::MiddleCenter);
  UiDraw::LabelWrap(
      line.Moved(0, 62),
      "Ne kadar çok Kanlı Mojo atarsan şansın o kadar artar. Kanlı Mojo: Market > Eşyalar (5 mercan).", 12,
      CaptionColor, Anchor::UpperCenter, false);
}

float LotteryTab::DrawPrizes(const Rect& area) const {
  const auto winners = LootDB::LotteryWinners(session.data.Current());
  float y = area.y;
  for (int tier = 0; tier < LootDB::LotteryTiers; ++tier) {
    const std::string text =
        fmt::format("{}. ({} kişi): {}", tier + 1, winners[tier], PrizeText(session.data, tier));
    // The height is given as 0 because wrapping decides it; the height returned moves the next
    // tier down. The final y tells the caller where to put the divider.
    y += UiDraw::LabelWrap({area.x, y, area.width, 0}, text, 12, TierColors[tier], Anchor::UpperLeft) + 3;
  }
  return y;
}

void LotteryTab::DrawLastDraw(const Rect& area) const {
  const LotteryView* view = lotteryView.Get();
  Rect row{area.x, area.y, area.width, ResultHeight};
  // No data yet and no draw so far look the same here. A draw that was held but had no winners
  // gets its own note below.
  if (!view || view->lastDate.empty()) {
    return UiDraw::Label(row, "Henüz çekiliş yapılmadı.", 12, FaintColor, Anchor::MiddleLeft, false);
  }
  UiDraw::Label(row, fmt::format("Son çekiliş ({}) kazananları:", view->lastDate), 12, White,
                Anchor::MiddleLeft);
  row.y += ResultHeight + 2;
  if (view->lastResults.empty())
    UiDraw::Label(row, "Katılan olmadı.", 12, FaintColor, Anchor::MiddleLeft, false);
  for (const std::string& result : view->lastResults) {
    // Winners who don't fit in the column are left out, since this list doesn't scroll.
    if (row.Bottom() > area.Bottom()) break;
    DrawWinner(row, result);
    row.y += ResultHeight;
  }
}

}  // namespace saltmere
