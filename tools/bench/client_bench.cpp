// The whole client at 1280 x 720, with the HUD and the chat, among thirty players who fire at one another.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <ctime>

#include "game/data/calendar.h"
#include "game/social/protocol.h"
#include "platform/core/files.h"
#include "platform/gfx/gpu.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/window.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

constexpr int Ships = 30;
constexpr int Columns = 6;
constexpr int PvpMap = 2;
// Two reloads.
constexpr int Frames = 360;

double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Of the picture, between the login window and the sea.
constexpr double SeaShows = 0.5;

double ShareThatDiffers(const Image& a, const Image& b) {
  const size_t count = static_cast<size_t>(a.Width()) * a.Height();
  size_t differing = 0;
  for (size_t i = 0; i < count; ++i) differing += a.Data()[i] != b.Data()[i];
  return static_cast<double>(differing) / static_cast<double>(count);
}

void Arm(ShipCombat& ship, int place) {
  const int row = place / Columns;
  ship.pirateLevel = 4;
  ship.hp = ship.maxHp = 10'000'000;
  Place(ship, PvpMap, 10.0f * (place % Columns) - 25, 7.0f * row - 14);
}

void BeginBattle(TestScreen& screen) {
  TestWorld& world = screen.world;
  std::vector<TestClient*> crews;
  for (int i = 0; i < Ships; ++i)
    Arm((crews.emplace_back(&world.Join(fmt::format("Korsan{}", i))))->OnServer(), i);
  Arm(screen.OnServer(), Ships / 2);
  world.Run(2s);
  for (int i = 0; i < Ships; ++i) {
    TestClient& crew = *crews[i];
    crew.Send(CmdChatSay, "Ateş serbest, kimse kaçmasın!");
    crew.Send(CmdSelectAmmo, i % 2 ? EliteCannon : HollowCannon);
    crew.Send(CmdSelectTarget, crews[(i + 2) % Ships]->Ship().Id());
    crew.Send(CmdSetAttacking, true);
    world.Run(0.07s);
  }
}

enum class Drawing { Skipped, Discarded, Rasterised };

// Skipped, it measures the updates and the GUI's passes alone. Rasterised, the thread's time holds the
// driver's share too, which in software is all the work on vertices. Discarded, the driver takes every call
// and draws nothing, so the thread's time is our own with only the driver's checking of the calls. Mesa's
// drivers honour GALLIUM_NOOP; another driver draws as in Rasterised, and the frame's time shows it.
void ClientFrame(benchmark::State& state, Drawing drawing) {
  const bool pictures = drawing != Drawing::Skipped;
  if (drawing == Drawing::Discarded) setenv("GALLIUM_NOOP", "1", 1);
  TestWorld world;
  double began = 0, beganCpu = 0, cpu = 0;
  const Subscription before = world.stepped.Subscribe([&] {
    began = Milliseconds(CLOCK_MONOTONIC);
    beganCpu = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
  });
  TestScreen screen(world, "Kaptan", {.pictures = pictures, .size = {1280, 720}});
  unsetenv("GALLIUM_NOOP");
  BeginBattle(screen);
  const Subscription after =
      world.stepped.Subscribe([&] { cpu += Milliseconds(CLOCK_THREAD_CPUTIME_ID) - beganCpu; });

  int drawCalls = 0;
  Image picture;
  auto frame = [&] {
    if (!pictures) return screen.Step();
    picture = screen.Screenshot();
    drawCalls = std::max(drawCalls, screen.GetPlatform().GetWindow()->GetGpu().DrawCalls());
  };
  // The first sight of the sea loads its pictures and compiles its shaders, once.
  frame();
  state.counters["first frame thread ms"] = cpu;
  cpu = 0;
  for ([[maybe_unused]] auto iteration : state) {
    frame();
    state.SetIterationTime((Milliseconds(CLOCK_MONOTONIC) - began) / 1e3);
  }
  if (drawing == Drawing::Rasterised && picture.SavePng(FolderOf(ProgramPath()) + "/bench-client.png"))
    state.SkipWithError("no picture");
  state.counters["thread ms"] = cpu / Frames;
  state.counters["most draw calls"] = drawCalls;
}

