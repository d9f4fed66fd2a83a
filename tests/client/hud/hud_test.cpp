/*
 * Plays a whole client against a test world and checks what its HUD shows, stores and makes the
 * ship on the server do. A test acts through simulated keys, clicks and drags, or sends commands
 * over the session, then reads back shown texts, preferences or the server's ship. The HUD gives
 * its rectangles in layout units, so they are scaled to pixels before the mouse goes there. A
 * change made directly on the server needs some frames or world time before the client is asked
 * about it.
 */
#include "client/hud/hud.h"

#include <gtest/gtest.h>

#include "client/hud/main_bar.h"
#include "client/ui/game_settings.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "game/data/npc_kinds.h"
#include "game/data/stock.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/ship/protocol.h"
#include "platform/core/preferences.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

class HudTest : public testing::Test {
 protected:
  // Ten comma-separated entries, one for each quick slot from left to right; -1 stands for an
  // emptied slot.
  static constexpr const char* SlotsPref = "Saltmere.HizliSlotlar";
  static constexpr Vec2 OpenSea{1300, 400};

  Windows& Open() { return ali.GetSession().windows; }
  Preferences& Prefs() { return ali.GetPlatform().Prefs(); }
  Rect Pixels(const Rect& r) { return r.Scaled(UiScale::SOf(UiGroup::Hud)); }
  // The HUD fills hudRects as it draws: index 0 is the main bar and index 1 the quick bar. The
  // rectangle is in layout units, so callers pass it through Pixels().
  Rect MainBar() { return Open().hudRects.at(0); }
  Vec2 Tile(int slot) { return Pixels(SlotBar::SlotRect(MainBar(), slot)).Center(); }
  Vec2 Quick(int slot) { return Pixels(SlotBar::SlotRect(Open().hudRects.at(1), slot)).Center(); }
  // Shows what outlives the client. The second of world time lies between the restart and the new
  // login of the same account.
  void RestartClient() {
    ali.Restart();
    world.Run(1s);
    ali.LogIn("Ali");
  }

  // The screen keeps using the world, so the world is declared first: it is built before the
  // screen and destroyed after it.
  TestWorld world;
  TestScreen ali{world, "Ali"};
};

