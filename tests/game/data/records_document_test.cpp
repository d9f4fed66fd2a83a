// docs/protocol.md gives the keys of every JSON record that a call brings or a command takes, for whoever
// writes a client without our source. The tables are made here from the records' own fields, so that they
// cannot drift: when one has, the test prints the one to paste. No record may be named in the document
// without its table.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string_view>

#include "game/account/bot_watch.h"
#include "game/account/player_account.h"
#include "game/admin/player_rows.h"
#include "game/admin/stall_list.h"
#include "game/admin/tower_info.h"
#include "game/population/population_info.h"
#include "game/progress/rank_view.h"
#include "game/social/chat_records.h"
#include "game/social/fleet_records.h"
#include "game/social/notice_board.h"
#include "game/trade/auction_db.h"
#include "game/trade/cauldron.h"
#include "game/trade/muzayede.h"
#include "support/protocol_document.h"
#include "support/record_keys.h"

namespace saltmere {
namespace {

constexpr std::string_view Maker = "tests/game/data/records_document_test.cpp";

struct Tabulated {
  // As the document names the record.
  std::string_view name;
  std::function<std::string(std::string_view top)> table;
};

template <class T>
Tabulated Of(std::string_view name) {
  return {name, [](std::string_view top) { return KeyTable<T>(top); }};
}

const std::vector<Tabulated>& Records() {
  static const std::vector<Tabulated> records{
      Of<NoticeBoard>("NoticeBoard"),
      Of<ChatReport>("ChatReport"),
      Of<ReportsMsg>("ReportsMsg"),
      Of<PartnerList>("PartnerList"),
      Of<Conversation>("Conversation"),
      Of<Fleets::View>("Fleets::View"),
      Of<Fleets::SearchResult>("SearchResult"),
      Of<RankView>("RankView"),
      Of<AuctionView>("AuctionView"),
      Of<Muzayede::View>("Muzayede::View"),
      Of<LotteryView>("LotteryView"),
      Of<PlayerAccount>("PlayerAccount"),
      Of<PlayerRowList>("PlayerRowList"),
      Of<BotWatch::SuspectList>("suspects.json"),
      Of<PopulationInfo>("PopulationInfo"),
      Of<StallList>("StallList"),
      Of<TowerInfo>("TowerInfo"),
  };
  return records;
}

std::string Start(std::string_view name) {
  return fmt::format("<!-- record {}: made by {} -->\n", name, Maker);
}
std::string End(std::string_view name) { return fmt::format("<!-- end of record {} -->", name); }

TEST(RecordsDocument, GivesTheKeysOfEveryRecordAsTheyAre) {
  for (const Tabulated& record : Records()) {
    const std::optional<std::string> shown = ProtocolSection(Start(record.name), End(record.name));
    const std::string made = record.table(fmt::format("`{}`", record.name));
    EXPECT_TRUE(shown && *shown == made) << "Put this in docs/protocol.md:\n"
                                         << Start(record.name) << made << End(record.name) << "\n"
                                         << "instead of:\n"
                                         << shown.value_or("nothing");
  }
}

// A row of a call or a command that carries a `json` names its record as "a `Name`" or "an `Name`"; each such
// name has a table, and every table is of a record that the document names.
TEST(RecordsDocument, NamesNoRecordWithoutItsTable) {
  std::set<std::string> tabulated;
  for (const Tabulated& record : Records()) tabulated.emplace(record.name);
  const std::regex named("an? `([A-Za-z:]+)`[^|]*`json`");
  std::set<std::string> seen;
  for (const std::string& line : ProtocolLines()) {
    for (std::sregex_iterator it(line.begin(), line.end(), named), end; it != end; ++it) {
      const std::string name = (*it)[1];
      seen.insert(name);
      EXPECT_TRUE(tabulated.contains(name)) << "docs/protocol.md names " << name << " without its keys";
    }
  }
  for (const std::string& name : tabulated) {
    if (name.ends_with(".json")) continue;
    EXPECT_TRUE(seen.contains(name)) << "no call or command carries " << name;
  }
}

}  // namespace
}  // namespace saltmere