// What a player sees: the login window drawn for a while, as someone types, then the login and the first
// frames at sea, every one of them drawn. It reports the login window's frames, the one in which the ship
// arrives, the first that shows the sea and the ordinary ones after it, each as the main thread's time, and
// what the first that shows the sea had to decode, upload, compile, draw anew and rasterise.
void FirstSight(benchmark::State& state) {
  constexpr int LoginFrames = 90;
  constexpr int MostFramesToArrive = 30;
  // Ten seconds at sea, for a median that the load of the machine moves little.
  constexpr int FramesAfter = 300;
  const std::string name = "Kaptan";
  TestWorld world;
  double beganCpu = 0, frameCpu = 0;
  const Subscription before =
      world.stepped.Subscribe([&] { beganCpu = Milliseconds(CLOCK_THREAD_CPUTIME_ID); });
  TestScreen screen(world, {.pictures = true, .size = {1280, 720}});
  const Subscription after =
      world.stepped.Subscribe([&] { frameCpu = Milliseconds(CLOCK_THREAD_CPUTIME_ID) - beganCpu; });
  world.Account(name).loginDay = DayKey(world.time.UtcNow());

  const Resources& resources = screen.GetPlatform().GetResources();
  const Gpu& gpu = screen.GetPlatform().GetWindow()->GetGpu();
  const auto work = [&] {
    return std::array{resources.PicturesDecoded(), gpu.TexturesUploaded(), gpu.ProgramsCompiled(),
                      gpu.CombinationsDrawn()};
  };
  std::vector<double> login, ordinary;
  Image loginPicture;
  double arrival = 0, first = 0, rehearsalLongest = 0;
  int rehearsals = 0;
  std::array<int, 4> firstWork{};
  for ([[maybe_unused]] auto iteration : state) {
    for (int i = 0; i < LoginFrames; ++i) {
      loginPicture = screen.Screenshot();
      login.push_back(frameCpu);
    }
    LoginUI& form = screen.Client().Login();
    form.username = name;
    form.password = TestWorld::Password;
    form.LogIn();
    std::array<int, 4> was = work();
    Image shown;
    for (int i = 0; i < MostFramesToArrive && !screen.InGame(); ++i) {
      was = work();
      shown = screen.Screenshot();
    }
    if (!screen.InGame()) return state.SkipWithError("no login");
    arrival = first = frameCpu;
    // The frame of arrival may show the login window once more, and those after it while the sea is
    // rehearsed.
    for (bool atLogin = ShareThatDiffers(loginPicture, shown) < SeaShows; atLogin; ++rehearsals) {
      was = work();
      const Image next = screen.Screenshot();
      atLogin = ShareThatDiffers(shown, next) < SeaShows && rehearsals < MostFramesToArrive;
      if (atLogin) rehearsalLongest = std::max(rehearsalLongest, frameCpu);
      first = frameCpu;
      shown = next;
    }
    const std::array<int, 4> now = work();
    for (size_t i = 0; i < now.size(); ++i) firstWork[i] = now[i] - was[i];
    for (int i = 0; i < FramesAfter; ++i) {
      screen.Screenshot();
      ordinary.push_back(frameCpu);
    }
  }
  // The first shows the login window itself, before anything is readied.
  state.counters["login first ms"] = login.front();
  login.erase(login.begin());
  std::sort(login.begin(), login.end());
  std::sort(ordinary.begin(), ordinary.end());
  state.counters["login median ms"] = login[login.size() / 2];
  state.counters["login longest ms"] = login.back();
  state.counters["login over 50 ms"] =
      static_cast<double>(std::count_if(login.begin(), login.end(), [](double ms) { return ms > 50; }));
  state.counters["arrival frame ms"] = arrival;
  state.counters["login frames after it"] = std::max(0, rehearsals - 1);
  state.counters["their longest ms"] = rehearsalLongest;
  state.counters["first frame thread ms"] = first;
  state.counters["after median ms"] = ordinary[ordinary.size() / 2];
  state.counters["first decoded"] = firstWork[0];
  state.counters["first uploaded"] = firstWork[1];
  state.counters["first compiled"] = firstWork[2];
  state.counters["first combinations"] = firstWork[3];
}

BENCHMARK_CAPTURE(ClientFrame, Updates, Drawing::Skipped)
    ->UseManualTime()
    ->Iterations(Frames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClientFrame, Drawn, Drawing::Rasterised)
    ->UseManualTime()
    ->Iterations(Frames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClientFrame, Discarded, Drawing::Discarded)
    ->UseManualTime()
    ->Iterations(Frames)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(FirstSight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saltmere
