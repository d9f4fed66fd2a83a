/*
 * Checks the administrator's commands that steer the running world: announcements, autopilot
 * allowances, populations, PvP, auctions and towers. A test sends a command through Ask and
 * compares the text that the panel gets back, then looks at what changed on the ships, in the
 * configuration or in the players' messages. Malformed or blank input mostly gets an empty answer,
 * while a refusal with a reason starts with "!". Where a change has to be stored, saves are
 * blocked or the server is restarted to see that the answer and the stored state tell the truth.
 */
#include "admin_desk.h"
#include "game/account/server_config.h"
#include "game/population/population_services.h"
#include "game/population/tower_services.h"
#include "game/ship/notices.h"
#include "game/social/protocol.h"
#include "game/trade/protocol.h"
#include "game/trade/trade_services.h"
#include "game/world/map_data.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using Steering = AdminDesk;

// A message of blanks is dropped with an empty answer. A blank sender becomes "DUYURU", and the
// colours are clamped to 0 and 16,777,216, so -5 gives 0 and 20,000,000 gives the upper end.
TEST_F(Steering, AnnouncementsAreCleanedAndClamped) {
  const auto& lines = ali.Record(TargetChatRpc);
  const auto& banners = ali.Record(TargetAnnounceRpc);
  EXPECT_EQ(Ask(admin, CmdAdminChatAnnounce, " ", "x", 0, 0), "");
  EXPECT_EQ(Ask(admin, CmdAdminChatAnnounce, "Bakım", "   ", -5, 20'000'000), "Sohbet duyurusu gönderildi.");
  const ChatLine& line = std::get<0>(lines.at(0));
  EXPECT_EQ(std::tuple(line.from, line.nameColor, line.textColor), std::tuple("DUYURU", 0, 16'777'216));

  EXPECT_EQ(Ask(admin, CmdAdminAnnounce, "", 90), "");
  EXPECT_EQ(Ask(admin, CmdAdminAnnounce, "Bakım", 61), "Duyuru yayınlandı (1 dk 1 sn).");
  // Durations are in seconds and stop at a day: 86,459 is cut to 86,400, which reads as 24 hours
  // and 0 minutes. A duration of 0 takes the banner down, which reaches the players as an empty
  // text with 0 seconds.
  EXPECT_EQ(Ask(admin, CmdAdminAnnounce, "Bakım", 86'459), "Duyuru yayınlandı (24 sa 0 dk).");
  EXPECT_EQ(Ask(admin, CmdAdminAnnounce, "Bakım", 0), "Duyuru kaldırıldı.");
  EXPECT_THAT(banners, ElementsAre(std::tuple("Bakım", 61), std::tuple("Bakım", 86'400), std::tuple("", 0)));
}

TEST_F(Steering, APlayersOwnAllowanceOutlastsTheServers) {
  ali.OnServer().SetApUsed(600);
  EXPECT_EQ(Ask(admin, CmdAdminSetApPlayer, 1, 0), "✔ ali: günlük Yardımcı Kaptan hakkı 0 dk");
  // The 2000 minutes are clamped to 1440, a full day. Two ships are in the game but the answer
  // counts one, since ali has an allowance of his own, and an allowance of 0 is one too.
  EXPECT_EQ(Ask(admin, CmdAdminSetApAll, 2000),
            "✔ Herkesin günlük Yardımcı Kaptan hakkı: 24 sa (oyundaki 1 oyuncuya uygulandı; VIP'ler +4 sa)");
  EXPECT_EQ(std::tuple(*ali.Ship().apBaseMinutes, *admin.Ship().apBaseMinutes), std::tuple(0, 1440));
  // A negative number removes the player's own allowance, and the server's 1440 minutes apply to
  // him again.
  EXPECT_EQ(Ask(admin, CmdAdminSetApPlayer, 1, -7),
            "✔ ali: günlük Yardımcı Kaptan hakkı sunucu geneli (24 sa)");
  EXPECT_THAT(Ask(admin, CmdAdminResetApUsed, 1), HasSubstr("sıfırlandı"));
  EXPECT_EQ(std::tuple(*ali.Ship().apBaseMinutes, *ali.Ship().apUsedToday), std::tuple(1440, 0));
}

TEST_F(Steering, ThePopulationOfOneMapOrOfAll) {
  const Population& population = world.Server().PopulationRules().stock;
  const ServerConfig& config = world.Context().config;
  std::vector<int> counts(PopulationKind::KindCount);
  counts[PopulationKind::Sparkle] = 5;
  counts[PopulationKind::Chest] = 201;
  counts[PopulationKind::Wreck] = -3;
  // The list must have one count for each kind, so a list of one is refused with an empty answer.
  // In the full list 201 chests become 200 and -3 wrecks become 0.
  EXPECT_EQ(Ask(admin, CmdAdminSetPopulation, 0, {5}), "");
  EXPECT_EQ(Ask(admin, CmdAdminSetPopulation, 0, counts),
            "✔ Harita nüfusu uygulandı (Harita 1-1). Fazlalar silindi, eksikler doğdu.");
  // A stored -1 marks a map whose population was not set, which is what map 1 still reads after
  // the change to map 0.
  EXPECT_EQ(std::tuple(population.Alive(0, 0), config.GetPopulation(0, 0), config.GetPopulation(1, 0)),
            std::tuple(5, 5, -1));
  EXPECT_EQ(std::tuple(config.GetPopulation(0, PopulationKind::Chest),
                       config.GetPopulation(0, PopulationKind::Wreck)),
            std::tuple(200, 0));

  admin.Send(CmdAdminSetPopulation, AllMaps, counts);
  EXPECT_EQ(Ask(admin, CmdAdminResetPopulation, 0), "✔ Harita nüfusu varsayılana döndü (Harita 1-1).");
  // Resetting map 0 leaves the other maps as they were set, so map 7 keeps its 5.
  EXPECT_EQ(std::tuple(config.GetPopulation(0, 0), population.Alive(7, 0)), std::tuple(-1, 5));
}

TEST_F(Steering, PvpIsToldToAllLastsAndEndsFightsWhenItIsOff) {
  // Maps run from 0 to 7, so 8 gets an empty answer. A mode of 7 is taken as on.
  EXPECT_EQ(Ask(admin, CmdAdminSetPvp, 8, 1), "");
  EXPECT_EQ(Ask(admin, CmdAdminSetPvp, 0, 7), "✔ Harita 1-1 artık PvP: oyuncular birbirine saldırabilir.");
  EXPECT_EQ(ali.LastToast(), "Harita 1-1 artık PvP: oyuncular birbirine saldırabilir.");
  Place(ali.OnServer(), 0);
  ShipCombat& veli = world.Join("veli").OnServer();
  Place(veli, 0, 5);
  world.Step();
  ali.Send(CmdSelectAmmo, HollowCannon);
  ali.Send(CmdSelectTarget, veli.Whole().Id());
  ali.Send(CmdSetAttacking, true);
  ASSERT_TRUE(ali.Ship().attacking);
  // The mode -1 gives the map back its own default, which for 1-1 is peace, and a fight already
  // under way there has to stop at once.
  admin.Send(CmdAdminSetPvp, 0, -1);
  EXPECT_FALSE(ali.Ship().attacking);

  admin.Send(CmdAdminSetPvp, 0, 1);
  world.CrashAndRestart();
  // The stored modes hold just the one override, yet 2-1, 3-1 and 4-1 are in the list below
  // because -1 leaves them to their defaults.
  EXPECT_THAT(world.Context().config.PvpModes(), ElementsAre(1, -1, -1, -1, -1, -1, -1, -1));
  EXPECT_EQ(PvpMapList(world.Context().maps), "1-1, 2-1, 3-1, 4-1");
}

TEST_F(Steering, AuctionsAndTheLotteryEndOnDemand) {
  EXPECT_EQ(Ask(admin, CmdAdminLotteryDraw), "! Çekiliş yapıldı ama bugün bilet yoktu.");
  EXPECT_EQ(Ask(admin, CmdAdminEndAuction, BlackMarketAuction), "! Karaborsa: teklif verilmiş eşya yoktu.");
  EXPECT_EQ(Ask(admin, CmdAdminCloseStall, 99, 1), "! Bu tezgah artık yok.");

  ali.OnServer().coral = 1'000'000;
  ali.OnServer().stock.Set(StockBloodMojo, 1);
  ali.Send(CmdLuckRitual, 1);
  ali.Send(CmdMuzayedeBid, world.Server().TradeRules().muzayede.ViewFor(1).items.at(0).id, 500'000);
  // With the file blocked the draw still takes effect in memory, and the answer has to tell that
  // it was not saved.
  world.dir.BlockSaves("lottery.json");
  EXPECT_THAT(Ask(admin, CmdAdminLotteryDraw), StartsWith("! Değişiklik uygulandı ama diske kaydedilemedi"));
  world.dir.UnblockSaves("lottery.json");
  EXPECT_THAT(Ask(admin, CmdAdminEndAuction, StallAuctions),
              HasSubstr("✔ Müzayede açık artırması bitirildi: 1 eşya"));
}

TEST_F(Steering, AnIslandsLevelsAreSetOnlyWhileItHasNoOwner) {
  // There is one tower, "a", on map 0. Level 6 is clamped to 5, a fleet id one above the real one
  // is unknown, and an unknown tower id such as "b" gets an empty answer.
  world.Server().TowerRules().SpawnTowers(TowerLayout::Parse(R"({"towers": [{"id": "a"}]})"));
  const int fleet = MakeFleet(world, "KRT", "Kurtlar", {"ali"});
  EXPECT_EQ(Ask(admin, CmdAdminTowerLevel, "a", 6), "✔ Harita 1-1 • Kule 1: Lv5");
  EXPECT_EQ(Ask(admin, CmdAdminTowerOwner, "", 0, fleet + 1), "! Filo bulunamadı.");
  EXPECT_EQ(Ask(admin, CmdAdminTowerOwner, "", -1, fleet), "! Bu haritada kule yok.");
  EXPECT_EQ(Ask(admin, CmdAdminTowerOwner, "", 0, fleet), "✔ Harita 1-1 adası: [KRT]");
  EXPECT_EQ(Ask(admin, CmdAdminTowerLevel, "a", 1), "! Level sadece sahipsiz adalarda ayarlanır.");
  EXPECT_EQ(Ask(admin, CmdAdminTowerRepair, "b"), "");
  // Fleet 0 means no owner. Without this step the level change below would be refused for the
  // owner's sake, before the blocked file could matter.
  EXPECT_EQ(Ask(admin, CmdAdminTowerOwner, "", 0, 0), "✔ Harita 1-1 adası: sahipsiz");

  // The answer waits for the file, which would otherwise be written seconds later.
  world.dir.BlockSaves("towers_state.json");
  EXPECT_THAT(Ask(admin, CmdAdminTowerLevel, "a", 2),
              StartsWith("! Değişiklik uygulandı ama diske kaydedilemedi"));
}

}  // namespace
}  // namespace saltmere
