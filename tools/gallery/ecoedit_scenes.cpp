/*
 * Pictures the economy editor, which lives inside the admin panel. Page logs in as ADMIN, hides
 * the chat, opens the panel in the wanted mode and then runs the scene's own script, if it has
 * one. Most scripts just click labels, while two also write rows straight into the client's editor
 * data.
 */
#include "client/admin/admin_windows.h"
#include "client/ecoedit/economy_windows.h"
#include "gallery/gallery.h"

namespace saltmere {
namespace {

GalleryScene Page(const std::string& name, AdminMode mode, GalleryScene::Script script = {}) {
  const auto open = [=](TestScreen& screen) {
    screen.GetPlatform();
    if (ChatWindow& chat = screen.Screen().Social().chat; !chat.Hidden()) chat.ToggleChatVisible();
    screen.Screen().Admin().panel.ToggleAdmin();
    screen.Screen().Admin().panel.Show(mode);
    screen.Steps(3);
    // Toasts are cleared before the script and not after it, so one that the script brings up can
    // stay in the picture.
    screen.GetSession().windows.toasts.clear();
    // The default script is an empty std::function, and calling that would throw.
    if (script) script(screen);
  };
  return {"ecoedit-" + name, open, "ADMIN"};
}

// The labels are copied into the script and clicked in their order, so a later label may be one
// that an earlier click brings up.
GalleryScene::Script Clicks(std::vector<std::string> labels) {
  return [=](TestScreen& screen) {
    for (const std::string& label : labels) screen.Click(label);
  };
}

// The code is typed as yaz-30, but its loot table is looked up in capitals, as coupon:YAZ-30. The
// last Fill leaves a new, unfinished code in the field for the picture.
void Coupon(TestScreen& screen) {
  screen.Fill("eco_newcoupon", "yaz-30");
  screen.Click("Süresiz");
  screen.Click("+ Kupon Ekle");
  screen.Screen().Economy().tables.EcoTable("coupon:YAZ-30").entries = {{LootType::Gold, 0, 5000, 5000}};
  screen.Fill("eco_newcoupon", "x");
}

// More coupons than a document may hold, saved: the answer says what the server cut.
void SavedOverTheLimits(TestScreen& screen) {
  EconomyEditor& editor = screen.Screen().Economy().editor;
  for (int i = 0; i < 250; ++i) editor.ecoEdit.coupons.push_back({.code = "KOD" + std::to_string(i)});
  // The test comes first because front() of an empty list is undefined.
  if (!editor.ecoEdit.admirals.empty()) editor.ecoEdit.admirals.front().name = std::string(60, 'A');
  for (int i = 0; i < 120; ++i) editor.ecoEdit.eventNpcs.push_back({.id = "olay" + std::to_string(i)});
  editor.ecoEdit.market.push_back({.id = 99999, .price = -5});
  // The rows were pushed in without the editor's own controls, so the flag is set by hand. Two
  // steps let the window draw again before the save button is looked for, by a label that ends in
  // a dot.
  editor.ecoDirty = true;
  screen.Steps(2);
  screen.Click("Kaydet (herkese uygula) •");
  screen.Steps(20);
}

// The label gives a point inside the page that is to scroll; negative notches go towards its end.
void EventFormEnd(TestScreen& screen) { ScrollDown(screen, screen.PlaceOf("Görünen ad"), -40); }

// Towers, cannons and ammo have no mode of their own here: they open Damage and click on from
// there.
const GalleryScene Scenes[] = {
    Page("market", AdminMode::Market, Clicks({"+ Ürün Ekle  ▾"})),
    Page("loot", AdminMode::Loot),
    Page("loot-picker", AdminMode::Loot, Clicks({"Altın  ▾"})),
    Page("lottery", AdminMode::Lottery),
    Page("admirals", AdminMode::Admirals),
    Page("coupons", AdminMode::Coupons, Coupon),
    Page("saved-over-the-limits", AdminMode::Coupons, SavedOverTheLimits),
    Page("damage", AdminMode::Damage),
    Page("towers", AdminMode::Damage, Clicks({"Kuleler"})),
    Page("cannons", AdminMode::Damage, Clicks({"Toplar"})),
    Page("ammo", AdminMode::Damage, Clicks({"Gülleler"})),
    Page("event-npcs", AdminMode::EventNpcs),
    Page("event-npcs-end", AdminMode::EventNpcs, EventFormEnd),
    Page("event-monsters", AdminMode::EventMonsters, Clicks({"+ Etkinlik Ekle"})),
    Page("names", AdminMode::Names,
         [](TestScreen& screen) { screen.Fill("econame_stock:3", "Demir Gülle"); }),
    Page("autopilot", AdminMode::ApEvents),
    Page("fonts", AdminMode::Fonts),
    Page("toast", AdminMode::Toast),
};

}  // namespace
}  // namespace saltmere
