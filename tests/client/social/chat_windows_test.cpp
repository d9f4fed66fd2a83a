/*
 * Runs the chat, report, moderation and notice windows on real screens joined to one test world.
 * Text is typed and captions are clicked on one player's screen, the world carries the calls
 * through the server, and the result is read from another client's record, the server's state or
 * the toasts. Window rectangles are in general units, while clicks need pixels, so positions pass
 * through a scale on the way. Several screens can live at once, and the shared Gui and UiScale
 * functions name none of them, so GetPlatform of the screen meant is called before they are used.
 */
#include <gmock/gmock.h>

#include "client/social/social_windows.h"
#include "client/ui/ui_layout.h"
#include "client/ui/ui_scale.h"
#include "game/data/stock.h"
#include "game/social/chat_services.h"
#include "game/social/protocol.h"
#include "platform/core/preferences.h"
#include "platform/input/input.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

Windows& WindowsOf(TestScreen& screen) { return screen.GetSession().windows; }

bool Toasted(TestScreen& screen, std::string_view text) {
  for (const Toast& toast : WindowsOf(screen).toasts) {
    if (toast.text == text) return true;
  }
  return false;
}

// From general units.
Vec2 Pixels(TestScreen& screen, Vec2 point) {
  // Called for its effect and not its result: the scale on the next line is asked for without
  // naming a screen.
  screen.GetPlatform();
  return point * UiScale::SOf(UiGroup::General);
}

std::string ClipboardOf(TestScreen& screen) {
  screen.GetPlatform();
  return Gui::GetInput().Clipboard();
}

class ChatWindowsTest : public testing::Test {
 protected:
  void AliSays(const std::string& text) {
    // The lines are kept a second apart, so that two in a row both get through.
    world.Skip(1s);
    ali.Send(CmdChatSay, text);
    world.Step();
  }
  // Counted from the window's top right corner.
  Vec2 InHeader(float fromRight) {
    // The rectangle is read anew on each call, so the point stays in the header after a move. With
    // the right edge at 392, fromRight = 40 gives x = 352, and 13 units down is within the header.
    const Rect window = WindowsOf(veli).chatRect;
    return Pixels(veli, {window.Right() - fromRight, window.y + 13});
  }

  // The world is declared first because both clients are built from it, and it is destroyed after
  // them.
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestScreen veli{world, "Veli"};
};

TEST_F(ChatWindowsTest, WritesInPublicAndInPrivate) {
  const auto& heard = ali.Record(TargetChatRpc);
  veli.Fill("chat_input", " selam ");
  veli.Press(Key::Enter);
  // The blanks around the word are dropped before it is sent.
  EXPECT_EQ(std::get<0>(heard.at(0)).text, "selam");
  // A click on one's own name opens no menu, so there is nothing to write to oneself with.
  veli.Click("Veli:");
  EXPECT_FALSE(veli.Shows("Özel Mesaj"));

  AliSays("merhaba");
  veli.Click("Ali:");
  EXPECT_FALSE(veli.Shows("Banla"));
  veli.Click("Özel Mesaj");
  // No field is clicked first: choosing the private message has to put the cursor in the input
  // already.
  veli.Type("gizli");
  veli.Press(Key::Enter);
  EXPECT_TRUE(veli.Shows("Veli → Ali:"));
  EXPECT_EQ(std::get<0>(heard.back()).text, "gizli");
  // Sending leaves the input active. Escape then ends the typing, and the private mode itself
  // lasts until its cross is clicked.
  EXPECT_TRUE(veli.Screen().Social().chat.ChatTyping());
  veli.Press(Key::Escape);
  EXPECT_FALSE(veli.Screen().Social().chat.ChatTyping());
  veli.Click("✕");
  EXPECT_FALSE(veli.Shows("Özel → Ali"));
}

TEST_F(ChatWindowsTest, EscapeClosesTheLanguageListBeforeItCallsOffAnAttack) {
  // The attack is set up on the server directly, so the only open question is what each Escape
  // closes.
  veli.OnServer().target = veli.OnServer().attackTarget = &ali.OnServer().AsTarget();
  veli.OnServer().attacking = true;
  veli.Click("▾");
  ASSERT_TRUE(veli.Shows("Mesajları şu dilde göster:"));
  veli.Press(Key::Escape);
  EXPECT_FALSE(veli.Shows("Mesajları şu dilde göster:"));
  EXPECT_TRUE(veli.OnServer().attacking);
  veli.Press(Key::Escape);
  EXPECT_FALSE(veli.OnServer().attacking);
}

