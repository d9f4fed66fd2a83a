/*
 * Takes the login window through its whole life: typing a name, saved accounts, dropped
 * connections, the local host, updates, registration and password resets. A test builds a world,
 * puts one or more screens on it and works them by field names and visible texts, then looks at
 * the shown messages, the saved list or the number of connections opened. Restarting a screen
 * keeps its home folder, which is how the stored state is checked. Most waits run on the world's
 * clock, but mail and the proof of work need real time and are polled instead.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "client/login/notes_panel.h"
#include "game/account/account_services.h"
#include "platform/core/crypto.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"
#include "support/client/test_screen.h"
#include "support/mail_relay.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr const char* Reconnecting = "Bağlantı koptu, yeniden bağlanılıyor...";

// Enters the login by keyboard and gives the server a moment to answer. The outcome is left to the
// caller, so it also serves for refused logins.
void TypeLogin(TestScreen& screen, const std::string& name,
               const std::string& password = TestWorld::Password) {
  screen.Fill("login_user", name);
  screen.Fill("login_pass", password);
  screen.Press(Key::Enter);
  screen.world.Run(0.2s);
}

// Closes the connection from the client's end without marking it as a logout, so the login takes
// it for a loss and starts to reconnect. The two steps let it notice.
void Drop(TestScreen& screen) {
  screen.Client().Net()->Close();
  screen.Steps(2);
}

// The mark has to be set before the connection closes; otherwise the client would treat the
// closing as a drop and log in again.
void Quit(TestScreen& screen) {
  screen.Client().Login().UserLogout = true;
  Drop(screen);
}

// Keeps the list's own order, which the tests rely on: the account used last stands at the end.
std::vector<std::string> SavedNames(TestScreen& screen) {
  std::vector<std::string> names;
  for (const SavedAccount& account : screen.Client().Login().saved.Items()) names.push_back(account.user);
  return names;
}

// Mail and the proof of work take real time, during which the world's clock is to move little.
bool ComesToShow(TestScreen& screen, std::string_view text) {
  // Polls in real time and moves the world by just a millisecond for each look, so that the game's
  // own timeouts do not run out meanwhile.
  return WaitUntil([&] {
    screen.world.Skip(1ms);
    return screen.Shows(text);
  });
}

TEST(Login, NeedsANameAndTheRightPassword) {
  TestWorld world;
  world.Account("Kaptan");
  TestScreen screen(world);
  // A name of blanks and an empty password are both stopped in the window, before a connection is
  // opened.
  TypeLogin(screen, "  ");
  TypeLogin(screen, "Kaptan", "");
  EXPECT_EQ(screen.connectionCount, 0);

  TypeLogin(screen, "Kaptan", "yanlış");
  EXPECT_TRUE(screen.Shows("Şifre yanlış.")) << screen.AllText();
  // A refused login is not saved. The next one succeeds although its name is typed with blanks
  // around it, which are trimmed.
  EXPECT_THAT(SavedNames(screen), ElementsAre());
  TypeLogin(screen, " Kaptan ");
  EXPECT_TRUE(screen.InGame());
  EXPECT_FALSE(screen.Shows("SALT MERE"));
}

TEST(Login, ASavedAccountLogsInWithOneClickAfterARestart) {
  TestWorld world;
  TestScreen screen(world, "Kaptan");
  screen.Restart();
  const std::string preferences = screen.home.Read("preferences.json");
  // The password must not stand in the preferences, neither as typed nor merely encoded as Base64.
  EXPECT_THAT(preferences, Not(HasSubstr(TestWorld::Password)));
  EXPECT_THAT(preferences, Not(HasSubstr(ToBase64(TestWorld::Password))));
  // Cleared first, so that a missing key file gives the mode 0 and fails. The mode 0600 lets only
  // the file's owner read and write it.
  struct stat key {};
  stat(screen.home.Path("password.key").c_str(), &key);
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  EXPECT_EQ(screen.FindAll("Test Sunucusu").size(), 2u);
  screen.Click("Kaptan", 0);
  world.Run(0.2s);
  EXPECT_TRUE(screen.InGame());
}

TEST(Login, TheSavedListFollowsTicksRenamesAndDeletes) {
  TestWorld world;
  TestScreen screen(world);
  // "ali" and "ALI" are one account, while "Alim" is another. The third login moves the first
  // entry to the end under its latest spelling, which gives "Alim", "ALI".
  for (const char* name : {"ali", "Alim", "ALI"}) {
    screen.LogIn(name);
    Quit(screen);
  }
  EXPECT_THAT(SavedNames(screen), ElementsAre("Alim", "ALI"));

  // The rename finds the entry saved as "ALI" although the spelling differs, and also changes the
  // name filled in for the next login.
  screen.Client().Login().OnRenamed("Ali", "Veli");
  screen.Restart();
  EXPECT_THAT(SavedNames(screen), ElementsAre("Alim", "Veli"));
  EXPECT_EQ(screen.Client().Login().username, "Veli");

  const int connections = screen.connectionCount;
  // The cross lies on the row, and a click on the row would log in. The unchanged count shows that
  // only the removal happened.
  screen.ClickNear("✕", "Alim");
  EXPECT_EQ(screen.connectionCount, connections);
  // Clears the tick for saving accounts. It stays cleared over the restart, so the guest who logs
  // in afterwards is not added.
  screen.Click("Hesabı kaydet");
  screen.Restart();
  screen.LogIn("Misafir");
  EXPECT_THAT(SavedNames(screen), ElementsAre("Veli"));
}

// Told apart as the server tells names: "IRMAK" and "ırmak" are one login, and the account's rename, which
// the server gives in its own spelling, follows the one saved as it was typed.
TEST(Login, TheSavedListKnowsANameHoweverItsIIsTyped) {
  TestWorld world;
  TestScreen screen(world);
  for (const char* name : {"IRMAK", "ırmak"}) {
    screen.LogIn(name);
    Quit(screen);
  }
  // The second spelling took over the entry of the first instead of adding a row.
  EXPECT_THAT(SavedNames(screen), ElementsAre("ırmak"));

  screen.Client().Login().OnRenamed("Irmak", "Nehir");
  screen.Restart();
  EXPECT_THAT(SavedNames(screen), ElementsAre("Nehir"));
  EXPECT_EQ(screen.Client().Login().username, "Nehir");
}

TEST(PasswordVault, ReadsBothFormsAndGivesNothingForDamage) {
  const TempDir home;
  const PasswordVault vault(home.Path("key"), false);
  const std::string stored = vault.Obf("şifre");
  EXPECT_EQ(vault.Deobf(stored), "şifre");
  // Storing the same password twice gives different texts, so stored forms cannot be compared to
  // see whether two passwords are equal.
  EXPECT_NE(vault.Obf("şifre"), stored);
  // The second stored form, which reads back although this vault's key file is new.
  EXPECT_EQ(vault.Deobf("NhR2UA=="), "1234");

  std::string altered = stored;
  // Picks a letter that is certain to differ and is still valid Base64, so that the damage lies in
  // the content and not in the encoding.
  altered[25] = altered[25] == 'A' ? 'B' : 'A';
  // In turn: one changed character, a text cut short, characters outside Base64, and valid Base64
  // that was never stored. Each must give an empty password rather than garbage.
  for (const std::string& damaged : {altered, stored.substr(0, 12), std::string("%%"), std::string("////")}) {
    EXPECT_EQ(vault.Deobf(damaged), "") << damaged;
  }
  // A vault with another key file cannot read the text, and answers as it does to damage.
  EXPECT_EQ(PasswordVault(home.Path("another"), false).Deobf(stored), "");
}

TEST(Login, ADropIsRetriedSixTimesFourSecondsApart) {
  TestWorld world;
  TestScreen screen(world, "Kaptan");
  screen.serverReachable = false;
  // The first login has already counted one connection, so the count starts again for the retries.
  screen.connectionCount = 0;
  Drop(screen);
  // The first try does not come at once. It falls within the next four seconds, and six tries four
  // seconds apart fit easily into the minute after it, so the count of 6 shows that the client
  // gave up.
  world.Run(0.8s);
  EXPECT_EQ(screen.connectionCount, 0);
  world.Run(4s);
  EXPECT_EQ(screen.connectionCount, 1);
  EXPECT_TRUE(screen.Shows(Reconnecting));
  world.Run(60s);
  EXPECT_EQ(screen.connectionCount, 6);

  // After the last try the form is back, and a login by hand reports the unreachable server at
  // once.
  screen.Click("Giriş Yap");
  EXPECT_TRUE(screen.Shows("Sunucuya ulaşılamıyor, adresi kontrol et."));
}

TEST(Login, ReconnectingOutwaitsAStaleLoginButNotARefusalOrAQuit) {
  TestWorld world;
  TestScreen screen(world, "Kaptan");
  Drop(screen);
  // Takes the account while the screen is disconnected, as a server would that still holds the
  // lost login. The refusal is shown, but the retries go on until the other client has left.
  TestClient& stale = world.Join("Kaptan");
  world.Run(2s);
  EXPECT_TRUE(screen.Shows("Bu hesap zaten oyunda."));
  stale.Leave();
  world.Run(5s);
  ASSERT_TRUE(screen.InGame());

  screen.connectionCount = 0;
  // Ten seconds would be enough for two retries, so none at all means that a logout is final.
  Quit(screen);
  world.Run(10s);
  EXPECT_EQ(screen.connectionCount, 0);

  screen.LogIn("Kaptan");
  // The retry logs in with the password held here. The count of 2 is the login and one retry: a
  // wrong password ends the retries, though thirty seconds had room for more.
  screen.Client().Login().password = "eskimiş";
  Drop(screen);
  world.Run(30s);
  EXPECT_EQ(screen.connectionCount, 2);
  EXPECT_TRUE(screen.Shows("Şifre yanlış."));
}

TEST(Login, TheLocalHostNeedsNoPasswordAndStopsWhenItRefusesItsClient) {
  TestWorld world;
  // Without the developer option there is no button for the local host.
  EXPECT_FALSE(TestScreen(world).Shows("Yerel Test"));
  TestScreen screen(world, {.dev = true});
  screen.Fill("login_user", "ab");
  screen.Click("Yerel Test");
  world.Run(0.2s);
  // The name is too short, so the store returns its message, and the window must show that same
  // text.
  EXPECT_TRUE(screen.Shows(*AccountStore::ValidateName("ab"))) << screen.AllText();

  screen.Fill("login_user", "Kaptan");
  screen.Click("Yerel Test");
  world.Run(0.2s);
  EXPECT_TRUE(screen.InGame());
  // Logins to the local host are not kept in the saved list.
  EXPECT_THAT(SavedNames(screen), ElementsAre());
}

// Each refusal of the login ends the local host's connection, and so stops the host.
TEST(Login, ALocalHostWhoseStopTheDiskHoldsUpIsTriedAgainInTheFramesUntilAllIsSaved) {
  TestWorld world;
  TestScreen screen(world, {.dev = true});
  // The first three tries to save fail. Two of them are made within the first six seconds, about
  // five apart.
  screen.hostSavesFailing = 3;
  screen.Fill("login_user", "ab");
  screen.Click("Yerel Test");
  world.Run(4s);
  EXPECT_EQ(screen.hostSaveTries, 1);
  world.Run(2s);
  EXPECT_EQ(screen.hostSaveTries, 2);

  // A new start is refused while the old host still has unsaved data. The third try fails as well,
  // the fourth saves everything, and the count then stays at 4.
  screen.Click("Yerel Test");
  world.Run(0.2s);
  EXPECT_TRUE(screen.Shows("Yerel sunucu son oyunu henüz kaydedemedi; kayıt klasöründe yer açın."))
      << "it still holds the save folder";
  world.Run(5s);
  EXPECT_EQ(screen.hostSaveTries, 4);
  world.Run(10s);
  EXPECT_EQ(screen.hostSaveTries, 4) << "once all is saved it is let go";

  // The refused name stops the host once more, and its first save, the fifth in all, fails.
  // Quitting has to try again by itself before it reports success.
  screen.hostSavesFailing = 1;
  screen.Click("Yerel Test");
  world.Run(0.2s);
  EXPECT_EQ(screen.hostSaveTries, 5);
  EXPECT_TRUE(screen.Client().Quit()) << "the quitting program waits for it";
}

std::string Where(const Rect& r) { return fmt::format("({}, {}) {} x {}", r.x, r.y, r.width, r.height); }

// A text that overlaps a button lies within it, as its label; any other stays clear of it.
void ExpectNoTextCoversAButton(TestScreen& screen) {
  const Platform& platform = screen.GetPlatform();
  for (const ShownText& text : platform.ShownTexts()) {
    for (const Rect& button : platform.ShownButtons()) {
      // Half a pixel is taken off the far corner, so that a label reaching exactly to the button's
      // edge still counts as within.
      const bool within = button.Contains(text.area.Position()) &&
                          button.Contains(text.area.Position() + text.area.Size() - Vec2(0.5f));
      EXPECT_TRUE(!text.area.Overlaps(button) || within)
          << '"' << text.text << "\" at " << Where(text.area) << " covers the button at " << Where(button);
    }
  }
}

// The refusal where a server holds the save folder takes three lines, and one may take many more: the window
// grows for it, and past a few lines it scrolls.
TEST(Login, NoTextOfTheWindowCoversAControlHoweverLongTheStatus) {
  const TempDir home;
  const std::string refusal = RefusalOfAHeldSaveFolder(home.Path("Saves"));
  EXPECT_THAT(refusal, HasSubstr("Yerel sunucu başlatılamadı: "));
  EXPECT_THAT(refusal, HasSubstr("baska bir sunucu kullaniyor"));
  std::string longest;
  // Twelve refusals in a row are far more than the window can grow for, which forces the status to
  // scroll.
  for (int i = 0; i < 12; ++i) longest += refusal + " ";
  longest.pop_back();

  TestWorld world;
  // Both lengths on both kinds of screen, each with a new screen so that no earlier status is left
  // in it.
  for (const bool phone : {false, true}) {
    for (const std::string& status : {refusal, longest}) {
      TestScreen screen(world, ScreenOptions{.phone = phone, .dev = true});
      // Makes the local host fail to start with this text. The name and password are filled in
      // directly, as only the layout is under test.
      screen.hostRefusal = status;
      screen.Client().Login().username = "Kaptan";
      screen.Client().Login().password = "yelken";
      screen.Step();
      screen.Click("Yerel Test");
      screen.Step();
      SCOPED_TRACE(fmt::format("{} characters on a {}", Count(status), phone ? "phone" : "desktop"));
      ASSERT_EQ(screen.FindAll(status).size(), 1u) << screen.AllText();
      EXPECT_TRUE(screen.Shows("Güncellemeyi Kontrol Et"));
      ExpectNoTextCoversAButton(screen);
    }
  }

  // The code of a registration is the tallest step, and on the phone it leaves the statuses the least room:
  // the window stays on the screen, whole from its title to the update check's own status below its button,
  // and the status scrolls sooner.
  const Vec2 phone{1280, 720};
  // Finds the button by the place of its label. The empty rectangle at the end only satisfies the
  // return type, after the failure is recorded.
  const auto check = [](TestScreen& screen) {
    const Vec2 label = screen.PlaceOf("Güncellemeyi Kontrol Et");
    for (const Rect& button : screen.GetPlatform().ShownButtons()) {
      if (button.Contains(label)) return button;
    }
    ADD_FAILURE() << "no button under the update check's label";
    return Rect{};
  };
  // Taken from the first pass, whose status is empty, and used as the measure for the second.
  std::optional<Rect> title, button;
  for (const std::string& status : {std::string(), longest}) {
    TestScreen screen(world, ScreenOptions{.phone = true});
    ASSERT_EQ(screen.GetPlatform().ScreenSize(), phone);
    LoginUI& login = screen.Client().Login();
    // Goes straight to the code step without mail. The mode is chosen first and the step set after
    // it.
    login.SetMode(LoginUI::ModeRegister);
    login.step = LoginUI::Step::Code;
    login.handshake.LastError = status;
    screen.Steps(2);
    SCOPED_TRACE(fmt::format("{} characters at the code of a registration", Count(status)));
    ASSERT_EQ(screen.FindAll("SALT MERE").size(), 1u) << screen.AllText();
    const Rect shownTitle = screen.FindAll("SALT MERE")[0].area, shownButton = check(screen);
    // The first, with the hint alone, is whole; the screen's edge would cut either short.
    if (!title) {
      title = shownTitle;
      button = shownButton;
    }
    EXPECT_EQ(shownTitle.height, title->height);
    EXPECT_EQ(shownButton.height, button->height);
    // Below the button come a gap of 4 and a status 34 high, so on a screen 720 high the button
    // may end at 682 at the latest.
    EXPECT_LE(shownButton.Bottom() + 4 + 34, phone.y) << "the update check's status runs off the screen";
    if (!status.empty()) {
      EXPECT_EQ(screen.FindAll(status).size(), 1u);
    }
    ExpectNoTextCoversAButton(screen);
  }
}

TEST(Login, AnOldClientIsShownTheBanner) {
  TestWorld world;
  const int newest = GameVersion::Current();
  TestScreen screen(world, {.buildNumber = newest - 1});
  // The client learns of the newer version only from the server's answer, so nothing is shown
  // before the first login.
  EXPECT_FALSE(screen.Shows("YENİ SÜRÜM MEVCUT!"));
  TypeLogin(screen, "Kaptan");
  const std::string mine = GameVersion::Text(newest - 1), theirs = GameVersion::Text(newest);
  EXPECT_TRUE(screen.Shows("YENİ SÜRÜM MEVCUT!"));
  EXPECT_TRUE(screen.Shows("Sende: " + mine + "   •   Yeni: " + theirs));
  EXPECT_TRUE(screen.Shows("Oyunun yeni sürümü mevcut! Lütfen yeni sürümü yükleyin. (Sende: " + mine +
                           ", yeni: " + theirs + ")"));
}

TEST(Login, TheBannerTakesItsClickFromTheFieldsThatItCovers) {
  TestWorld world;
  // In a window this low the banner lies over the fields of the registration form, the tallest
  // first step.
  TestScreen screen(world, {.size = Vec2(1024, 560)});
  screen.Click("Kayıt Ol");
  screen.Client().Login().handshake.UpdateRequired = true;
  screen.Step();
  screen.Click("GÜNCELLE");
  // The message comes from the update itself, so it shows that the banner's button got the click
  // and not a field below it.
  EXPECT_TRUE(screen.Shows("Güncelleme sunucusuna ulaşılamadı.")) << screen.AllText();
}

TEST(Login, TheServerPopupShieldsWhatItCoversAndKeepsItsChoice) {
  TestWorld world;
  TestScreen screen(world, {.dev = true});
  screen.Click("▼");
  // The popup is shut by this click, and the local server has not been chosen.
  screen.ClickAt(screen.PlaceOfField("login_user"));
  EXPECT_FALSE(screen.Shows("Yerel Sunucu (editör)"));

  screen.Click("▼");
  // This point is on the popup's row for the local server, with the registration button
  // underneath. The form stays at the login, and the choice is still there after a restart.
  screen.ClickAt(screen.PlaceOf("Kayıt Ol") - Vec2(0, 6));
  EXPECT_TRUE(screen.Shows("Giriş Yap"));
  screen.Restart();
  EXPECT_TRUE(screen.Shows("Yerel Sunucu (editör)"));

  // The stored choice is the local server, which this list does not offer, so it falls back to the
  // first entry. An index past the end does the same, and a host is looked up without the blanks
  // around it.
  ServerList withoutLocal(screen.GetPlatform().Prefs(), {"Kuzey Limanı", "host"}, false);
  EXPECT_EQ(withoutLocal.Selected(), 0);
  withoutLocal.Select(9);
  EXPECT_EQ(withoutLocal.NameOf(" host "), "Kuzey Limanı");
  EXPECT_EQ(withoutLocal.SelectedEntry().name, "Kuzey Limanı");
}

TEST(Login, SidePanelsGiveWayToANarrowScreenAndToThePhonesKeyboard) {
  TestWorld world;
  world.Account("Kaptan");
  // The notes give way first, at a width of 800; at 500 the saved accounts go too.
  TestScreen narrow(world, {.size = Vec2(800, 720)}), narrower(world, {.size = Vec2(500, 720)});
  EXPECT_TRUE(narrow.Shows("Kayıtlı Hesaplar") && !narrow.Shows("Güncelleme Notları"));
  EXPECT_FALSE(narrower.Shows("Kayıtlı Hesaplar"));

  TestScreen phone(world, {.phone = true});
  const auto typeBelow = [&](const char* title, const char* text) {
    // The field lies 28 below its title. While it is being typed in, the keyboard takes the room
    // and the side panels are hidden; Enter puts the keyboard away and they return.
    phone.Tap(phone.PlaceOf(title) + Vec2(0, 28));
    phone.Type(text);
    EXPECT_FALSE(phone.Shows("Kayıtlı Hesaplar"));
    phone.Press(Key::Enter);
  };
  typeBelow("Kullanıcı adı", "Kaptan");
  typeBelow("Şifre", TestWorld::Password);
  EXPECT_TRUE(phone.Shows("••••••") && phone.Shows("Güncelleme Notları"));
  phone.Tap(phone.PlaceOf("Giriş Yap"));
  world.Run(0.2s);
  EXPECT_TRUE(phone.InGame());
}

TEST(Login, NotesOfOnlyMarksAndGapsCountAsNone) {
  // Headings without words and blank lines count as nothing, but a bare dash already counts as a
  // note.
  for (const char* notes : {"", " \r\n", "#\n\n# \n"}) EXPECT_FALSE(NotesPanel(notes).HasNotes()) << notes;
  for (const char* notes : {"# Yeni", "\n- "}) EXPECT_TRUE(NotesPanel(notes).HasNotes()) << notes;
}

class MailedCodeTest : public testing::Test {
 protected:
  // Comes first because the world's options use its certificate file and its settings. The mail
  // settings are written into the world's folder by the prepare step.
  MailRelay relay;
  TestWorld world{{.caFile = relay.CaFile(), .prepare = [this](const TempDir& dir) {
                     dir.Write(Mailer::FileName, relay.SettingsJson());
                   }}};
  TestScreen screen{world};
};

TEST_F(MailedCodeTest, RegisteringLeadsThroughItsHintsToTheSea) {
  screen.Click("Kayıt Ol");
  // Each hint names the next thing missing, so it must not be shown before the field ahead of it
  // is filled. The repeated password must match before the address is asked for.
  const char* const steps[][3] = {
      {"login_user", "Kaptan", "Şifre en az 4 karakter olmalı."},
      {"login_pass", "1234", "Şifreler aynı değil."},
      {"login_pass2", "1234", "Geçerli bir e-posta yaz."},
      {"login_email", "kaptan@example.com", "'Ben bir insanım' kutusunu işaretle."},
  };
  for (const auto& [field, text, hint] : steps) {
    EXPECT_FALSE(screen.Shows(hint));
    screen.Fill(field, text);
    screen.Press(Key::Enter);
    EXPECT_TRUE(screen.Shows(hint)) << hint;
  }
  // All these checks are made in the window, without asking the server.
  EXPECT_EQ(screen.connectionCount, 0);
  screen.Click("Ben bir insanım");
  ASSERT_TRUE(ComesToShow(screen, "(doğrulandı)"));
  screen.Click("Doğrulama Kodu Gönder");
  ASSERT_TRUE(ComesToShow(screen, "Hesabı Oluştur")) << screen.AllText();

  const std::string code = relay.Mails().back().Code();
  // The field takes digits only and no more than the code has: a code 482915 typed as "48a29157"
  // is kept as 482915.
  screen.Fill("login_code", code.substr(0, 2) + "a" + code.substr(2) + "7");
  EXPECT_EQ(screen.Client().Login().code, code);
  screen.Press(Key::Enter);
  EXPECT_TRUE(world.RunUntil([&] { return screen.InGame(); }, 2s)) << screen.AllText();
  EXPECT_THAT(SavedNames(screen), ElementsAre("Kaptan"));
}

TEST_F(MailedCodeTest, AResetEndsInTheLoginFormWithTheNewPassword) {
  world.Account("Kaptan").email = "kaptan@example.com";
  screen.Click("Şifremi unuttum");
  screen.Fill("login_user", "Kaptan");
  // A wrong address is refused by the server, and the form stays, so only the address has to be
  // corrected.
  screen.Fill("login_email", "baska@example.com");
  screen.Press(Key::Enter);
  ASSERT_TRUE(ComesToShow(screen, "Kullanıcı adı ve e-posta eşleşmiyor."));
  screen.Fill("login_email", "kaptan@example.com");
  screen.Click("Sıfırlama Kodu Gönder");
  ASSERT_TRUE(ComesToShow(screen, "Şifreyi Değiştir")) << screen.AllText();

  screen.Fill("login_code", relay.Mails().back().Code());
  screen.Fill("login_new_pass", "pusula");
  // One letter short, which shows the hint. The field keeps the focus, so typing the missing
  // letter completes the password.
  screen.Fill("login_new_pass2", "pusul");
  EXPECT_TRUE(screen.Shows("Şifreler aynı değil."));
  screen.Type("a");
  screen.Press(Key::Enter);
  ASSERT_TRUE(ComesToShow(screen, "Giriş Yap"));
  // Nothing is typed again: the reset leaves the name and the new password filled in.
  screen.Click("Giriş Yap");
  EXPECT_TRUE(world.RunUntil([&] { return screen.InGame(); }, 2s));
}

}  // namespace
}  // namespace saltmere
