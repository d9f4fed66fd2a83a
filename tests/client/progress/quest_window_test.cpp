/*
 * Plays through the quest list, the floating tracker and the spy window on a test client. Tests
 * set quest progress directly on the server's player, step the client so that it arrives, and
 * check the texts shown and the state the server ends up with.
 */
#include "cabin.h"
#include "client/ui/ui_layout.h"
#include "client/ui/ui_scale.h"

namespace saltmere {
namespace {

struct QuestWindows : Cabin {
  QuestWindows() {
    Progress().quests.ToggleQuestWindow();
    ali.Steps(2);
  }
};

TEST_F(QuestWindows, AQuestIsTakenClaimedAndThenGoneFromTheList) {
  ali.Click("İlk Av");
  ali.Click("Görevi kabul et");
  ASSERT_TRUE(ali.Shows("Aktif Görevler (1/2)")) << ali.AllText();
  // The goal isn't reached yet, so this press must leave the quest active.
  ali.Click("Ödülü al");
  EXPECT_EQ(ali.OnServer().quests[0].state, QuestActive);

  // Quest 1 asks for five kills, so a progress of 5 makes it ready to claim.
  ali.OnServer().quests.Set(0, {1, 5, QuestActive});
  ali.Steps(2);
  EXPECT_TRUE(ali.Shows("Hazır! Ödülü al"));
  ali.Click("Ödülü al");
  EXPECT_EQ(ali.OnServer().gold, 1'015'000);
  EXPECT_TRUE(ali.Shows("Tamamlandı ✓"));
  EXPECT_EQ(ali.FindAll("İlk Av").size(), 1u);

  ali.Click("Seyir Defteri");
  // The log puts the newest entry on top: a smaller y is higher up.
  EXPECT_LT(ali.PlaceOf("Görev tamamlandı: İlk Av (").y, ali.PlaceOf("Görev kabul edildi: İlk Av", 0).y);
}

TEST_F(QuestWindows, TheButtonSaysWhyAQuestCannotBeTaken) {
  // Two active quests fill the limit, so no other can be taken until one is given up.
  ali.OnServer().quests.Assign({{1, 0, QuestActive}, {4, 0, QuestActive}});
  ali.Steps(2);
  EXPECT_TRUE(ali.Shows("En fazla 2 aktif görev"));
  ali.Click("Korsanlık Level 2 Sınavı");
  EXPECT_TRUE(ali.Shows("Kilitli"));

  // The exam needs both: enough xp to unlock it, and the place freed by cancelling a quest.
  ali.OnServer().xp = 80'000;
  ali.Click("İlk Av");
  ali.Click("Görevi iptal et");
  ali.Click("Korsanlık Level 2 Sınavı");
  ali.Click("Sınava gir");
  EXPECT_EQ(ali.OnServer().quests[1].id, 20);
}

TEST_F(QuestWindows, TheTrackerReturnsWhereItWasLeftAndLetsGoOfThePointerWhenClosed) {
  ali.OnServer().quests.Assign({{1, 3, QuestActive}});
  ali.Click("Görev penceresini göster");
  ali.Drag(ali.PlaceOf("GÖREVLER"), {300, 300});
  const Vec2 place = ali.PlaceOf("GÖREVLER");
  EXPECT_NEAR(place.x, 300, 2);

  // The restart and new login show that the place is stored and not just held in memory.
  ali.Restart();
  ali.LogIn("Ali");
  ali.Steps(2);
  EXPECT_TRUE(ali.Shows("5 x Iguana öldür (3/5)")) << ali.AllText();
  EXPECT_NEAR(ali.PlaceOf("GÖREVLER").x, place.x, 1);

  const Vec2 close = ali.PlaceNear("X", "GÖREVLER");
  // Title and close button lie 190 layout units apart, which gives the pixels per unit at the
  // present scale. The lock sits 24 units left of the close button.
  const float unit = (close.x - place.x) / 190;
  ali.ClickAt(close - Vec2(24 * unit, 0));
  EXPECT_TRUE(ali.Shows("Kilidi aç"));
  // The tracker is locked now, so the drag must not move it.
  ali.Drag(place, {600, 500});
  EXPECT_NEAR(ali.PlaceOf("GÖREVLER").x, place.x, 1);

  ali.Hover(close);
  EXPECT_TRUE(Open().trackerHover);
  ali.ClickAt(close);
  // The pointer hasn't moved since the click, so closing itself has to clear the flag.
  EXPECT_FALSE(Open().trackerHover);
}

TEST_F(Cabin, TheTrackerFirstOpensClearOfTheMinimapOnEitherProfile) {
  for (const ScreenOptions& options : {ScreenOptions{}, ScreenOptions{.phone = true}}) {
    TestScreen can(world, "Can", options);
    can.Screen().Progress().tracker.ToggleTracker();
    can.Steps(2);
    can.GetPlatform();
    // The minimap has a scale of its own; its frame is converted to general units before the two
    // are compared.
    const Rect minimap = UiScale::ToGeneral(UiLayout::ShapeOfMinimap().frame, UiGroup::Minimap);
    const Rect tracker = can.GetSession().windows.trackerRect;
    // An empty rectangle overlaps nothing, so without these two checks the test could pass with a
    // window that isn't there.
    ASSERT_FALSE(minimap.Empty());
    ASSERT_FALSE(tracker.Empty());
    EXPECT_FALSE(tracker.Overlaps(minimap)) << "phone: " << options.phone;
    EXPECT_GE(tracker.x, 0);
  }
}

TEST_F(Cabin, TheSpyKeepsAskingWhileItsWindowIsOpen) {
  TestClient& veli = world.Join("Veli");
  Progress().spy.ToggleSpy();
  ali.Steps(2);
  // The box starts with "1", which is deleted before the other player's number is typed.
  ali.ClickNear("1", "Oyuncu ID");
  ali.Press(Key::Backspace);
  ali.Type(std::to_string(veli.Id()));
  ali.Click("Ara");
  EXPECT_TRUE(ali.Shows(fmt::format("Veli  (ID {})", veli.Id()))) << ali.AllText();
  EXPECT_TRUE(ali.Shows("Koordinat:"));

  veli.Leave();
  // No further search is clicked: the open window has to notice the departure by asking again.
  world.Run(1.5s);
  EXPECT_TRUE(ali.Shows("Oyunda değil"));
}

}  // namespace
}  // namespace saltmere