TEST_F(ChatWindowsTest, ATranslatedLineIsCopiedReportedAndPunishedAsItWasWritten) {
  TestScreen admin(world, "ADMIN");
  veli.Click("▾");
  veli.Click("Русский");
  EXPECT_EQ(veli.OnServer().State<ChatState>().chatLang, "RU");
  AliSays("merhaba");
  // The translation is sent by hand for message 1, the line Ali has just said; from here on the
  // screen shows another text than the one written.
  veli.OnServer().Send(TargetChatTranslatedRpc, 1, "Привет");
  veli.Steps(2);
  veli.Hover(veli.PlaceOf("Привет"));
  EXPECT_TRUE(veli.Shows("*"));
  EXPECT_TRUE(veli.Shows("Çevrildi. Aslı: merhaba"));
  veli.ClickAt(veli.PlaceOf("Привет"), RightButton);
  EXPECT_FALSE(veli.Shows("Çevrildi. Aslı: merhaba"));
  veli.Click("Aslını kopyala");
  EXPECT_EQ(ClipboardOf(veli), "merhaba");

  world.Skip(2s);
  veli.Click("Ali:");
  veli.Click("Şikayet Et");
  // A reason of blanks alone must not be sent, so the window has to stay open after the click.
  veli.Type("  ");
  veli.Click("Gönder");
  EXPECT_TRUE(WindowsOf(veli).reportOpen);
  veli.Fill("report_input", "küfür");
  veli.Click("Gönder");
  EXPECT_TRUE(Toasted(veli, "Şikayetin iletildi. Teşekkürler!"));
  EXPECT_TRUE(Toasted(admin, "Yeni şikayet: Veli → Ali"));
  // The moderator gets the words as they were written, not the translation that the reporter was
  // looking at.
  EXPECT_EQ(admin.Screen().Social().reports.Reports().at(0).quote, "merhaba");

  admin.Click("Ali [1]:");
  admin.Click("Banla ▶");
  admin.Click("1 saat");
  EXPECT_EQ(ali.LastToast(), "Hesabın 01.03.2026 16:00 tarihine kadar banlandı.");
}

TEST_F(ChatWindowsTest, AModeratorReadsPrivateLinesAndReplaysAReport) {
  // Sent before the admin's screen is made, so he reads it from what the server has kept.
  ali.Send(CmdChatPrivate, "Veli", "gizli söz");
  TestScreen admin(world, "ADMIN");
  SocialWindows& social = admin.Screen().Social();
  social.playerMenu.OpenModMenu("Ali", 1, {600, 300});
  admin.Step();
  admin.Click("Özel Mesajları");
  admin.Click("Veli  [ID 2]");
  EXPECT_TRUE(admin.Shows("[01.03 15:00] Ali: gizli söz"));

  social.chat.ToggleChatVisible();
  // The same report is shown twice, and after ToggleChatVisible, so its quote must become readable
  // even then.
  for (int i = 0; i < 2; ++i)
    social.chat.ShowReport(
        {.id = 4, .fromName = "Veli", .targetId = 1, .targetName = "Ali", .quote = "eski söz"});
  admin.Step();
  EXPECT_TRUE(admin.Shows("eski söz"));
  EXPECT_EQ(social.chat.log.chatLines.size(), 3u);
}

TEST_F(ChatWindowsTest, KeepsItsPlaceSizeAndLockAndCountsLinesWhileMinimised) {
  const Rect home = WindowsOf(veli).chatRect;
  veli.Drag(InHeader(200), InHeader(200) + Pixels(veli, {100, -300}));
  const Rect moved = WindowsOf(veli).chatRect;
  EXPECT_NEAR(moved.y, home.y - 300, 1);
  // The grip is taken 5 units inside the lower right corner and dragged to the window's own top
  // left. That would leave almost nothing, so the size stops at 260 by 140 while the corner stays.
  veli.Drag(Pixels(veli, {moved.Right() - 5, moved.Bottom() - 5}), Pixels(veli, moved.Position()));
  const Rect small = WindowsOf(veli).chatRect;
  EXPECT_EQ(small.Size(), Vec2(260, 140));
  EXPECT_NEAR(small.y, moved.y, 0.01);
  // The button 40 units from the right edge locks the window; after the restart the same kind of
  // drag no longer moves it.
  veli.ClickAt(InHeader(40));

  veli.Restart();
  veli.LogIn("Veli");
  veli.Drag(InHeader(200), InHeader(100));
  EXPECT_EQ(WindowsOf(veli).chatRect, small);

  // The button 15 units from the right edge folds the window up, and the same spot unfolds it.
  veli.ClickAt(InHeader(15));
  AliSays("bir");
  AliSays("iki");
  EXPECT_TRUE(veli.Shows("Sohbet  (2 yeni)"));
  veli.ClickAt(InHeader(15));
  EXPECT_TRUE(veli.Shows("iki"));
}

TEST_F(ChatWindowsTest, ALayoutLargerThanTheScreenIsDrawnFromItsCorner) {
  TestScreen can(world, ScreenOptions{.size = {960, 540}});
  can.GetPlatform();
  // Written before the login, so that the window is first laid out from them. 9000 is far more
  // than the screen of 960 by 540 can hold.
  Gui::Prefs().SetFloat("Saltmere.Sohbet.w", 9000);
  Gui::Prefs().SetFloat("Saltmere.Sohbet.h", 9000);
  can.LogIn("Can");
  EXPECT_EQ(WindowsOf(can).chatRect.Position(), Vec2(0, 0));
}

