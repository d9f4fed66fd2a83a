// The real program, in real windows on a display of its own, worked with real key and pointer events.
#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "client/login/update/manifest.h"
#include "client/ui/game_settings.h"
#include "game/account/player_account.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "support/child_process.h"
#include "support/client/test_screen.h"
#include "support/test_ca.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using Words = std::vector<std::string>;

// Runs the built game as a child process and judges it by its exit code, its output and the files
// it leaves. The plain tests start it from a command line, alone or out of a packaged folder.
// DesktopTest adds a virtual display and works the window with xdotool, while a TestScreen in the
// test's own process tells where fields and buttons lie; both need the same WindowSize for those
// places to agree. SelfUpdateTest adds two packaged builds and an nginx, and calls Serve,
// StartOldBuild and PressUpdate in that order. Waits look for the game's own log texts, so
// rewording one there means rewording it here.
constexpr Vec2 WindowSize{1280, 720};
// Drawing is in software, on a machine that may be busy with other tests.
constexpr double Patience = 90;

std::string Program() { return JoinPath(FolderOf(ProgramPath()), "saltmere"); }

// A failed command is only an EXPECT: the test is marked as failed, but the caller goes on with
// whatever output there was.
std::string RunToEnd(const Words& command, const Words& environment = {}) {
  ChildProcess process(command, environment);
  EXPECT_EQ(process.WaitForExit(Patience), 0) << Join(command, " ") << "\n" << process.Output();
  return process.Output();
}

// Code 0 is for help, 2 for flags that are refused and 1 for a start that fails. The numbers lie
// just outside their ranges, as 65 threads where 64 is the most, or 0 MiB where 1 is the least.
TEST(Program, ExplainsBadFlagsAndAMissingDisplay) {
  const TempDir home;
  const struct {
    Words flags;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"-help"}, 0, "usage: saltmere"},
      {{"-sever"}, 2, "usage: saltmere"},
      {{"-server", "-port", "70000"}, 2, "70000 is not a port"},
      {{"-saveDir"}, 2, "-saveDir needs a value"},
      {{"-server", "-netThreads", "65"}, 2, "65 is not a number of threads from 0 to 64"},
      {{"-server", "-netThreads", "iki"}, 2, "usage: saltmere"},
      {{"-server", "-maxUnsentMiB", "0"}, 2, "0 is not a number of MiB from 1 to 65536"},
      {{"-dev"}, 1, "./run server"},
  };
  for (const auto& [flags, exitCode, says] : cases) {
    // env -i drops DISPLAY and the rest of the environment, which is what makes the -dev case
    // fail. env then becomes the program, so the exit code is the program's own.
    Words command{"env", "-i", "HOME=" + home.Path(), Program()};
    command.insert(command.end(), flags.begin(), flags.end());
    ChildProcess program(command);
    EXPECT_EQ(program.WaitForExit(), exitCode) << flags[0];
    EXPECT_THAT(program.Output(), HasSubstr(says));
  }
}

// Copied alone, the program finds none of its maps, pictures or version: the server and the game both end
// before they listen or open a window, and say where they looked.
TEST(Program, CopiedAloneWithoutItsAssetsItSaysWhereItLookedAndEnds) {
  const TempDir home;
  const std::string alone = home.Path("game/saltmere");
  std::filesystem::create_directories(home.Path("game"));
  std::filesystem::copy_file(Program(), alone);
  const struct {
    Words flags;
    const char* says;
  } cases[] = {
      {{"-server", "-saveDir", home.Path("saves"), "-bind", "127.0.0.1", "-port", "0"},
       "Saltmere: sunucu baslatilamadi: oyunun dosyalari yok, assets klasoru bulunamadi (arandi: "},
      {{}, "Saltmere: oyun baslatilamadi: oyunun dosyalari yok, assets klasoru bulunamadi (arandi: "},
  };
  for (const auto& [flags, says] : cases) {
    Words command{"env", "-i", "HOME=" + home.Path(), alone};
    command.insert(command.end(), flags.begin(), flags.end());
    ChildProcess program(command);
    EXPECT_EQ(program.WaitForExit(), EXIT_FAILURE) << Join(flags, " ");
    // The folder beside the program is named first, then the one beside its parent. With a home of
    // /tmp/x the line must hold "/tmp/x/game/assets, /tmp/x/assets, "; the last comma leaves room
    // for further places, which are not checked.
    EXPECT_THAT(program.Output(), HasSubstr(says + home.Path("game/assets, ") + home.Path("assets, ")));
    EXPECT_THAT(program.Output(), Not(HasSubstr("dinleniyor")));
    EXPECT_THAT(program.Output(), Not(HasSubstr("tamamen deniz")));
  }
  EXPECT_FALSE(PathExists(home.Path("saves"))) << "it ends before it opens its save folder";
}

