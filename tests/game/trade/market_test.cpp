/*
 * Buys from the market and redeems coupons as a player, then checks the toast, the ship's
 * balances, the logbook line and the receipt call. A cart is a list of product ids and an equally
 * long list of pack counts, and it goes through whole or not at all. Coupon tests add a coupon
 * together with its reward table and read the answer from a recorded call. Commands need a pause
 * between them, which the helpers wait out.
 */
#include "harbour.h"

namespace saltmere {
namespace {

constexpr int EliteBalls = 2;
constexpr int BloodMojo = 16;
constexpr int IceKey = 18;
constexpr int Thunder1 = 23;
constexpr int GoldPouch = 30;
constexpr int DragonBoat = 50;
constexpr int Vip = 60;
constexpr int Scout = 70;
// Custom products take their ids from their place in the list, counted from this base.
constexpr int Custom = LootDB::CustomIdBase;

struct Market : Harbour {
  // Initialised after the base class has built the world, so each Market test begins with Ali in
  // the game.
  TestClient& ali = world.Join("Ali");
};

TEST_F(Market, ACartIsPaidAndDelivered) {
  const auto& bought = ali.Record(TargetBoughtRpc);
  ali.Send(CmdBuy, {EliteBalls, GoldPouch, Thunder1}, {3, 2, 1});
  // 1,000,000 less 15,000 paid, plus 10,000 from each of the two pouches. The counts are packs, so
  // 3 packs of elite balls add 300.
  EXPECT_EQ(*ali.Ship().gold, 1'005'000);
  EXPECT_EQ(*ali.Ship().coral, 8300);
  EXPECT_EQ(ali.Ship().Stock(EliteCannon), 1'000'300);
  EXPECT_EQ(ali.Ship().DepotCannon(3), 1);
  EXPECT_THAT(bought, testing::ElementsAre(std::tuple(15'000, 1700, 0)));
  EXPECT_TRUE(ali.HasLogLine(
      "Marketten alındı: Elit Gülle x3, Altın Kesesi x2, I. Seviye Yıldırım x1 (15.000 altın + 1.700 inci)"));
}

TEST_F(Market, DesignsAndCrewComeOnceAndAVipPaysLessGoldAndPearls) {
  // The pearls and cookies are exactly what the second cart costs. Vip is bought first, because
  // the cart's 28,500 pearls are the reduced price.
  ali.OnServer().coral = 28'500;
  ali.OnServer().gems = 36;
  ali.OnServer().cookies = 10;
  EXPECT_THAT(Ask(ali, CmdBuy, {Vip}, {1}), testing::StartsWith("VIP aktif! Bitiş: 31.03.2026"));
  // Five of a design or a crew member are cut to one, as the log line shows.
  Ask(ali, CmdBuy, {DragonBoat, Scout, BloodMojo, IceKey}, {5, 5, 1, 1});
  EXPECT_TRUE(
      ali.HasLogLine("Ejder Kayığı x1, Gözcü x1, Kanlı Mojo x1, Buz Sandığı Anahtarı x1 "
                     "(28.500 inci + 6 mercan + 10 kurabiye adam)"));
  EXPECT_TRUE(ali.Ship().OwnsDesign(1));
  // Ali has 0 pearls by now, yet the answer is about ownership.
  EXPECT_EQ(Ask(ali, CmdBuy, {DragonBoat}, {1}), "Ejder Kayığı tasarımına zaten sahipsin!");
  EXPECT_EQ(Ask(ali, CmdBuy, {Scout}, {1}), "Gözcü zaten mürettebatında!");
}

TEST_F(Market, CookiesPaidShowInTheShipAndTheLogbookAndNotInTheReceiptCall) {
  // One key costs 10 cookies, so 25 less 20 leaves 5.
  ali.OnServer().cookies = 25;
  const auto& bought = ali.Record(TargetBoughtRpc);
  ali.Send(CmdBuy, {IceKey}, {2});
  EXPECT_THAT(bought, testing::ElementsAre(std::tuple(0, 0, 0)));
  EXPECT_EQ(*ali.Ship().cookies, 5);
  EXPECT_TRUE(ali.HasLogLine("Marketten alındı: Buz Sandığı Anahtarı x2 (0 altın + 20 kurabiye adam)"));
}

TEST_F(Market, ARefusedCartTakesNothing) {
  EditEconomy([](LootDB::Data& economy) {
    economy.market = {{.id = Thunder1, .hidden = true}};
    // The first custom product is the same design that DragonBoat gives, so a cart with both holds
    // a duplicate although the ids differ.
    economy.customProducts = {
        {LootType::Design, 1}, {LootType::Stock, EliteCannon, 1'000'000}, {LootType::Cannon, 99}};
  });
  // Enough pearls for the carts of pouches to get as far as the carrying limit. 22 x 9999 pouches
  // of 10,000 gold make 2,199,780,000, which is more than an int holds.
  ali.OnServer().coral = 22'000'000;
  const struct {
    std::vector<int> ids;
    std::vector<int> packs;
    const char* toast;
  } carts[] = {
      {{EliteBalls}, {1, 1}, ""},
      {{EliteBalls, 999}, {1, 1}, ""},
      {{Custom + 2}, {1}, ""},
      {{EliteBalls}, {0}, ""},
      {{EliteBalls}, {10'000}, ""},
      {std::vector(101, EliteBalls), std::vector(101, 1), "Sepette en fazla 100 farklı ürün olabilir!"},
      // Each list is cut to 101 before their lengths are compared; past four times that it is not read.
      {std::vector(102, EliteBalls), std::vector(101, 1), "Sepette en fazla 100 farklı ürün olabilir!"},
      {std::vector(404, EliteBalls), std::vector(101, 1), "Sepette en fazla 100 farklı ürün olabilir!"},
      {std::vector(102, EliteBalls), std::vector(100, 1), ""},
      {std::vector(405, EliteBalls), std::vector(405, 1), ""},
      {{EliteBalls, Thunder1}, {1, 1}, "I. Seviye Yıldırım şu an satışta değil."},
      {std::vector(100, EliteBalls), std::vector(100, 9999), "Yeterli altının yok!"},
      {{EliteBalls, BloodMojo}, {1, 1}, "Yeterli mercanın yok!"},
      {{IceKey}, {1}, "Yeterli kurabiye adamın yok!"},
      {{Custom, DragonBoat}, {1, 1}, "Ejder Kayığı tasarımına zaten sahipsin!"},
      {{Scout, Scout}, {1, 1}, "Gözcü zaten mürettebatında!"},
      {std::vector(22, GoldPouch), std::vector(22, 9999), "Bu kadarını taşıyamazsın!"},
      {{Custom + 1, Custom + 1}, {2000, 2000}, "Bu kadarını taşıyamazsın!"},
  };
  const auto& bought = ali.Record(TargetBoughtRpc);
  // Ask waits before each cart, so none is refused for coming too soon. An empty toast means the
  // cart was dropped without an answer, and the balances below show that it took nothing.
  for (const auto& cart : carts) EXPECT_EQ(Ask(ali, CmdBuy, cart.ids, cart.packs), cart.toast);
  EXPECT_TRUE(bought.empty());
  EXPECT_EQ(*ali.Ship().gold, StartGold);
  EXPECT_EQ(*ali.Ship().coral, 22'000'000);
  EXPECT_EQ(ali.Ship().Stock(EliteCannon), 1'000'000);
}

TEST_F(Market, VipTimeEndsWithTheCalendar) {
  ali.OnServer().gems = IntMax;
  // 399,960 packs of 30 days are over 32,000 years, so the end date stops at the last day a
  // four-digit year can show.
  EXPECT_THAT(Ask(ali, CmdBuy, std::vector(40, Vip), std::vector(40, 9999)),
              testing::HasSubstr("31.12.9999"));
}

struct Coupon : Harbour {
  // The reward is found through the table named after the code, so both must be added with the
  // same spelling.
  void Offer(LootDB::Coupon coupon, std::vector<LootDB::Entry> reward) {
    EditEconomy([&](LootDB::Data& economy) {
      economy.tables.push_back({"coupon:" + coupon.code, reward});
      economy.coupons.push_back(coupon);
    });
  }

  // Each call starts a fresh recording, so the first entry is the answer to this code. If no
  // answer comes, at() throws and the test fails.
  std::string Redeem(TestClient& client, const std::string& code, TestWorld::Seconds wait = 2s) {
    const auto& answers = client.Record(TargetCouponResultRpc);
    world.Skip(wait);
    client.Send(CmdRedeemCoupon, code);
    return std::get<1>(answers.at(0));
  }

  const LootDB::Entry pearls{LootType::Pearl, 0, 500, 500};
};

TEST_F(Coupon, IsUsedOnceAlsoAcrossACrash) {
  Offer({.code = "HOSGELDIN", .maxUses = 1}, {pearls});
  // Spaces around the code and its letter case are ignored.
  EXPECT_EQ(Redeem(world.Join("Ali"), " hosgeldin "), "Kupon kullanıldı: +500 İnci");
  world.CrashAndRestart();
  TestClient& ali = world.Join("Ali");
  // Ali's own use is reported before the coupon's limit, although both apply to him. Veli gets the
  // limit.
  EXPECT_EQ(Redeem(ali, "HOSGELDIN"), "Bu kuponu zaten kullandın.");
  EXPECT_EQ(*ali.Ship().coral, StartPearls + 500);
  EXPECT_EQ(Redeem(world.Join("Veli"), "HOSGELDIN"), "Bu kuponun kullanım hakkı doldu.");
}

TEST_F(Coupon, EachKindHasItsAnswer) {
  Offer({.code = "KAPALI", .active = false}, {pearls});
  // Expires at this very moment, so it is past by the time it is tried.
  Offer({.code = "ESKI", .expires = world.time.UtcNow()}, {pearls});
  Offer({.code = "BOS"}, {});
  Offer({.code = "SANS"}, {{LootType::Gold, 0, 1, 1, 0}});
  Offer({.code = "cift"}, {pearls, {LootType::Gold, 0, 1000, 1000}});
  TestClient& ali = world.Join("Ali");
  EXPECT_EQ(Redeem(ali, "KAPALI"), "Geçersiz kupon kodu.");
  EXPECT_EQ(Redeem(ali, "ESKI"), "Bu kuponun süresi doldu.");
  EXPECT_EQ(Redeem(ali, "BOS"), "Bu kuponun ödülü henüz belirlenmedi.");
  EXPECT_EQ(Redeem(ali, "SANS"), "Kupon kullanıldı (bu sefer şans ödülü çıkmadı).");
  EXPECT_EQ(Redeem(ali, "CIFT", 1s), "Çok hızlı denedin, biraz bekle.");
  // Two seconds after the last accepted try: the refused one in between did not start the pause
  // again.
  EXPECT_EQ(Redeem(ali, "CIFT", 1s), "Kupon kullanıldı: +500 İnci, +1.000 Altın");
  // A coupon that gave nothing by chance is still used up, while one without a reward table entry
  // is not. The name is saved as the coupon spells it, not as it was typed.
  EXPECT_THAT(world.SavedAccount(ali.Id()).usedCoupons, testing::ElementsAre("SANS", "cift"));
}

TEST_F(Coupon, TenWrongCodesLockTheRestOfTheWindow) {
  Offer({.code = "DOGRU"}, {pearls});
  TestClient& ali = world.Join("Ali");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Redeem(ali, "?"), "Geçersiz kupon kodu.");
  // The wrong codes came 2 seconds apart, so this is 588 seconds after the first of them. 15
  // seconds later it is 603, and the ten minutes are over although the last wrong code is only 585
  // seconds old.
  EXPECT_EQ(Redeem(ali, "DOGRU", 570s), "Çok fazla hatalı deneme. 10 dakika sonra tekrar dene.");
  EXPECT_EQ(Redeem(ali, "DOGRU", 15s), "Kupon kullanıldı: +500 İnci");
}

}  // namespace
}  // namespace saltmere
