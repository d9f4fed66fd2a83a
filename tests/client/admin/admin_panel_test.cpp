// The panel's frame, and the widgets that its pages share.
#include "client/admin/admin_panel.h"

#include <gtest/gtest.h>

#include "client/admin/admin_widgets.h"
#include "client/ui/game_settings.h"
#include "game/admin/protocol.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

constexpr int WindowsPart = static_cast<int>(UiGroup::Windows);

struct AdminFrame : testing::Test {
  const Rect& Window() { return screen.GetSession().windows.adminRect; }
  Vec2 Size() { return {Window().width, Window().height}; }
  // The point lies 8 units inside the lower right corner. The rectangle is in the windows' own
  // units, so it is scaled to the screen: 592 at a scale of 1.5 is 888.
  Vec2 Grip() { return Vec2(Window().Right() - 8, Window().Bottom() - 8) * UiScale::SOf(UiGroup::Windows); }

  void Reopen() {
    screen.Restart();
    screen.LogIn("ADMIN");
    screen.Press(Key::F2);
  }

  TestWorld world;
  TestScreen screen{world, "ADMIN"};
};

TEST_F(AdminFrame, TheButtonIsNoSeaWhateverTheSizeOfTheWindows) {
  GameSettings::SetUiPartPercent(WindowsPart, 60);
  screen.Steps(2);
  screen.Click("ADMIN");
  EXPECT_TRUE(screen.Shows("ADMİN PANELİ"));
  // Had the click gone through the button to the sea, the ship would have set sail.
  EXPECT_FALSE(screen.OnServer().controller.IsMoving());
}

TEST_F(AdminFrame, TheGripsSizeLastsUntilADoubleClick) {
  screen.Press(Key::F2);
  const Vec2 usual = Size();
  const Vec2 least{AdminSize::AdminMinW, AdminSize::AdminMinH};
  // Dragging almost to the screen's corner asks for far less than the least size, so the panel
  // stops at that. Logging in again shows that the size is kept, and after the double click that
  // the usual one is.
  screen.Drag(Grip(), {10, 10});
  EXPECT_EQ(Size(), least);
  Reopen();
  EXPECT_EQ(Size(), least);

  screen.DoubleClickAt(Grip());
  EXPECT_EQ(Size(), usual);
  Reopen();
  EXPECT_EQ(Size(), usual);
}

TEST_F(AdminFrame, ThePanelGoesWithTheRole) {
  world.Account("yardimci").isSubAdmin = true;
  TestScreen sub(world, "yardimci");
  sub.Press(Key::F2);
  ASSERT_TRUE(sub.Shows("ADMİN PANELİ"));

  // ID 1 is the sub-admin here. Losing the role must close the panel that is already open, and F2
  // must not open it again.
  screen.GetSession().Send(CmdAdminSetSubAdmin, 1, false);
  sub.Steps(4);
  EXPECT_FALSE(sub.Shows("ADMİN PANELİ"));
  sub.Press(Key::F2);
  EXPECT_FALSE(sub.Shows("ADMİN PANELİ"));
}

TEST_F(AdminFrame, OnePickerIsOpenAndOffersWhatTheSearchLeaves) {
  screen.Press(Key::F2);
  screen.Fill("adm_search", "GÜLLE");
  screen.Click("+ Satır Ekle", 0);
  EXPECT_TRUE(screen.Shows("Eklenecek alan yok"));

  // Opening the second picker closes the first, whose message goes. The search leaves five balls
  // in it; the picker stays open between picks and closes once the last is taken.
  screen.Click("+ Satır Ekle", 1);
  EXPECT_FALSE(screen.Shows("Eklenecek alan yok"));
  for (const char* ball : {"Oyuk Gülle", "Elit Gülle", "Yılbaşı Güllesi", "Kar Güllesi", "Buz Güllesi"})
    screen.ClickNear(ball, "Eklenecek alanı seç");
  EXPECT_FALSE(screen.Shows("Eklenecek alan"));
  EXPECT_TRUE(screen.Shows("Uygula ve Kaydet (5)"));
}

TEST(AdminSearch, FoldsInTurkish) {
  EXPECT_TRUE(AdminMatches("İnci", " inci "));
  EXPECT_TRUE(AdminMatches("Işınlanma", "ışın"));
  EXPECT_FALSE(AdminMatches("Işınlanma", "iş"));
}

}  // namespace
}  // namespace saltmere
