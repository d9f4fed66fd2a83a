/*
 * Pictures the pages of the admin panel, one scene to a page. A single staged world, with players,
 * a fleet, an auction, a chat line, a report and a bot flag, gives the pages their content. Page
 * turns a panel entry and an optional script into a GalleryScene that logs in as ADMIN, and its
 * steps run in a fixed order: stage the world, open the panel, click the entry, run the script.
 * Widgets are found by their visible label or field id, so a label changed in the client must be
 * changed here too.
 */
#include "client/admin/admin_windows.h"
#include "gallery/gallery.h"
#include "game/social/protocol.h"
#include "game/trade/protocol.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

// Barbaros, who is loaded, has a stall, a logbook, a report and the bot watch's attention.
void SetScene(TestScreen& screen) {
  TestWorld& world = screen.world;
  TestClient& barbaros = world.Join("Barbaros");
  TestClient& turgut = world.JoinSubAdmin("Turgut");
  for (const char* name : {"Piri", "Kemal_Reis", "KaraYelken34"}) world.Account(name);
  MakeFleet(world, "KRT", "Deniz Kurtları", {"Barbaros"});

  ShipCombat& ship = barbaros.OnServer();
  ship.gold = 124'084'221;
  ship.coral = 86'150;
  ship.cannonDepot.Set(CannonDB::KingCannon, 3);
  for (const char* line : {"Korsan Gemisi batırdın: 1.200 altın", "Görev tamamlandı: İlk Sefer"})
    ship.ServerLog(line);
  barbaros.Send(CmdMuzayedeListCannon, CannonDB::KingCannon, 2, 50);
  barbaros.Send(CmdChatSay, "Bedava inci için siteme gelin!");
  turgut.Send(CmdReport, "Barbaros", 0, "Sürekli reklam yapıyor.", "Bedava inci için siteme gelin!", "");
  world.Context().botWatch.Flag(1, "Barbaros", BotWatch::CodeRegular,
                                "Aşırı düzenli tıklama (ortalama 1,20 sn)");

  screen.GetPlatform();
  // The call flips the window's state, so it is made just when the chat is open; unconditionally
  // it would bring up a hidden chat.
  if (ChatWindow& chat = screen.Screen().Social().chat; !chat.Hidden()) chat.ToggleChatVisible();
  AdminPanel& panel = screen.Screen().Admin().panel;
  panel.adminLookupId = barbaros.Id();
  panel.ToggleAdmin();
  screen.Steps(2);
}

// The inner lambda copies its captures because it runs long after Page has returned. What it
// copies of entry is the bare pointer, so pass a string literal. Page("chat", "Sohbet") gives the
// scene admin-chat, with a script that does nothing more.
GalleryScene Page(
    const std::string& name, const char* entry, GalleryScene::Script then = [](TestScreen&) {}) {
  const auto script = [=](TestScreen& screen) {
    SetScene(screen);
    screen.ClickNear(entry, "İLETİŞİM");
    then(screen);
    screen.Steps(2);
    // Cleared last, so that messages raised by the script's own clicks do not lie over the
    // picture.
    screen.GetSession().windows.toasts.clear();
  };
  return {"admin-" + name, script, "ADMIN"};
}

// Several buttons share the label "+ Satır Ekle", and the number says which of them is meant. The
// rows are added before Fill, which needs its field on the screen.
void StageRows(TestScreen& screen) {
  screen.Click("+ Satır Ekle", 2);
  screen.Click("Topu", 0);
  screen.Click("+ Satır Ekle", 0);
  for (const char* field : {"Altın", "İnci"}) screen.Click(field);
  screen.Click("Oyuncu ID");
  screen.Fill("adm_e0_adm_coral", "5");
  screen.Click("+ Satır Ekle", 1);
}

void ComposeChatLine(TestScreen& screen) {
  screen.Click("Sohbet Duyurusu");
  screen.Fill("adm_ann_text", "Bu akşam 21:00'de Siyah İnci geliyor!");
}

// Stays on the form that the page opens with, where ComposeChatLine first switches to another;
// both fill the same field id.
void Announce(TestScreen& screen) {
  screen.Fill("adm_ann_text", "Sunucu 10 dakika sonra bakıma girecek.");
  screen.Click("Yayınla");
}

// The board begins with line0, and the field of line1 is filled only after a row has been added
// for it.
void ComposeBoard(TestScreen& screen) {
  screen.Click("Duyuru Panosu");
  screen.Fill("adm_notice_line0", "Hafta sonu etkinliği");
  screen.Click("+ Satır Ekle");
  screen.Fill("adm_notice_line1", "YELKEN2026");
  screen.Click("Kalın");
  screen.Click("Kopyala simgesi");
}

// The label "Şikayetler (1)" holds the number of reports. SetScene sends one, so a second report
// there would need a new label here.
const GalleryScene Scenes[] = {
    Page("players", "Oyuncular", [](TestScreen& screen) { screen.Click("Oyuncuyu Sil", 2); }),
    Page("fields", "Oyuncu Alanları", StageRows),
    Page("designs", "Gemi Tasarımları"),
    Page("logbook", "Seyir Defteri"),
    Page("suspects", "Şüpheliler"),
    Page("announce-chat", "Duyuru", ComposeChatLine),
    Page("announce-screen", "Duyuru", Announce),
    Page("notice-board", "Duyuru", ComposeBoard),
    Page("chat", "Sohbet"),
    Page("reports", "Şikayetler (1)"),
    Page("allowance", "Yardımcı Kaptan", [](TestScreen& screen) { screen.Click("Seçili Oyuncu"); }),
    Page("population", "Harita Nüfusu"),
    Page("events", "Etkinlikler"),
    Page("auctions", "Açık Artırmalar"),
    Page("towers", "Ada Kuleleri", [](TestScreen& screen) { screen.ClickNear("Harita 1-1", "Tümü"); }),
    Page("pvp", "PvP / PvE"),
};

}  // namespace
}  // namespace saltmere
