#include "gallery/gallery.h"

namespace saltmere {
namespace {

void Greet(TestScreen& screen) {
  LoginUI& login = screen.Client().Login();
  for (const char* name : {"Barbaros", "Kaptan"}) login.saved.Remember(name, "yelken", "saltmere.test");
  login.username = "Kaptan";
  login.password = login.password2 = "yelken";
  login.email = "kaptan@example.com";
  screen.Step();
}

GalleryScene::Script Form(const char* button, LoginUI::Step step) {
  return [=](TestScreen& screen) {
    Greet(screen);
    screen.Click(button);
    screen.Client().Login().step = step;
  };
}

void Refused(TestScreen& screen) {
  Greet(screen);
  screen.Click("Giriş Yap");
  screen.world.Run(1s);
}

void ChooseServer(TestScreen& screen) { screen.Click("▼"); }

void ChooseSavedServer(TestScreen& screen) {
  Greet(screen);
  ChooseServer(screen);
}

// As long a name as an operator may give the server.
constexpr const char* LongServerName = "Marmara ve Ege Kıyıları Sunucusu";

// A refused name ends the local host's first game, whose stop the disk holds up, and the next is refused.
void HostStillSaving(TestScreen& screen) {
  screen.hostSavesFailing = 2;
  screen.Client().Login().username = "ab";
  screen.Step();
  screen.Click("Yerel Test");
  screen.world.Run(0.2s);
  screen.Click("Yerel Test");
  screen.world.Run(0.2s);
}

// A server holds the save folder in the user's data folder, and the local host is refused, saying so in three
// lines.
void LocalHostRefused(TestScreen& screen) {
  const TempDir home;
  screen.hostRefusal = RefusalOfAHeldSaveFolder(home.Path(".local/share/Saltmere/Saves"));
  screen.Client().Login().username = "Kaptan";
  screen.Step();
  screen.Click("Yerel Test");
  screen.world.Run(0.2s);
}

void TypeName(TestScreen& screen) {
  screen.ClickAt(screen.PlaceOf("Kullanıcı adı") + Vec2(0, 26));
  screen.Type("Kaptan");
}

const GalleryScene Scenes[] = {
    {"login", Greet, GalleryScene::Nobody},
    {"login-typing", TypeName, GalleryScene::Nobody},
    {"login-servers", ChooseServer, GalleryScene::Nobody, {.dev = true}},
    {"login-servers-named",
     ChooseSavedServer,
     GalleryScene::Nobody,
     {.dev = true, .serverName = LongServerName}},
    {"login-host-unsaved", HostStillSaving, GalleryScene::Nobody, {.dev = true}},
    {"login-local-refused", LocalHostRefused, GalleryScene::Nobody, {.dev = true}},
    {"login-register", Form("Kayıt Ol", LoginUI::Step::Details), GalleryScene::Nobody},
    {"login-register-code", Form("Kayıt Ol", LoginUI::Step::Code), GalleryScene::Nobody},
    {"login-forgot", Form("Şifremi unuttum", LoginUI::Step::Details), GalleryScene::Nobody},
    {"login-forgot-code", Form("Şifremi unuttum", LoginUI::Step::Code), GalleryScene::Nobody},
    {"login-update", Refused, GalleryScene::Nobody, {.buildNumber = GameVersion::Current() - 1}},
};

}  // namespace
}  // namespace saltmere
