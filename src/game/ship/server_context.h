// What every rule of a running server stands on. The server owns all of it, and outlives its features.
#pragma once

namespace saltmere {

class AccountStore;
class BotWatch;
class EconomyStore;
class FrameClock;
class GameData;
class MapData;
class NetServer;
class Random;
class SaveFolder;
class Scheduler;
class ServerConfig;
class Ships;
struct ShipEvents;

struct ServerContext {
  const FrameClock& clock;
  Random& random;
  Scheduler& scheduler;
  NetServer& net;
  SaveFolder& saves;
  MapData& maps;
  GameData& data;
  EconomyStore& economy;
  AccountStore& accounts;
  ServerConfig& config;
  BotWatch& botWatch;
  Ships& ships;
  ShipEvents& events;
};

}  // namespace saltmere
