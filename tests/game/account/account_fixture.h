// A save folder and a clock for the stores, and upon them a server that does nothing but log players in.
#pragma once

#include <gmock/gmock.h>

#include <list>
#include <optional>

#include "game/account/account_services.h"
#include "game/account/login_client.h"
#include "platform/core/scheduler.h"
#include "platform/net/net_client.h"
#include "platform/net/net_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace saltmere {

class SavesFixture : public testing::Test {
 protected:
  SavesFixture();

  void Pass(double seconds);

  LogCapture log;
  TempDir dir;
  FakeTime time{ToTicks({2026, 3, 1, 12, 0, 0})};
  FrameClock clock{time};
  std::unique_ptr<SaveFolder> saves;
};

class LoginFixture : public SavesFixture {
 protected:
  static constexpr int Build = 123;
  static constexpr const char* Home = "10.0.0.1";
  // In place of an address: the local host's own client.
  static constexpr const char* Local = "local";

  struct Visitor {
    Visitor(const FrameClock& clock, std::unique_ptr<Link> link, int build)
        : login(build), net(clock, std::move(link)) {}

    bool Open() const { return net.GetStatus() == Link::Status::Open; }
    // What the login window would show.
    std::string Answer() const { return login.LastError + login.WelcomeMessage + login.OpResultMessage; }

    LoginClient login;
    NetClient net;
  };

  // Also restarts.
  void Start();
  void Frame(double seconds = 0);
  // Runs frames, without time passing, until every exchange, mail and save has ended.
  void Settle();

  std::unique_ptr<Link> Dial(const std::string& address);
  // A client that says nothing by itself.
  Visitor& Connect(const std::string& address = Home, int build = Build);
  Visitor& LogIn(const std::string& name, const std::string& password, const std::string& address = Home,
                 int build = Build);
  Visitor& Ask(const AccountOpRequest& request, const std::string& address = Home);

  AccountOptions options{.login = {.initialAdminPassword = "ilk-sifre", .buildNumber = Build}};
  std::optional<NetServer> server;
  std::optional<Scheduler> scheduler;
  std::optional<AccountServices> accounts;
  std::list<Visitor> visitors;
};

}  // namespace saltmere
