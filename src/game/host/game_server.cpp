/*
 * Builds the whole server as one object graph and drives it frame by frame. The owner constructs a
 * GameServer, which creates the parts and starts them, then calls Frame repeatedly; each frame
 * takes in network input, advances stores, ships and the populated world, and sends the results
 * out. At the end Stop collects the state and drains the save folder, SaveAgain repeats the drain,
 * and GiveUp and NameRefused log which files and accounts were not saved. The services share one
 * ServerContext, so the order of construction and the order of ticks both matter.
 */
#include "game/host/game_server.h"

#include "game/account/account_services.h"
#include "game/admin/admin_services.h"
#include "game/autopilot/autopilot.h"
#include "game/data/economy_store.h"
#include "game/ecoedit/economy_commands.h"
#include "game/host/map_interest.h"
#include "game/host/players.h"
#include "game/host/server_control.h"
#include "game/host/server_guard.h"
#include "game/population/population_services.h"
#include "game/population/tower_services.h"
#include "game/progress/progress_services.h"
#include "game/progress/quests.h"
#include "game/ship/daily.h"
#include "game/ship/player_target.h"
#include "game/ship/ship_services.h"
#include "game/social/chat_services.h"
#include "game/social/fleet_services.h"
#include "game/trade/trade_services.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/text.h"
#include "platform/net/net_server.h"
#include "platform/net/server_keys.h"

namespace saltmere {

// The members stand in the order in which they load.
struct GameServer::Parts {
  // Members are initialised in the order of their declaration, whatever this list says. By the
  // time account is built, net, saves and scheduler already exist. It takes *saves and not the
  // parameter, which is empty after the move.
  Parts(const TimeSource& time, std::unique_ptr<SaveFolder> folder, MapData seas,
        const ServerOptions& options, const AccountOptions& accountOptions)
      : options(options),
        clock(time),
        saves(std::move(folder)),
        maps(std::move(seas)),
        account(net, *saves, scheduler, accountOptions) {}

  void Start();
  void Frame();
  void TickStores();
  void TickShip(ShipCombat& each);
  void SaveStores();

  // A copy, and the first member, because random, chat and population read it while they are being
  // constructed.
  const ServerOptions options;
  FrameClock clock;
  Random random{options.seed};
  Scheduler scheduler{clock};
  std::unique_ptr<SaveFolder> saves;
  MapData maps;
  GameData data;
  NetServer net{clock};
  AccountServices account;
  EconomyStore economy{*saves, data};
  ShipEvents events;
  Ships ships{net, account.store};
  // Must stay below everything passed to it and above the services, which take it in their
  // constructors.
  ServerContext server{clock,         random,         scheduler,        net,   *saves, maps, data, economy,
                       account.store, account.config, account.botWatch, ships, events};

  ShipServices ship{server};
  // First to hear of an account's change, so that the others find its ship under the right id.
  Players players{ship, account.authenticator};
  ChatServices chat{server, options.translator};
  FleetServices fleets{server, ship};
  PopulationServices population{server, ship, options.populate};
  TowerServices towers{server, ship, fleets};
  // Before the quests, so that it is the first to hear of a kill.
  Autopilot autopilot{ship, population};
  TradeServices trade{server, ship};
  ProgressServices progress{server, account.mailer};
  AdminServices admin{ship, chat, fleets, population, towers, trade};
  EconomyCommands economyEditor{ship, population};

