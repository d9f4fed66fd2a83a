#include "client/trade/trade_windows.h"
#include "gallery/gallery.h"
#include "game/trade/protocol.h"
#include "game/trade/trade_services.h"

namespace saltmere {
namespace {

void Enrich(ShipCombat& ship) {
  ship.gold = 124'084'221;
  ship.coral = 86'150;
  ship.gems = 861;
  ship.cookies = 45;
  ship.stock.Set(StockMojo, 140);
  ship.stock.Set(StockBloodMojo, 12);
  ship.cannonDepot.Set(CannonDB::IceBreakerCannon, 25);
  ship.cannonDepot.Set(CannonDB::KingCannon, 3);
}

TestClient& Rival(TestScreen& screen, const char* name) {
  TestClient& rival = screen.world.Join(name);
  Enrich(rival.OnServer());
  return rival;
}

void Market(TestScreen& screen) {
  Enrich(screen.OnServer());
  screen.GetPlatform();
  screen.Screen().Trade().market.ToggleMarket();
  screen.Steps(2);
  screen.GetSession().windows.toasts.clear();
}

GalleryScene::Script Tooltip(const char* category, const char* product) {
  return [=](TestScreen& screen) {
    screen.OnServer().vipUntil = screen.world.time.UtcNow() + TicksPerDay;
    Market(screen);
    screen.Click(category);
    screen.Hover(screen.PlaceOf(product) - Vec2(0, 70));
  };
}

void FullCart(TestScreen& screen) {
  Market(screen);
  for (const char* product : {"Elit Gülle", "III. Seviye Yıldırım", "Buz Sandığı Anahtarı", "VIP Paketi"}) {
    screen.Fill("market_search", product);
    for (int i = 0; i < 4; ++i) screen.Click("+");
    screen.ClickAt(screen.PlaceOf("+") + Vec2(screen.PlaceOf("+").x - screen.PlaceOf("−").x, 0) * 2.0f);
  }
  screen.Click("✕");
  screen.ClickNear("▼", "20");
  screen.GetSession().windows.toasts.clear();
}

void BlackMarket(TestScreen& screen) {
  const std::vector<int> lots = AuctionDB::LotsFor(screen.world.time.UtcNow() / TicksPerHour);
  Rival(screen, "Barbaros").Send(CmdAuctionBid, 1, lots[1], 2500);
  Market(screen);
  screen.GetSession().Send(CmdAuctionBid, 0, lots[0], 1200);
  screen.Click("Karaborsa");
  screen.GetSession().windows.toasts.clear();
}

void Stalls(TestScreen& screen) {
  TestClient& rival = Rival(screen, "Barbaros");
  rival.OnServer().ownedDesigns = 1 << ShipDesignDB::LotteryDesign;
  rival.Send(CmdMuzayedeList, ShipDesignDB::LotteryDesign, 400);
  rival.Send(CmdMuzayedeListCannon, CannonDB::IceBreakerCannon, 10, 50);
  Market(screen);
  screen.GetSession().Send(CmdMuzayedeListCannon, CannonDB::KingCannon, 1, 5);
  screen.GetSession().Send(CmdMuzayedeBid, 3, 120);
  screen.Click("Müzayede", 0);
  screen.GetSession().windows.toasts.clear();
}

void NewStall(TestScreen& screen) {
  Stalls(screen);
  screen.OnServer().ownedDesigns = 1 << ShipDesignDB::LotteryDesign;
  screen.Click("Tezgah Aç");
}

void Coupon(TestScreen& screen) {
  Market(screen);
  screen.Click("Kupon Kodu");
  screen.Type("hosgeldin");
  screen.Click("Kullan");
}

void Mojo(TestScreen& screen) {
  Enrich(screen.OnServer());
  screen.GetPlatform();
  screen.Screen().Trade().mojo.ToggleMojo();
  screen.Steps(2);
}

void Ritual(TestScreen& screen) {
  Mojo(screen);
  for (const int bottles : {5, 100}) {
    screen.GetSession().Send(CmdMojoRitual, bottles);
    screen.Steps(15);
  }
  screen.Click("▼");
  screen.GetSession().windows.toasts.clear();
}

void Lottery(TestScreen& screen) {
  for (const char* name : {"Barbaros", "Turgut", "Piri", "Oruç"}) Rival(screen, name).Send(CmdLuckRitual, 5);
  screen.world.Server().TradeRules().lottery.DrawNow();
  Mojo(screen);
  screen.Click("Şans Kazanı");
  screen.Click("Ritüeli başlat");
  screen.GetSession().windows.toasts.clear();
}

void LoginCalendar(TestScreen& screen) {
  screen.OnServer().Send(TargetLoginBonusRpc, 9, 36, true);
  screen.Steps(2);
  screen.GetSession().windows.toasts.clear();
  screen.Hover(screen.PlaceOf("30.000"));
}

// As a new player meets it: opened by the server at the first login, beside the chat at its default place.
void FirstLogin(TestScreen& screen) {
  screen.Steps(2);
  screen.GetSession().windows.toasts.clear();
}

const GalleryScene Scenes[] = {
    {"trade-market", Market},
    {"trade-tip-product", Tooltip("VIP", "VIP Paketi (1 Ay)")},
    {"trade-tip-cannon", Tooltip("Toplar", "III. Seviye Derebeyi")},
    {"trade-tip-sail", Tooltip("Yelkenler", "Yepyeni Yelken")},
    {"trade-tip-design", Tooltip("Gemi Tasarımları", "Ejder Kayığı")},
    {"trade-tip-crew", Tooltip("Mürettebat", "Gözcü")},
    {"trade-cart", FullCart},
    {"trade-black-market", BlackMarket},
    {"trade-stalls", Stalls},
    {"trade-new-stall", NewStall},
    {"trade-coupon", Coupon},
    {"trade-mojo", Ritual},
    {"trade-lottery", Lottery},
    {"trade-login-bonus", LoginCalendar},
    {"trade-login-bonus-first", FirstLogin, "Kaptan", {.loginBonus = true, .size = {1280, 720}}},
};

}  // namespace
}  // namespace saltmere