// The libraries' complaints on the way would hide the line that tells a new user what to do.
TEST(Program, SaysAloneThatThereIsNoDisplay) {
  const TempDir home;
  ChildProcess program({"env", "-i", "HOME=" + home.Path(), Program(), "-dev"});
  EXPECT_EQ(program.WaitForExit(), EXIT_FAILURE);
  // One matcher in ElementsAre means exactly one line, and MatchesRegex must fit all of it, from
  // the date and time to the end.
  EXPECT_THAT(Split(Trim(program.Output()), '\n'),
              ElementsAre(MatchesRegex("[-0-9]+ [:.0-9]+ E Saltmere: oyun penceresini acamadi .*")));
}

// Made as an operator makes it, for a server whose key has this fingerprint.
void Package(const std::string& out, const std::string& key, const Words& options) {
  Words command{"python3",       AssetPath("../tools/package/package.py"),
                "--fingerprint", std::string(64, 'a'),
                "--key",         key,
                "--out",         out,
                "--programs",    FolderOf(Program())};
  command.insert(command.end(), options.begin(), options.end());
  RunToEnd(command);
}

// A player's folder holds the game and its assets, and no ./run.
TEST(Program, APackagedGameSpeaksOfWhatAPlayersFolderHolds) {
  const TempDir disk;
  Package(disk.Path("named"), disk.Path("key.pem"),
          {"--address", "oyun.example.com", "--name", "Kuzey Limanı"});
  disk.Write("few/game_version.txt", "1");
  Package(disk.Path("unnamed"), disk.Path("key.pem"),
          {"--address", "oyun.example.com", "--assets", disk.Path("few")});
  // Without --name, the address stands in as the server's name.
  EXPECT_EQ(disk.Read("named/Saltmere/assets/server_name.txt"), "Kuzey Limanı\n");
  EXPECT_EQ(disk.Read("unnamed/Saltmere/assets/server_name.txt"), "oyun.example.com\n");
  // 29 letters and ".com" make 33 characters, one more than a name may have, so this address
  // cannot stand in for a missing name.
  const std::string longAddress = std::string(29, 'k') + ".com";
  const struct {
    Words options;
    std::string refusal;
  } refusals[] = {{{"--name", " "}, "give --name one line of 1 to 32 characters"},
                  {{"--name", "Kuzey\nLimanı"}, "give --name one line of 1 to 32 characters"},
                  {{"--name", std::string(33, 'K')}, "give --name one line of 1 to 32 characters"},
                  {{"--address", longAddress}, "the address is longer than 32 characters: give --name"}};
  for (const auto& [options, refusal] : refusals) {
    // No key or output folder is given, so each option has to be refused for its own sake, with
    // its own text.
    Words command{"python3", AssetPath("../tools/package/package.py")};
    command.insert(command.end(), options.begin(), options.end());
    ChildProcess refused(command);
    EXPECT_EQ(refused.WaitForExit(Patience), 2) << options.back();
    EXPECT_THAT(refused.Output(), HasSubstr(refusal)) << options.back();
  }

  const std::string game = disk.Path("named/Saltmere/saltmere");
  // Port 0 lets the system pick a free one, so the text expected below stops just before the
  // number.
  ChildProcess server({game, "-server", "-saveDir", disk.Path("saves"), "-bind", "127.0.0.1", "-port", "0"});
  ASSERT_TRUE(server.WaitForOutput("-fingerprint ", Patience)) << server.Output();
  EXPECT_THAT(server.Output(),
              HasSubstr("katilmak icin, oyunun klasorunde: ./saltmere -address 127.0.0.1 -port "));
  EXPECT_THAT(server.Output(), Not(HasSubstr("./run")));

  // With no drawing library to be found, the display's window cannot have the game's drawing.
  ChildProcess display({"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 640x360x24 2>/dev/null"});
  // Xvfb writes the number of its display and a newline once it is ready; waiting for the newline
  // ensures that the whole number is there. "99" becomes DISPLAY=:99.
  ASSERT_TRUE(display.WaitForOutput("\n", Patience));
  const Words withoutDrawing{"DISPLAY=:" + Trim(display.Output()), "SDL_VIDEODRIVER=x11",
                             "__EGL_VENDOR_LIBRARY_FILENAMES=/nowhere"};
  const struct {
    Words environment;
    std::string says;
  } failures[] = {
      {{}, "ekran bulunamadi. Oyunu bir masaustu oturumunda, klasorunde ./saltmere ile baslatin."},
      {withoutDrawing,
       "oyun penceresini acamadi. Klasorunde oyunun paketlerini kurun: sudo apt-get install "
       "\\$\\(cat packages.txt\\)"}};
  for (const auto& [environment, says] : failures) {
    Words command{"env", "-i", "HOME=" + disk.Path()};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(game);
    ChildProcess player(command);
    EXPECT_EQ(player.WaitForExit(Patience), EXIT_FAILURE);
    // The expected text is used as a regular expression, hence the escaped dollar sign and
    // brackets above. Again it must be the only line.
    EXPECT_THAT(Split(Trim(player.Output()), '\n'), ElementsAre(MatchesRegex(".* E Saltmere: " + says)));
  }
  display.Stop();
}

