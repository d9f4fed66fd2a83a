/*
 * Moves cannons and crew between depot and ship through the customize page, by buttons, by
 * dragging and by touch. Tests find things by their visible text, act on them, and then read the
 * server's ship to see what really moved.
 */
#include "cabin.h"
#include "game/data/cannon_db.h"

namespace saltmere {
namespace {

using CannonDB::KingCannon;

constexpr const char* King = "Korsan Kralı Topu";
constexpr const char* DialogTitle = "Kaç adet aktarılsın?";

// Room for fifteen more cannons, and fifty to choose from.
struct Customizing : Cabin {
  explicit Customizing(const ScreenOptions& screen = {}) : Cabin({}, screen) {
    // The ship holds 60, so these 45 set the limit of 15 that the tests meet.
    ali.OnServer().cannonShip.Set(0, 45);
    ali.OnServer().cannonDepot.Set(KingCannon, 50);
    OpenShip("Gemi Özelleştirme");
  }

  int KingsAboard() { return ali.OnServer().ShipCannon(KingCannon); }
  void DropOnShip() { ali.Drag(ali.PlaceOf(King, 0), ali.PlaceOf("GEMİDE")); }
};

TEST_F(Customizing, TheButtonsMoveTheChosenQuantity) {
  ali.Click(King);
  ali.Click("TÜMÜ");
  EXPECT_FALSE(ali.FindAll("15").empty());
  ali.Click("→  Gemiye Aktar");
  EXPECT_EQ(KingsAboard(), 15);
  EXPECT_TRUE(ali.Shows("Gemi dolu (60 top)"));

  ali.ClickNear("5", "TÜMÜ");
  // One step up from the chosen 5 makes 6, and 15 - 6 leaves 9 aboard.
  ali.ClickNear("+", "TÜMÜ");
  ali.Click("←  Depoya Aktar");
  EXPECT_EQ(KingsAboard(), 9);
}

TEST_F(Customizing, ADropOnTheOtherColumnAsksHowMany) {
  // A drop between the two columns moves nothing and asks nothing.
  ali.Drag(ali.PlaceOf(King), ali.PlaceOf("ADET SEÇ"));
  EXPECT_FALSE(ali.Shows(DialogTitle));

  DropOnShip();
  EXPECT_TRUE(ali.Shows("En fazla 15"));
  // The dialog starts at the largest possible amount, so one step down gives 14.
  ali.Click("−");
  ali.Click("Aktar");
  EXPECT_EQ(KingsAboard(), 14);

  ali.Drag(ali.PlaceOf("x 14"), ali.PlaceOf("DEPO"));
  ali.Click("Aktar");
  EXPECT_EQ(KingsAboard(), 0);
}

TEST_F(Customizing, TheDialogShieldsThePageAndAPressBesideItClosesIt) {
  ali.OnServer().cannonShip.Set(0, 60);
  DropOnShip();
  EXPECT_TRUE(ali.Shows("En fazla 0"));
  // With no room the amount is 0, so the button neither moves anything nor closes the dialog.
  ali.Click("Aktar");
  EXPECT_TRUE(ali.Shows(DialogTitle));

  // The first press is used up by closing the dialog, and the cannon page stays. The same press
  // again reaches the tab.
  ali.Click("Yelken");
  EXPECT_FALSE(ali.Shows(DialogTitle));
  EXPECT_TRUE(ali.Shows("Satın aldığın toplar."));
  ali.Click("Yelken");
  EXPECT_TRUE(ali.Shows("Gemide yelken yok."));
}

TEST_F(Customizing, TheCrewViewBorrowsThePageAndGivesItBack) {
  ali.OnServer().crewDepot.Set(0, 2);
  Progress().ship.ToggleCrewWindow();
  ali.Steps(2);
  ali.Click("Görüş +");
  ali.Click("→  Gemiye Aktar");
  EXPECT_EQ(ali.OnServer().EquippedCrewCount(), 1);

  // Closes the crew view first, so that the cannons are shown to be back when the ship window
  // opens.
  Progress().ship.ToggleCrewWindow();
  OpenShip("Gemi Özelleştirme");
  EXPECT_TRUE(ali.Shows(King));
}

struct CustomizingByTouch : Customizing {
  CustomizingByTouch() : Customizing({.phone = true}) {}

  // The first move decides between scrolling and dragging, so it is sent apart from the rest of
  // the way.
  void Swipe(Vec2 from, Vec2 firstStep, Vec2 to) {
    ali.FingerDown(0, from);
    ali.FingerMove(0, from + firstStep);
    ali.FingerMove(0, to);
    ali.FingerUp(0, to);
  }
};

TEST_F(CustomizingByTouch, OnlyASwipeThatBeginsSidewaysDrags) {
  // Mostly downwards, so no drag begins although the finger ends at the same place as in the
  // second swipe.
  Swipe(ali.PlaceOf(King), {5, 40}, ali.PlaceOf("GEMİDE"));
  EXPECT_FALSE(ali.Shows(DialogTitle));
  Swipe(ali.PlaceOf(King), {40, 5}, ali.PlaceOf("GEMİDE"));
  EXPECT_TRUE(ali.Shows(DialogTitle));
}

}  // namespace
}  // namespace saltmere
