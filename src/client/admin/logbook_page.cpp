/*
 * Shows the loaded player's logbook, narrowed by a topic button and by the search text that the
 * whole panel shares. Draw lays out the topic buttons, and DrawEntries gathers the entries that
 * pass both tests before it draws them, because the scroll height depends on how many there are.
 */
#include "client/admin/logbook_page.h"

#include <algorithm>

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float RowHeight = 22;

struct LogFilter {
  const char* name;
  // An entry belongs to the topic when it has any of them.
  const char* words;
};

// The words are parted by spaces and sought as pieces of an entry, so a stem such as \"batır\"
// also finds its longer forms. They must be in lower case, as the entry is folded before the
// search. adminLogFilter is an index into this table.
constexpr LogFilter LogFilters[] = {
    {"Tümü", ""},
    {"İnci", "inci"},
    {"Mercan", "mercan"},
    {"Altın", "altın"},
    {"Market", "market satın aldın alındı"},
    {"Görev", "görev sınav"},
    {"Savaş", "batır öldür yendin battın battı saldır"},
    {"Pırıltı", "pırıltı"},
    {"Harita", "harita sular"},
    {"Tasarım", "tasarım gemisi"},
    {"TP / Level", "tp level rütbe"},
    {"VIP", "vip"},
};

// Turkish alone would fold "VIP" to "vıp", and never find it.
bool HasAnyWord(const std::string& entry, const std::vector<std::string>& words) {
  const std::string folded = SearchFold(entry) + ToLower(entry);
  return std::ranges::any_of(words, [&](const std::string& word) { return Contains(folded, word); });
}

}  // namespace

void LogbookPage::Draw(const Rect& area) {
  const PlayerAccount* account = panel.LoadedOrAsk(area);
  if (!account) return;
  const float top =
      AdminColumn(area, fmt::format("Seyir Defteri: {}  (en yeni en üstte)", account->username));
  FlowRow row({area.x + 8, top, area.width - 16, 26}, 6, 30);
  for (int i = 0; i < Count(LogFilters); ++i) {
    const Color color = i == adminLogFilter ? Color{0.2f, 0.45f, 0.6f, 1} : Color{0.15f, 0.12f, 0.1f, 1};
    // Short names get the minimum: \"VIP\" would need 3 * 8 + 18 = 42 and gets 56, while \"TP /
    // Level\" gets 10 * 8 + 18 = 98.
    const Rect button = row.Next(std::max(56.0f, TextLength(LogFilters[i].name) * 8.0f + 18));
    if (AdminButton(button, LogFilters[i].name, {color, {0.3f, 0.55f, 0.75f, 1}})) adminLogFilter = i;
  }
  // The buttons may wrap, so the entries are placed from the top of the last row of buttons, and
  // end 4 above the bottom of the area.
  DrawEntries({area.x + 4, row.Top() + 34, area.width - 8, area.Bottom() - row.Top() - 38}, account->logbook);
}

void LogbookPage::DrawEntries(const Rect& view, const std::vector<std::string>& logbook) {
  const std::vector<std::string> words = Split(LogFilters[adminLogFilter].words, ' ');
  // These are views into the account's own strings, good only for this draw.
  std::vector<std::string_view> shown;
  // New entries stand at the end of the logbook, so walking it backwards puts them on top.
  for (auto entry = logbook.rbegin(); entry != logbook.rend(); ++entry) {
    if (HasAnyWord(*entry, words) && AdminMatches(*entry, panel.adminSearch)) shown.push_back(*entry);
  }

  const float width = view.width - 16;
  const ScrollList list("adm_log", view, adminLogScroll, {width, Count(shown) * RowHeight});
  if (shown.empty())
    UiDraw::Label({0, 8, width, 20}, "Kayıt yok", 12, White.WithAlpha(0.5f), Anchor::MiddleCenter);
  for (int i = 0; i < Count(shown); ++i) {
    const Rect row{0, i * RowHeight, width, RowHeight};
    if (!Gui::IsVisible(row)) continue;
    // The stripe goes by the place in the filtered list, so it stays even under a filter and moves
    // with its row when scrolled.
    if (i % 2 == 0) UiDraw::Rect(row, White.WithAlpha(0.04f));
    AdminText(row.Inset(6, 0), shown[i], 12);
  }
}

}  // namespace saltmere