  ServerGuard guard{server};
  ServerControl control{server, chat};
  MapInterestManagement interest{server};
  Interval autoSaves{AutoSaveInterval};
};

// Runs from the GameServer constructor, once every part exists, so it may reach across services,
// as it does from account.config to maps.
void GameServer::Parts::Start() {
  population.collecting.sparkleCollected.Connect(OnTreasureCollected);
  if (options.populate) towers.SpawnTowers();
  maps.SetPvpModes(account.config.PvpModes());
}

// Input comes in before the simulation, and interest is worked out after ships, NPCs and towers
// have had their turn, so that Flush sends the outcome of this same frame. EndFrame stands last,
// behind every step that may ask for a save.
void GameServer::Parts::Frame() {
  clock.BeginFrame();
  net.Receive();
  scheduler.Tick();
  TickStores();
  ship.movement.GoOnSearching();
  // One ship finishes all its steps before the next begins, so a later ship meets the earlier ones
  // already moved.
  for (ShipCombat& each : ships.AllShips()) TickShip(each);
  population.npcs.Tick();
  towers.TickTowers();
  if (autoSaves.Due(clock.Time())) ships.SaveAllPlayers();
  interest.Tick();
  net.Flush();
  saves->EndFrame(clock.Time());
}

void GameServer::Parts::TickStores() {
  ships.UpdateOfflineShips();
  population.events.Tick();
  chat.store.Tick();
  chat.translator.Tick();
  trade.auction.Tick();
  trade.muzayede.Tick();
  ship.economyCopies.Tick();
  fleets.store.Tick();
  towers.store.Tick();
  account.authenticator.Tick();
  account.mailer.Tick();
  trade.lottery.Tick();
  progress.ranking.Tick();
  control.Tick();
  account.botWatch.Tick();
}

// Sail comes before the treasure checks, which therefore see where the ship is now and not where
// it was a frame ago.
void GameServer::Parts::TickShip(ShipCombat& each) {
  ship.gunnery.ServerFireLoop(each);
  ship.gunnery.ServerFaceBroadside(each);
  ship.hull.ServerRepairLoop(each);
  autopilot.ServerAutopilotTick(each);
  ServerDailyTick(server, each);
  ship.travel.ServerTeleportTick(each);
  ship.hull.ServerSinkTick(each);
  ServerPruneCandles(each);
  ship.movement.Sail(each);
  population.collecting.CheckTreasures(each);
  population.collecting.CheckPendingChest(each);
  // Last, so that it follows every change made above. The cast is unchecked: each ship in AllShips
  // must have a PlayerTarget as its target.
  static_cast<PlayerTarget&>(each.AsTarget()).Mirror();
}

// Three names come from constants; the others are literals that have to be kept in step by hand
// with the stores that use them. An entry may be a pattern, as for the accounts.
std::vector<std::string> SavedFileNames() {
  return {ServerKeys::KeyFileName, "accounts/*.json",   EconomyStore::FileName, EventNpcStore::FileName,
          "server_settings.json",  "suspects.json",     "fleets.json",          "chat/private.json",
          "chat/reports.json",     "notice_board.json", "towers_state.json",    "auction.json",
          "muzayede.json",         "lottery.json"};
}

void GameServer::Parts::SaveStores() {
  ships.SaveAllPlayers();
  chat.store.SaveNow();
  account.botWatch.SaveNow();
  trade.auction.SaveNow();
  trade.muzayede.SaveNow();
  fleets.store.SaveNow();
  towers.store.SaveNow();
  trade.lottery.SaveNow();
  population.events.SaveNow();
}

GameServer::GameServer(const TimeSource& time, std::unique_ptr<SaveFolder> saves, MapData maps,
                       const ServerOptions& options, const AccountOptions& accountOptions)
    : parts(std::make_unique<Parts>(time, std::move(saves), std::move(maps), options, accountOptions)) {
  parts->Start();
}

// Defaulted here because deleting the parts needs the complete type, which is defined above. They
// are destroyed in reverse order, so the services go before the net, scheduler and saves they were
// given.
GameServer::~GameServer() = default;

void GameServer::Frame() { parts->Frame(); }

// State is collected before the connections close, and the drain comes last so that it covers what
// SaveStores asked for. The result is that of the drain.
bool GameServer::Stop() {
  parts->SaveStores();
  parts->net.CloseAll();
  return parts->saves->Drain();
}

// Only drains again; it does not collect the state a second time.
bool GameServer::SaveAgain() { return parts->saves->Drain(); }

// Lost files are errors and are traced to their accounts; those that will be completed at the next
// start are only a warning.
void GameServer::GiveUp() {
  const SaveFolder::Unsaved unsaved = parts->saves->GiveUp();
  NameLost(unsaved.lost, "son kayittan beri oynananlar kayboldu");
  if (const auto& bound = unsaved.completedOnOpening; !bound.empty())
    Log::Warning("Saltmere: sunucu yeniden baslayinca tamamlanacak {} dosya: {}", bound.size(),
                 Join({bound.begin(), bound.end()}, ", "));
}

bool GameServer::NameRefused() {
  const std::set<std::string>& refused = parts->saves->Refused();
  NameLost(refused, "okunamayan eski dosyasinin uzerine yazilmadi");
  return !refused.empty();
}

// The reason appears only in the account lines. For two files of which one belongs to an account,
// it logs one line for that account, then one that counts 2 and names both.
void GameServer::NameLost(const std::set<std::string>& files, std::string_view why) {
  for (const PlayerAccount* account : parts->account.store.OwnersOf(files))
    Log::Error("Saltmere: hesap {} ({}) kaydedilemedi, {}", account->id, account->username, why);
  if (!files.empty())
    Log::Error("Saltmere: kaydedilemeyen {} dosya: {}", files.size(),
               Join({files.begin(), files.end()}, ", "));
}

// These references point into the parts and end with the GameServer.
ServerContext& GameServer::Context() { return parts->server; }
AccountServices& GameServer::AccountRules() { return parts->account; }
ShipServices& GameServer::ShipRules() { return parts->ship; }
ChatServices& GameServer::ChatRules() { return parts->chat; }
PopulationServices& GameServer::PopulationRules() { return parts->population; }
FleetServices& GameServer::FleetRules() { return parts->fleets; }
TowerServices& GameServer::TowerRules() { return parts->towers; }
TradeServices& GameServer::TradeRules() { return parts->trade; }
ProgressServices& GameServer::ProgressRules() { return parts->progress; }

}  // namespace saltmere