TEST_F(HudTest, ShowsAFreshAccount) {
  // The bar is centred on a screen 1920 pixels wide: 682.9 + 554.2 / 2 = 960.
  EXPECT_NEAR(Pixels(MainBar()).x, 682.9, 0.1);
  EXPECT_NEAR(Pixels(MainBar()).y, 976.3, 0.1);
  EXPECT_NEAR(Pixels(MainBar()).width, 554.2, 0.1);
  for (const char* text : {"HP: 80.000 / 80.000", "EP: 0 / 200.000", "TP: 0 / 80.000", "BP: 0 / 10", "∞"})
    EXPECT_TRUE(ali.Shows(text)) << text;
  ali.Hover(Quick(4));
  EXPECT_TRUE(ali.Shows("Elit Gülle  [5]  •  Gemilere gülle başı 350 hasar verir"));
  // Up to five digits are grouped in full; a sixth digit cuts the text to the first four digits
  // and dots.
  EXPECT_EQ(ItemCountText(99'999), "99.999");
  EXPECT_EQ(ItemCountText(123'456), "1234...");
}

// The server's values go straight into the client's lookups, so a level or an ammo index beyond
// the tables must be clamped or ignored while drawing. Level 99 is shown as the top level, 4.
TEST_F(HudTest, SurvivesReplicatedValuesOutOfRange) {
  ali.OnServer().pirateLevel = 99;
  ali.OnServer().lastCannon = 500;
  ali.OnServer().lastHarpoon = -3;
  ali.Steps(3);
  ali.Hover(ali.PlaceOf("TP: 0"));
  EXPECT_TRUE(ali.Shows("Korsanlık Level 4 (en üst)"));
}

TEST_F(HudTest, ASlotDraggedOntoTheSeaIsEmptiedForGoodAndTheShipStays) {
  const Vec3 before = ali.OnServer().Position();
  ali.Drag(Quick(2), OpenSea);
  // The message counts slots from one, so index 2 is "Slot 3", and the third stored entry becomes
  // -1.
  EXPECT_TRUE(ali.Shows("Slot 3 boşaltıldı"));
  EXPECT_EQ(Prefs().GetString(SlotsPref), "0,1,-1,3,4,100,101,102,5,103");
  // Long enough for the ship to move if the drop had also counted as a click on the sea, and for
  // the message to leave.
  world.Run(3s);
  EXPECT_EQ(ali.OnServer().Position(), before);
  EXPECT_FALSE(ali.Shows("boşaltıldı"));

  RestartClient();
  ali.Hover(Quick(2));
  EXPECT_TRUE(ali.Shows("Boş slot"));
}

TEST_F(HudTest, SlotsSwapAndTakeRowsUntilTheyAreLocked) {
  // Swapping slots 0 and 4 turns "0,1,2,3,4" into "4,1,2,3,0". The row dragged from the list then
  // replaces the 103 in slot 9 with 11, and dropping it closes the list.
  ali.Drag(Quick(0), Quick(4));
  ali.ClickAt(Tile(SlotCannon));
  ali.Drag(ali.PlaceOf("Buz Güllesi"), Quick(9));
  EXPECT_EQ(Prefs().GetString(SlotsPref), "4,1,2,3,0,100,101,102,5,11");
  EXPECT_EQ(Open().openCategory, -1);
  // The zero key belongs to the tenth slot, which now holds the ice cannon.
  ali.Press(Key::Numpad0);
  EXPECT_EQ(*ali.OnServer().ammo, IceCannon);

  // Just left of where an eleventh slot would be centred lies the lock. Once it is pressed, the
  // same drag that emptied a slot before only uses slot 0, which holds entry 4, the elite cannon.
  ali.ClickAt(Quick(10) - Vec2(15, 0));
  ali.Drag(Quick(0), OpenSea);
  EXPECT_EQ(Prefs().GetString(SlotsPref), "4,1,2,3,0,100,101,102,5,11");
  EXPECT_EQ(*ali.OnServer().ammo, EliteCannon) << "every press on a locked bar is a tap";
}

TEST_F(HudTest, BadStoredSlotsAreDefaultsOrEmpty) {
  // A word that is no number takes that slot's default, 1; the unknown items 7 and 107 leave their
  // slots empty; the five missing entries take their defaults. The 5 may stand in two slots at
  // once.
  Prefs().SetString(SlotsPref, "5,kelime,7,104,107");
  EXPECT_EQ(QuickSlots().quick, (std::array{5, 1, -1, 104, -1, 100, 101, 102, 5, 103}));
}

TEST_F(HudTest, AFilledSlotOwnsItsDigit) {
  // Slot 5 answers to the same digit. While it is filled the slot wins and the powder stays as it
  // was; once it is emptied the key reaches the action bound to it.
  KeyBindings::Set(GameAction::Powder, Key::Digit6);
  const bool powder = ali.OnServer().powderOn;
  ali.Press(Key::Digit6);
  EXPECT_EQ(*ali.OnServer().powderOn, powder);
  ali.Drag(Quick(5), OpenSea);
  ali.Press(Key::Digit6);
  EXPECT_NE(*ali.OnServer().powderOn, powder);
}

TEST_F(HudTest, ListRowsUseItemsButNotThroughAWindow) {
  ali.ClickAt(Tile(SlotItems));
  ali.Press(KeyBindings::Get(GameAction::ShipWindow));
  const Vec2 underWindow = Open().shipWindowRect.Center() * UiScale::SOf(UiGroup::Windows);
  ali.Press(Key::Escape);
  const Vec2 header = ali.PlaceOf("Eşyalar");
  // Moving the list by the distance from the row to the window's centre puts that row exactly
  // there. The window is opened beforehand only to learn its rectangle, and closed so that the
  // list can be dragged.
  ali.Drag(header, header + underWindow - ali.PlaceOf("Rüzgar Taşı"));
  EXPECT_NE(Prefs().GetFloat("Saltmere.Liste2.y"), 0);
  const Vec2 row = ali.PlaceOf("Rüzgar Taşı");
  ali.Press(KeyBindings::Get(GameAction::ShipWindow));
  // Without this overlap the ignored click below would prove nothing.
  ASSERT_TRUE(Open().OverOpenWindow(UiScale::FromScreen(row)));
  ali.ClickAt(row);
  EXPECT_FALSE(ali.OnServer().WindActive());

  ali.Press(Key::Escape);
  ali.ClickAt(row);
  EXPECT_TRUE(ali.OnServer().WindActive());
  EXPECT_EQ(Open().openCategory, -1);

  ali.ClickAt(Tile(SlotItems));
  ali.Click("Işınlanma");
  EXPECT_TRUE(Open().worldMapOpen && Open().teleportPick);
}

TEST_F(HudTest, ATileUnderAWindowTakesNoClick) {
  // Starts from an ammo that the tile's click would change, so the untouched 0 shows that the
  // window took the click.
  ali.OnServer().ammo = 0;
  Open().Open(WindowCode::Settings);
  ali.Steps(2);
  const Rect window = Open().settingsRect.Scaled(UiScale::SOf(UiGroup::Settings));
  const Vec2 header = window.Position() + Vec2(40, 10);
  ali.Drag(header, Tile(SlotCannon));
  ASSERT_TRUE(Open().OverOpenWindow(UiScale::FromScreen(Tile(SlotCannon))));
  ali.ClickAt(Tile(SlotCannon));
  EXPECT_EQ(*ali.OnServer().ammo, 0);

  // The quest window replaces the settings, and the second press closes it, which leaves the tile
  // uncovered.
  ali.Press(Key::J);
  EXPECT_TRUE(Open().questWindowOpen && !Open().settingsOpen);
  ali.Press(Key::J);
  ali.ClickAt(Tile(SlotCannon));
  EXPECT_EQ(*ali.OnServer().ammo, HollowCannon);
}

TEST_F(HudTest, TheTargetBoxSaysWhatStandsBetweenTheShipAndAShot) {
  TargetSpawner& spawner = world.Server().PopulationRules().spawner;
  const Vec3 at = ali.OnServer().Position();
  const Monster& monster = spawner.SpawnMonster(0, 0, at + Vec3(6, 0, 0));
  const NpcShip& npc = spawner.SpawnNpc(0, KindBoat, at + Vec3(0, 0, 6));
  world.Run(1s);
  // Selects through the session as a player would, then waits until the server's answer has
  // reached the target box.
  const auto aim = [&](const Targetable& target, int ammo) {
    ali.GetSession().Send(CmdSelectTarget, target.Id());
    ali.GetSession().Send(CmdSelectAmmo, ammo);
    world.Run(0.5s);
  };
  struct Aim {
    const Targetable& target;
    int ammo;
    const char* state;
  };
  for (const Aim& row : {Aim{monster, HollowCannon, "Zıpkın seçin"}, Aim{monster, Harpoon1, "Menzilde"},
                         Aim{npc, Harpoon1, "Gülle seçin"}, Aim{npc, HollowCannon, "Menzilde"}}) {
    aim(row.target, row.ammo);
    EXPECT_TRUE(ali.Shows(row.state)) << row.state;
  }
  EXPECT_TRUE(ali.Shows(fmt::format("{} / {}", N0(npc.hp), N0(npc.maxHp))));

  aim(monster, Harpoon1);
  ali.GetSession().Send(CmdSetAttacking, true);
  world.Run(0.2s);
  EXPECT_TRUE(ali.Shows("Ateş ediliyor"));
  // Selecting another target does not redirect a running attack: the box goes on naming the
  // monster under fire.
  ali.GetSession().Send(CmdSelectTarget, npc.Id());
  world.Run(0.5s);
  EXPECT_TRUE(ali.Shows("Saldırı: " + monster.ShownName()));

  ali.GetSession().Send(CmdSetAttacking, false);
  aim(npc, HollowCannon);
  ali.OnServer().AsTarget().Teleport(at + Vec3(-150, 0, 0), 0);
  world.Run(0.5s);
  EXPECT_TRUE(ali.Shows("Menzil dışı"));
}

TEST_F(HudTest, ToastsStackNewestLowestRiseLeaveAndCanBeSilenced) {
  const float unit = UiScale::SOf(UiGroup::General);
  const float rowPitch = (24 + 14) * unit;
  for (const char* text : {"birinci", "ikinci", "üçüncü"}) Open().ShowToast(text);
  ali.Step();
  EXPECT_NEAR(ali.PlaceOf("üçüncü").y, 0.22f * 1080, 1.5f);
  EXPECT_NEAR(ali.PlaceOf("üçüncü").y - ali.PlaceOf("ikinci").y, rowPitch, 0.1f);
  EXPECT_NEAR(ali.PlaceOf("ikinci").y - ali.PlaceOf("birinci").y, rowPitch, 0.1f);
  EXPECT_NEAR(ali.PlaceOf("üçüncü").x, 960, 1);

  const float start = ali.PlaceOf("üçüncü").y;
  // Toasts rise 25 units a second, so 44 units after 1.76 s, while still shown. Half a second
  // later they are gone.
  world.Run(1.76s);
  EXPECT_NEAR(start - ali.PlaceOf("üçüncü").y, 25 * 1.76f * unit, 2 * unit);
  world.Run(0.5s);
  EXPECT_FALSE(ali.Shows("birinci"));

  GameSettings::Toasts.Set(false);
  Open().ShowToast("dördüncü");
  ali.Steps(2);
  EXPECT_FALSE(ali.Shows("dördüncü"));
}

TEST_F(HudTest, ChoosingFromTheClipMenuOverTheSeaDoesNotSail) {
  bool chosen = false;
  Open().clip.OpenClip(UiScale::FromScreen(OpenSea), {{"Yapıştır", [&] { chosen = true; }}});
  ali.Steps(2);
  ali.Click("Yapıştır");
  EXPECT_TRUE(chosen);
  EXPECT_FALSE(ali.OnServer().controller.IsMoving());
}

TEST_F(HudTest, FoldingClosesTheListAndIsRemembered) {
  ali.ClickAt(Tile(SlotItems));
  ali.ClickAt(Pixels(BarFold::FoldTabRect(MainBar())).Center());
  world.Run(1s);
  EXPECT_EQ(Open().openCategory, -1);
  RestartClient();
  // A folded bar keeps its place in hudRects as an empty rectangle, so the index stays valid.
  EXPECT_TRUE(MainBar().Empty());
  EXPECT_TRUE(ali.Shows("HP: "));
}

TEST_F(HudTest, TheLayoutEditorStoresOnlyOnEnter) {
  const Vec2 bar = ali.PlaceOf("HP: ");
  for (const Key key : {Key::Escape, Key::Enter}) {
    // On the second pass this shows that leaving with Escape stored nothing.
    EXPECT_FALSE(Prefs().Has("Saltmere.Arayuz.hpbar.x"));
    UiLayout::Begin();
    ali.Steps(2);
    ali.Drag(bar, bar + Vec2(85, 0));
    ali.Press(key);
  }
  EXPECT_NEAR(Prefs().GetFloat("Saltmere.Arayuz.hpbar.x"), 100, 0.01);
}

TEST_F(HudTest, WindowsOpenAndCloseByTheirKeys) {
  // The pointers lead to the live rectangles, which are empty whenever their window is closed.
  for (const auto& [action, drawn] : {std::pair{GameAction::ShipWindow, &Open().shipWindowRect},
                                      {GameAction::Quests, &Open().questWindowRect}}) {
    for (const Key closer : {KeyBindings::Get(action), Key::Escape}) {
      ali.Press(KeyBindings::Get(action));
      EXPECT_FALSE(drawn->Empty());
      ali.Press(closer);
      EXPECT_TRUE(drawn->Empty());
    }
  }
}

TEST_F(HudTest, TheJumpKeyCrossesAtAnEdge) {
  Place(ali.OnServer(), 0, 200, 100.4f);
  world.Run(1s);
  EXPECT_TRUE(ali.Shows("Harita 1-2 haritasına geç"));
  ali.Press(KeyBindings::Get(GameAction::MapJump));
  EXPECT_EQ(MapData::Get(ali.OnServer().Map()).name, "Harita 1-2");
}

TEST_F(HudTest, TheRangeLabelsKeepOffTheMinimapAtAnEdge) {
  // The scout brings up the range labels, and using one needs it in stock on the server first.
  ali.OnServer().stock.Set(StockScout, 1);
  ali.GetSession().Send(CmdUseItem, ItemScout);
  world.Run(3s);
  ASSERT_TRUE(ali.Shows("Zıpkın Menzili"));
  Place(ali.OnServer(), 0, 200, 100);
  world.Run(1s);
  ali.GetPlatform();
  const Rect minimap = UiLayout::ShapeOfMinimap().frame.Scaled(UiScale::SOf(UiGroup::Minimap));
  for (const ShownText& label : ali.FindAll("Menzili"))
    EXPECT_FALSE(label.area.Overlaps(minimap)) << label.text;
}

}  // namespace
}  // namespace saltmere
