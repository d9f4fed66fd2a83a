#include "client/login/login_ui.h"

#include <utility>

#include "platform/core/clock.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr std::string_view PrefUser = "Saltmere.KullaniciAdi";
constexpr std::string_view PrefAddr = "Saltmere.SunucuAdresi";
constexpr std::string_view PrefRemember = "Saltmere.HesabiKaydet";

constexpr double SlowConnectSeconds = 8;
constexpr int ReconnectAttempts = 6;
constexpr double FirstReconnectDelay = 1;
constexpr double ReconnectPeriod = 4;

// By mode.
constexpr const char* Hints[] = {
    "Hesabın yoksa Kayıt Ol'a bas.",
    "Kullanıcı adını, şifreni ve e-postanı yaz; e-postana gelen 6 haneli kodla hesabını oluştur.",
    "Kullanıcı adını ve kayıtlı e-postanı yaz; gelen 6 haneli kodla yeni şifre belirle.",
};

}  // namespace

LoginUI::LoginUI(const FrameClock& clock, Preferences& preferences, Connector& connector, ServerList servers,
                 PasswordVault vault, int buildNumber)
    : handshake(buildNumber),
      humanCheck(clock),
      servers(std::move(servers)),
      saved(preferences, std::move(vault)),
      username(preferences.GetString(PrefUser)),
      clock(clock),
      preferences(preferences),
      connector(connector) {}

void LoginUI::Update() {
  CheckOpResult();
  if (connector.HasPlayer()) return OnPlayerPresent();
  if (connector.ClientActive()) return;

  connecting = false;
  if (inGame) WatchForDrop();
  if (reconnectTries > 0 && clock.Time() >= nextReconnect) Reconnect();
}

bool LoginUI::Visible() const { return !connector.Hosting() && !connector.HasPlayer(); }

LoginUI::StatusLine LoginUI::Status() const {
  using enum StatusLine::Look;
  if (!handshake.LastError.empty()) return {handshake.LastError, Error};
  if (unreachable || (connecting && clock.Time() - connectStart > SlowConnectSeconds)) {
    return {"Sunucuya ulaşılamıyor, adresi kontrol et.", Error};
  }
  if (!opInfo.empty()) return {opInfo, opInfoOk ? Success : Error};
  return {reconnectInfo.empty() ? Hints[mode] : reconnectInfo};
}

void LoginUI::LogIn() {
  pendingSave = Remembers();
  Connect(false);
}

void LoginUI::LogInSaved(const SavedAccount& account) {
  username = account.user;
  password = saved.PasswordOf(account);
  if (const int server = servers.IndexOf(account.addr); server >= 0) servers.Select(server);
  // Saving it again brings an entry of the earlier form up to date.
  pendingSave = true;
  Connect(false);
}

void LoginUI::RequestRegisterCode() {
  const std::string token = humanCheck.Token();
  humanCheck.Reset();
  ConnectOp(OpRegisterCode, password, token);
}

void LoginUI::ConfirmRegistration() {
  pendingSave = Remembers();
  ConnectOp(OpRegisterConfirm, password, code);
}

void LoginUI::RequestResetCode() { ConnectOp(OpResetCode, "", ""); }

void LoginUI::ConfirmReset() { ConnectOp(OpResetConfirm, newPass, code); }

void LoginUI::SetMode(Mode to) {
  mode = to;
  step = Step::Details;
  opInfo.clear();
  code.clear();
  humanCheck.Reset();
  handshake.LastError.clear();
  unreachable = false;
  if (mode == ModeForgot) newPass = newPass2 = "";
  if (mode == ModeRegister) password2.clear();
  movedOn();
}

void LoginUI::EditDetails(std::string notice) {
  step = Step::Details;
  opInfo = std::move(notice);
}

bool LoginUI::Remembers() const { return preferences.GetInt(PrefRemember, 1) == 1; }

void LoginUI::ToggleRemember() {
  preferences.SetInt(PrefRemember, Remembers() ? 0 : 1);
  preferences.Flush();
}

void LoginUI::OnRenamed(const std::string& oldName, const std::string& newName) {
  saved.Rename(oldName, newName);
  if (SavedAccounts::SameUser(preferences.GetString(PrefUser), oldName))
    preferences.SetString(PrefUser, newName);
  preferences.Flush();
  for (std::string* name : {&handshake.ClientUsername, &username}) {
    if (SavedAccounts::SameUser(*name, oldName)) *name = newName;
  }
}

void LoginUI::Connect(bool host) {
  handshake.ClientOp = 0;
  handshake.ClientPassword = password;
  preferences.SetString(PrefUser, Trim(username));
  if (!host) preferences.SetString(PrefAddr, servers.SelectedEntry().address);
  preferences.Flush();
  BeginAttempt(host);
}

void LoginUI::ConnectOp(int op, const std::string& pass, const std::string& theCode) {
  handshake.ClientOp = op;
  handshake.ClientPassword = pass;
  handshake.ClientEmail = Trim(email);
  handshake.ClientCode = Trim(theCode);
  BeginAttempt(false);
}

void LoginUI::BeginAttempt(bool host) {
  handshake.ClientUsername = Trim(username);
  opInfo.clear();
  lastWasHost = host;
  automatic = unreachable = false;
  address = Trim(servers.SelectedEntry().address);
  servers.ConnectedName = host ? "Yerel Test" : servers.SelectedEntry().name;
  connecting = true;
  connectStart = clock.Time();
  movedOn();
  handshake.LastError = (host ? connector.StartHost() : connector.StartClient(address)).value_or("");
}

void LoginUI::CheckOpResult() {
  if (std::exchange(seenOpCount, handshake.OpResultCount) == handshake.OpResultCount) return;
  connecting = false;
  opInfo = handshake.OpResultMessage;
  opInfoOk = handshake.OpResultOk;
  handshake.LastError.clear();
  if (!opInfoOk) return;

  if (handshake.OpResultKind == OpRegisterCode || handshake.OpResultKind == OpResetCode) {
    code.clear();
    step = Step::Code;
  } else if (handshake.OpResultKind == OpResetConfirm) {
    password = newPass;
    mode = ModeLogin;
    step = Step::Details;
  }
}

void LoginUI::OnPlayerPresent() {
  connecting = false;
  inGame = true;
  reconnectInfo.clear();
  reconnectTries = 0;
  if (!lastWasHost && std::exchange(pendingSave, false)) RememberCurrent();
}

void LoginUI::WatchForDrop() {
  inGame = false;
  if (std::exchange(UserLogout, false) || lastWasHost || password.empty()) return;
  reconnectTries = ReconnectAttempts;
  nextReconnect = clock.Time() + FirstReconnectDelay;
}

void LoginUI::Reconnect() {
  // Until the server notices the drop it takes the account for being in the game; any other refusal is final.
  if (!handshake.LastError.empty() && !Contains(handshake.LastError, "zaten oyunda")) {
    reconnectInfo.clear();
    reconnectTries = 0;
    return;
  }
  --reconnectTries;
  reconnectInfo = "Bağlantı koptu, yeniden bağlanılıyor...";
  nextReconnect = clock.Time() + ReconnectPeriod;
  Connect(false);
  automatic = true;
}

}  // namespace saltmere
