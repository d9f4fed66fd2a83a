/*
 * Plays the autopilot window the way a user does, through keys and clicks on visible labels, and
 * checks the result in the texts on screen or in the settings the server holds for the run. One
 * client sits in a fresh world, and that world's clock moves only as far as a test lets it run.
 */
#include "client/autopilot/autopilot_window.h"

#include <gtest/gtest.h>

#include "game/autopilot/run.h"
#include "game/ship/ship_combat.h"
#include "platform/core/preferences.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

class AutopilotWindowTest : public testing::Test {
 protected:
  // Folds the sections above the run time, which is then in view.
  void FoldHunts() {
    for (const char* section : {"Etkinlik", "NPC Gemiler", "Deniz Yaratıkları"}) ali.Click(section);
  }
  // Into the box beside the label, which holds 0.
  void Enter(const char* label, const char* digits) {
    ali.ClickNear("0", label);
    ali.Type(digits);
  }
  const AutopilotSettings& OnServer() { return ali.OnServer().State<AutopilotRun>().ap; }

  TestWorld world;
  TestScreen ali{world, "Ali"};
};

TEST_F(AutopilotWindowTest, StartsATimedRunAndRemembersItOverARestart) {
  ali.Press(Key::Y);
  EXPECT_TRUE(ali.Shows(
      "Bugünkü kalan kullanım hakkı: 2 sa 0 dk  /  günlük 2 sa  (VIP ile +4 sa)  •  00:00'da yenilenir"));
  FoldHunts();
  Enter("Saat", "1");
  Enter("Dakika", "30");
  ali.Click("Başlat");
  EXPECT_TRUE(ali.Shows("Yardımcı Kaptan dümende! (1 sa 30 dk)"));
  // A click on the sea steers the ship by hand, which has to end the run and give that as the
  // reason.
  ali.ClickAt({1400, 600});
  EXPECT_TRUE(ali.Shows("Yardımcı Kaptan durdu (Elle yönlendirildi)"));

  // Only stored settings can outlive this, so the total shown later proves that the 1 and the 30
  // typed above were saved.
  ali.Restart();
  world.Run(1s);
  ali.LogIn("Ali");
  ali.Press(Key::Y);
  EXPECT_TRUE(ali.Shows("Toplam: 1 sa 30 dk"));
}

TEST_F(AutopilotWindowTest, ListsAreEditedWithoutClicksFallingThroughThePopup) {
  ali.Press(Key::Y);
  ali.Click("Etkinlik");
  // Three names are picked while the popup is open, giving Calico Mike, Rackham, Korsan Gemisi.
  // Removing the first and moving the last up leaves Korsan Gemisi, Rackham, and the count 2 has
  // to travel with Rackham.
  for (const char* label : {"NPC ekle", "Calico Mike", "Rackham", "Korsan Gemisi", "NPC ekle"})
    ali.Click(label);
  Enter("Rackham", "2");
  ali.ClickNear("X", "Calico Mike");
  ali.ClickNear("▲", "Korsan Gemisi");
  ali.ClickNear("Elit Gülle", "Gülle 1. tercih");
  ali.Click("Yok");
  ali.Click("Başlat");
  EXPECT_EQ(OnServer().npcList, (std::vector<std::string>{"Korsan Gemisi", "Rackham"}));
  EXPECT_EQ(OnServer().npcCounts, (std::vector{0, 2}));
  EXPECT_EQ(OnServer().cannon2, -1);
  // No step above meant to touch these switches, so a click that reached the window under the
  // popup would show here.
  EXPECT_TRUE(OnServer().monsterOn && OnServer().serpentOn && !OnServer().cannonAutoBuy);
}

TEST_F(AutopilotWindowTest, NothingStartsOrIsStoredWithoutWork) {
  ali.Press(Key::Y);
  FoldHunts();
  ali.Click("Pırıltı Toplama");
  ali.Click("Başlat");
  ali.Click("İptal");
  EXPECT_FALSE(ali.OnServer().autopilotOn);
  // The key has to be missing altogether; defaults written by the refused start or by the cancel
  // would fail as well.
  EXPECT_FALSE(ali.GetPlatform().Prefs().Has(AutopilotWindow::ApPrefsKey));
}

TEST_F(AutopilotWindowTest, ARunCanEndByQuittingTheGame) {
  ali.Press(Key::Y);
  FoldHunts();
  Enter("Dakika", "1");
  ali.ClickNear("▶", "Yardımcı Kaptanı durdur");
  ali.Click("Başlat");
  // The run lasts one minute: 55 s is still inside it, 75 s is past it.
  world.Run(55s);
  EXPECT_TRUE(ali.InGame());
  world.Run(20s);
  EXPECT_FALSE(ali.InGame());
  // Still one connection, so leaving the game was not followed by a new login.
  EXPECT_EQ(ali.connectionCount, 1);
}

}  // namespace
}  // namespace saltmere