TEST_F(ChatWindowsTest, OnASmallScreenTheFirstWindowStandsClearOfTheHud) {
  const auto clear = [](TestScreen& screen) {
    const Windows& windows = WindowsOf(screen);
    for (const Rect& part : windows.hudRects) {
      // The parts of the HUD have a scale of their own and must be converted first, or the overlap
      // would mix two units.
      if (UiScale::ToGeneral(part, UiGroup::Hud).Overlaps(windows.chatRect)) return false;
    }
    return true;
  };
  EXPECT_EQ(WindowsOf(veli).chatRect.Size(), Vec2(380, 250));
  EXPECT_EQ(WindowsOf(veli).chatRect.Bottom(), UiScale::H() - 12);
  EXPECT_TRUE(clear(veli));

  TestScreen can(world, ScreenOptions{.size = {1280, 720}});
  can.LogIn("Can");
  can.Steps(2);
  EXPECT_TRUE(clear(can));
  // The window may shrink to find room, but not below the least height that dragging allows.
  EXPECT_GE(WindowsOf(can).chatRect.height, 140);
}

TEST_F(ChatWindowsTest, ANewBoardOpensItsWindowAndItsCodeCanBeCopied) {
  EXPECT_TRUE(WindowsOf(veli).noticeRect.Empty());
  world.JoinAdmin().Send(CmdAdminNoticePublish, {R"({"lines":[{"text":"KOD123","copy":true}]})"});
  veli.Step();
  const Rect window = WindowsOf(veli).noticeRect;
  EXPECT_EQ(window.Size(), Vec2(380, 120));
  // The copy button, counted from the window's corner: 27 units from the right edge of 380 and 42
  // down.
  veli.ClickAt(Pixels(veli, window.Position() + Vec2(353, 42)));
  EXPECT_TRUE(Toasted(veli, "Kopyalandı: KOD123"));
  EXPECT_EQ(ClipboardOf(veli), "KOD123");

  veli.Drag(veli.PlaceOf("Duyurular"), veli.PlaceOf("Duyurular") + Pixels(veli, {-200, 50}));
  veli.Click("X");
  // The board that was closed is sent again unchanged, and that must not open it a second time.
  world.Server().ChatRules().notices.TargetNoticeBoard(veli.OnServer());
  veli.Steps(2);
  EXPECT_TRUE(WindowsOf(veli).noticeRect.Empty());

  world.Restart();
  veli.Restart();
  veli.LogIn("Veli");
  // Of the drag, 200 to the left and 50 down, only the sideways part is found after the restart; y
  // is what it was at first.
  EXPECT_NEAR(WindowsOf(veli).noticeRect.x, window.x - 200, 1);
  EXPECT_EQ(WindowsOf(veli).noticeRect.y, window.y);
  // A board without lines leaves no window.
  world.JoinAdmin().Send(CmdAdminNoticePublish, {"{}"});
  veli.Step();
  EXPECT_TRUE(WindowsOf(veli).noticeRect.Empty());
}

TEST_F(ChatWindowsTest, OnAPhoneTheBoardStandsClearOfTheBarsAndTheMinimap) {
  TestScreen can(world, "Can", ScreenOptions{.phone = true});
  const auto clear = [&can] {
    const Windows& windows = WindowsOf(can);
    can.GetPlatform();
    const Rect minimap = UiScale::ToGeneral(UiLayout::ShapeOfMinimap().frame, UiGroup::Minimap);
    // An empty rectangle overlaps nothing, so a window that never opened would pass as clear; it
    // is counted as a failure here.
    bool overlaps = windows.noticeRect.Empty() || windows.noticeRect.Overlaps(minimap);
    for (const Rect& part : windows.hudRects)
      overlaps |= UiScale::ToGeneral(part, UiGroup::Hud).Overlaps(windows.noticeRect);
    return !overlaps;
  };
  TestClient& admin = world.JoinAdmin();
  admin.Send(CmdAdminNoticePublish, {R"({"lines":[{"text":"KOD123","copy":true}]})"});
  can.Steps(2);
  EXPECT_TRUE(clear());

  std::string lines = R"({"text":"Hafta sonu iki kat tecrübe puanı"})";
  // Each round doubles the list, 1, 2, 4, 8 and 16 entries, which makes the board far longer than
  // its room.
  for (int i = 0; i < 4; ++i) lines += "," + lines;
  admin.Send(CmdAdminNoticePublish, {R"({"lines":[)" + lines + "]}"});
  can.Steps(2);
  EXPECT_TRUE(clear());
  EXPECT_GE(WindowsOf(can).noticeRect.height, 120);

  const Rect before = WindowsOf(can).noticeRect;
  WindowsOf(can).openCategory = ItemCategory;
  can.Steps(2);
  // Checked first, since the board's staying in place means nothing unless the category has really
  // opened.
  ASSERT_FALSE(WindowsOf(can).popupHeadRect.Empty());
  EXPECT_EQ(WindowsOf(can).noticeRect, before);
}

}  // namespace
}  // namespace saltmere