// Where to click is learnt from a twin of the client, off screen.
class DesktopTest : public testing::Test {
 protected:
  // The display is started with the fixture's members, but its number is known only once it has
  // answered, so the environment is put together here, before any Start.
  void SetUp() override {
    ASSERT_TRUE(display.WaitForOutput("\n", Patience));
    environment = {
        "DISPLAY=:" + Trim(display.Output()), "SDL_VIDEODRIVER=x11",          "SDL_AUDIODRIVER=dummy",
        "DBUS_SESSION_BUS_ADDRESS=disabled:", "XDG_DATA_HOME=" + home.Path(), "LP_NUM_THREADS=2"};
    ASSERT_FALSE(CreateFolders(home.Path("Saltmere")));
    // Leaves preferences as an earlier run would, in the folder to which XDG_DATA_HOME leads the
    // game. They must be written before the game starts, and this Platform must live while the
    // settings are set.
    const Platform earlierRun(world.time, {.preferencesPath = home.Path("Saltmere/preferences.json")});
    GameSettings::FpsLimitOn.Set(true);
    GameSettings::FpsValue.Set(30);
  }

  // A display killed outright would leave its socket and lock file behind.
  void TearDown() override {
    // The game goes before the display it draws on.
    game.reset();
    display.Stop();
  }

