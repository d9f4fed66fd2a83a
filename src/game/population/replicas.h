// Teaches a client the classes of object that a server may send it.
#pragma once

namespace saltmere {

class GameData;
class NetClient;

void RegisterReplicas(NetClient& client, const GameData& data);

}  // namespace saltmere