  // Ends an earlier game, if there is one, and starts anew. An ASSERT in here returns only from
  // this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Start(const Words& command) {
    game.emplace(command, environment);
    ASSERT_TRUE(game->WaitForOutput("istemci basladi", Patience)) << game->Output();
    // With --sync the search waits until a visible window has the name, then prints its id, which
    // the later commands need without its newline.
    window =
        Trim(RunToEnd({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Saltmere"}, environment));
    // It asks for more than this screen has, and must not open with its edges out of sight.
    EXPECT_THAT(RunToEnd({"xdotool", "getwindowgeometry", "--shell", window}, environment),
                HasSubstr("\nX=0\nY=0\nWIDTH=1280\nHEIGHT=720\n"));
    Do({"windowsize", window, std::to_string(ToInt(WindowSize.x)), std::to_string(ToInt(WindowSize.y))});
    // Click gives xdotool places on the screen, while the twin tells places in the window. They
    // are the same only while the window's corner is at 0, 0. Typed keys go to whichever window
    // has the focus.
    Do({"windowmove", window, "0", "0", "windowfocus", "--sync", window, "sleep", "0.5"});
  }

  // xdotool takes several actions in one call and does them in order, so a list may hold a move, a
  // click and a sleep.
  void Do(Words actions) {
    actions.insert(actions.begin(), "xdotool");
    RunToEnd(actions, environment);
  }

  void Click(Vec2 point) {
    Do({"mousemove", std::to_string(ToInt(point.x)), std::to_string(ToInt(point.y)), "click", "1"});
  }

  // Selecting everything first makes the typed text replace what the field held, so a field can be
  // filled again.
  void Fill(Vec2 field, const std::string& text) {
    Click(field);
    Do({"key", "ctrl+a"});
    Do({"type", text});
  }

  // Also of the programs that the game has started, which may outlive it.
  bool Logs(const std::string& text) {
    // Looks through all the output so far, so a text that was logged before the call counts too.
    return WaitUntil([&] { return Contains(game->Output(), text); }, Patience);
  }

  TempDir home;
  TestWorld world;
  // exec puts Xvfb in the shell's place, so that stopping the child stops the display itself. Its
  // complaints are dropped to leave only the number in the output. Without -noreset it would reset
  // whenever its last client left, as each xdotool call does.
  ChildProcess display{{"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 1280x720x24 -noreset 2>/dev/null"}};
  Words environment;
  std::optional<ChildProcess> game;
  std::string window;
};

TEST_F(DesktopTest, ATypedLoginReachesASeparateServer) {
  world.Account("Kaptan");
  // The twin is in dev mode because the game is started with -dev: the two login windows must be
  // laid out alike.
  TestScreen twin(world, {.dev = true, .size = WindowSize});
  const TempDir saves;
  std::filesystem::copy(world.dir.Path("accounts"), saves.Path("accounts"));
  ChildProcess server({Program(), "-server", "-saveDir", saves.Path(), "-bind", "127.0.0.1", "-port", "0"});
  constexpr std::string_view Invitation = "./run ";
  ASSERT_TRUE(server.WaitForOutput(Invitation, Patience)) << server.Output();
  // Takes the flags that the server prints for joining, up to the end of their line. From "./run A
  // B" comes the command Program(), "-dev", "A", "B".
  const std::string printed = server.Output().substr(server.Output().find(Invitation) + Invitation.size());
  Words command = Split("-dev " + Split(printed, '\n')[0], ' ');
  command.insert(command.begin(), Program());
  ASSERT_NO_FATAL_FAILURE(Start(command));

  Fill(twin.PlaceOfField("login_user"), "Kaptan");
  Fill(twin.PlaceOfField("login_pass"), "unuttum");
  Do({"key", "Return"});
  ASSERT_TRUE(Logs("Şifre yanlış.")) << game->Output();
  // The name is still in its field; only the wrong password is replaced. The refusal had to be
  // awaited first, so that this is a new attempt.
  Fill(twin.PlaceOfField("login_pass"), TestWorld::Password);
  Do({"key", "Return"});
  EXPECT_TRUE(WaitUntil([&] { return home.Has("Saltmere/password.key"); }, Patience)) << game->Output();

  game->SendSignal(SIGTERM);
  EXPECT_EQ(game->WaitForExit(Patience), 0) << game->Output();
  EXPECT_TRUE(server.WaitForOutput("baglanti koptu Kaptan")) << server.Output();
}

// The terminal that started it goes away; signals that would have ended it at once before are ignored.
TEST_F(DesktopTest, TheLocalHostLetsADeveloperInAndSavesOnAHangUp) {
  TestScreen twin(world, {.dev = true, .size = WindowSize});
  ASSERT_NO_FATAL_FAILURE(Start({Program(), "-dev", "-port", "0"}));
  // This button needs no password, but the name is still checked: "ab" is refused and the window
  // stays open for the next try.
  Fill(twin.PlaceOfField("login_user"), "ab");
  Click(twin.PlaceOf("Yerel Test"));
  ASSERT_TRUE(Logs("giris reddedildi")) << game->Output();
  Fill(twin.PlaceOfField("login_user"), "Kaptan");
  Click(twin.PlaceOf("Yerel Test"));
  ASSERT_TRUE(Logs("giris Kaptan")) << game->Output();

  // Where the login's own save put the ship; a right click on the sea sails it off, which only the stop's
  // save can keep, well before the next periodic one.
  const std::string account = "Saltmere/Saves/accounts/1.json";
  ASSERT_TRUE(WaitUntil([&] { return home.Has(account); }, Patience)) << game->Output();
  // Reads the file anew at each call, so the same lambda gives the place before the voyage and
  // after the stop.
  const auto place = [&] {
    const PlayerAccount saved = ParseJson<PlayerAccount>(home.Read(account)).value();
    return std::pair(saved.x, saved.z);
  };
  const auto cameIn = place();
  // Four places around the window's centre at 640, 360: above, right, left and below. The final
  // check asks only that the ship has left its first place, not where it went.
  for (const Vec2& sea : {Vec2{640, 200}, Vec2{1000, 360}, Vec2{280, 360}, Vec2{640, 560}}) {
    Do({"mousemove", std::to_string(ToInt(sea.x)), std::to_string(ToInt(sea.y)), "click", "3", "sleep", "1"});
  }

  // Sent in rising order of their numbers, with the last one's log line awaited, so the earlier
  // ones have had their turn when the output is checked.
  for (const int signal : {SIGUSR1, SIGUSR2, SIGPIPE, SIGTSTP}) game->SendSignal(signal);
  ASSERT_TRUE(Logs("SIGTSTP sinyali yok sayildi")) << game->Output();
  EXPECT_THAT(game->Output(), HasSubstr("SIGUSR1 sinyali yok sayildi"));
  ASSERT_EQ(game->ExitCode(), std::nullopt);
  game->SendSignal(SIGHUP);
  EXPECT_EQ(game->WaitForExit(Patience), 0);
  EXPECT_THAT(game->Output(), HasSubstr("Saltmere: SIGHUP geldi, oyun kapaniyor."));
  EXPECT_THAT(game->Output(), HasSubstr("baglanti koptu Kaptan"));
  EXPECT_NE(place(), cameIn) << "the local host saved where its player sailed";
}

// A launcher may hand on a mask that blocks every signal: those that stop the game stop it all the same, and
// a fault sent by hand still ends it at once.
TEST_F(DesktopTest, SignalsActAsEverThoughStartedWithAllOfThemBlocked) {
  // A signal mask outlives execv, and so does the process id: the game starts with the mask, and
  // SendSignal reaches the game rather than Python. With -c, the arguments from sys.argv[1] on are
  // the game's command.
  const std::string blocked =
      "import os, signal, sys; signal.pthread_sigmask(signal.SIG_BLOCK, signal.valid_signals()); "
      "os.execv(sys.argv[1], sys.argv[1:])";
  for (const int signal : {SIGTERM, SIGABRT, SIGSEGV}) {
    ASSERT_NO_FATAL_FAILURE(Start({"python3", "-c", blocked, Program(), "-dev", "-port", "0"}));
    game->SendSignal(signal);
    // SIGTERM is an orderly stop with code 0. The others count as deaths by signal: 128 + 6 = 134
    // for SIGABRT, 128 + 11 = 139 for SIGSEGV.
    EXPECT_EQ(game->WaitForExit(Patience), signal == SIGTERM ? 0 : 128 + signal) << game->Output();
    EXPECT_EQ(Contains(game->Output(), "Saltmere: SIGTERM geldi, oyun kapaniyor."), signal == SIGTERM);
  }
}

// Build 122 is installed, and nginx offers build 123, which lacks one of its files.
class SelfUpdateTest : public DesktopTest {
 protected:
  // The order matters: old.txt must be there when 122 is packed and gone when 123 is, so that the
  // update has a file to remove.
  SelfUpdateTest() {
    disk.Write("assets/old.txt", "old");
    Package("122");
    std::filesystem::remove(disk.Path("assets/old.txt"));
    Package("123");
  }

  void Package(const std::string& build) {
    // The qualifier is needed because this method hides the function of the same name. Each build
    // gets a folder of its own, with the player's copy in Saltmere and what nginx offers in
    // update.
    saltmere::Package(disk.Path(build), home.Path("update-key.pem"),
                      {"--address", address, "--build-number", build, "--assets", disk.Path("assets")});
  }

  // Also restarts a running server with other limits. The old one has to go first, since both
  // listen on the same address and port.
  void Serve(const std::string& limits = "") {
    nginx.reset();
    // Doubled braces come out of fmt as single ones. Relative paths are taken from the folder
    // given with -p. Without a daemon or a master process, nginx is the child itself and ends with
    // it.
    disk.Write("nginx.conf", fmt::format(R"(daemon off; master_process off; pid pid; events {{}}
      http {{ access_log access.log; client_body_temp_path tmp; proxy_temp_path tmp; fastcgi_temp_path tmp;
        uwsgi_temp_path tmp; scgi_temp_path tmp;
        server {{ listen {}:8080 ssl; ssl_certificate {}; ssl_certificate_key {}; root 123/update; {} }} }})",
                                         address, certificate.certificateFile, certificate.keyFile, limits));
    // A file left by the last server would end the wait below before the new one is up.
    std::filesystem::remove(disk.Path("pid"));
    nginx.emplace(Words{"/usr/sbin/nginx", "-p", disk.Path(), "-c", "nginx.conf", "-e", "stderr"});
    ASSERT_TRUE(WaitUntil([&] { return disk.Has("pid"); })) << nginx->Output();
  }

  void StartOldBuild() {
    // Makes OpenSSL accept the test's own authority. It must be in the environment before Start,
    // which hands it to the game.
    environment.push_back("SSL_CERT_FILE=" + ca.CaFile());
    ASSERT_NO_FATAL_FAILURE(Start({disk.Path("122/Saltmere/saltmere")}));
    // Build numbers are shown in hundredths: 123 reads as 1.23.
    ASSERT_TRUE(Logs("Yeni sürüm mevcut: Sürüm 1.23")) << game->Output();
  }

  // The twin has no update of its own to find, so the flag is set by hand and one step drawn to
  // lay out the button. It is not in dev mode, as the packaged game is started without -dev.
  void PressUpdate() {
    TestScreen twin(world, {.size = WindowSize});
    twin.Client().Login().handshake.UpdateRequired = true;
    twin.Step();
    Click(twin.PlaceOf("GÜNCELLE"));
  }

  // The new game ends with the display.
  void ExpectRestartsAsNewBuild() {
    EXPECT_TRUE(Logs("istemci basladi (Sürüm 1.23)")) << game->Output();
    // This is the old process, which must have ended in good order; the line awaited above comes
    // from the game it started.
    EXPECT_EQ(game->ExitCode(), 0);
    EXPECT_EQ(disk.Read("122/Saltmere/saltmere_manifest.txt"), disk.Read("123/update/manifest.txt"));
  }

  // The endpoint's port is fixed, so tests that run side by side each take a loopback address of their own.
  const std::string address =
      fmt::format("127.{}.{}.{}", 2 + (getpid() >> 16), getpid() >> 8 & 255, getpid() & 255);
  TempDir disk;
  TestCa ca;
  const TestCertificate certificate = ca.Issue(address, "IP:" + address);
  std::optional<ChildProcess> nginx;
};

TEST_F(SelfUpdateTest, OnlyASoundManifestInstallsTheChangedFile) {
  const std::string manifest = disk.Read("123/update/manifest.txt");
  // One letter is changed and the length kept, so only a check of the contents can tell.
  disk.Write("123/update/manifest.txt", Replace(manifest, "packages.txt", "packages.txu"));
  Serve();
  ASSERT_NO_FATAL_FAILURE(StartOldBuild());
  PressUpdate();
  ASSERT_TRUE(Logs("hiçbir şey kurulmadı")) << game->Output();

  // nginx reads the file at each request, so putting it back needs no restart, and the same window
  // can try again.
  disk.Write("123/update/manifest.txt", manifest);
  PressUpdate();
  ASSERT_TRUE(Logs("Kuruluyor (1 dosya, 0 MB)... Oyun kapanıp yeniden açılacak.")) << game->Output();
  ExpectRestartsAsNewBuild();
  EXPECT_FALSE(disk.Has("122/Saltmere/assets/old.txt"));
}

TEST_F(SelfUpdateTest, ThePackageIsCutOffHalfwayAndResumed) {
  // Without the single files, the update has to fetch the whole package.
  std::filesystem::remove_all(disk.Path("123/update/files"));
  const int64_t half = FileSize(disk.Path("123/update/Saltmere_Linux.zip")) / 2;
  // The first half comes at full speed, the rest at 1 KiB a second. Of 40,000,000 bytes, the
  // second half would take over five hours, so the download cannot finish before the server is
  // replaced.
  Serve(fmt::format("limit_rate_after {}; limit_rate 1k;", half));
  ASSERT_NO_FATAL_FAILURE(StartOldBuild());
  PressUpdate();
  const std::string part = home.Path("Saltmere/update/package.zip");
  ASSERT_TRUE(WaitUntil([&] { return FileSize(part) > half * 0.9; }, Patience)) << game->Output();

  // Cuts the connection and comes back without a limit. The button is not pressed again: the game
  // must carry on by itself.
  Serve();
  ExpectRestartsAsNewBuild();
  // 206 is the answer to a request for part of a file; a download begun afresh would have got 200.
  EXPECT_THAT(disk.Read("access.log"), HasSubstr("/Saltmere_Linux.zip HTTP/1.1\" 206"));
}

}  // namespace
}  // namespace saltmere
